#pragma once

#include <QString>

#include <memory>

class PageDevice;

// A PDF written beside its final name and put in place only when whole: A4 at
// 600 dpi, the printable area the whole page. Until committed the final name is
// untouched; a PdfFile dropped uncommitted leaves nothing behind.
class PdfFile {
public:
    // How the pages get their design: drawn on each, or, for many pages on one
    // design, kept once in the file and shared by the pages.
    enum class Design { OnEachPage, Shared };

    // Throws IoError when the folder cannot take a file.
    explicit PdfFile(const QString& path, Design design = Design::OnEachPage);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    PageDevice& device();

    // After the document has ended: checks the file is whole, syncs it and renames it onto
    // the path, replacing what was there. Throws IoError.
    void commit();
    // The same, but never replaces a file: "Anna.pdf" taken gives "Anna (2).pdf" and
    // so on. Returns the path used.
    QString commitBeside();

private:
    // Checks the file is whole and puts it on the disk, so a power cut after the
    // rename leaves the whole new PDF, never an empty one under the user's name.
    void checkWhole() const;

    QString path_;
    QString temporary_;
    int holder_ = -1;
    std::unique_ptr<PageDevice> device_;
    bool committed_ = false;
};

#pragma once

#include <QDateTime>
#include <QString>

class AppError;
struct archive;

// One entry of a ZIP archive as our code sees it.
struct ZipEntry {
    enum class Kind { File, Folder, Other };

    QString name;  // as stored: "Dyplomy/a.dyp", folders end without "/"
    Kind kind = Kind::File;
    qint64 size = 0;
    bool sizeKnown = false;
    QDateTime modified;
};

// Writes a ZIP archive (deflate, UTF-8 names) to an open file descriptor.
// Every failure throws AppError naming the archive by `shownPath`.
class ZipWriter {
public:
    ZipWriter(int fd, const QString& shownPath);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void addFolder(const QString& name, const QDateTime& modified);
    void beginFile(const QString& name, qint64 size, const QDateTime& modified);
    void write(const char* data, qint64 size);
    // Writes the central directory; the archive is complete after it.
    void close();

private:
    [[noreturn]] void fail() const;
    AppError failure() const;

    struct archive* archive_;
    QString path_;
};

// Reads a ZIP archive entry by entry; the library checks every entry's CRC as its
// data is read. Every failure throws AppError naming the archive.
class ZipReader {
public:
    explicit ZipReader(const QString& archivePath);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // The next entry's header; false after the last one.
    bool next(ZipEntry& entry);
    // Up to `max` bytes of the current entry's data; 0 at its end.
    qint64 read(char* data, qint64 max);

    qint64 archiveSize() const { return archiveSize_; }

private:
    [[noreturn]] void fail() const;
    AppError failure() const;
    void release();

    struct archive* archive_;
    int fd_ = -1;
    QString path_;
    qint64 archiveSize_ = 0;
};

// Bytes moved per read or write step.
inline constexpr qint64 zipChunk = 256 * 1024;

// Running CRC-32, the checksum ZIP keeps per entry.
quint32 crc32Update(quint32 crc, const char* data, qint64 size);

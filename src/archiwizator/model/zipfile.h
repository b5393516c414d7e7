#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>
#include <vector>

class AppError;
struct archive;

// One entry of a ZIP archive as our code sees it.
struct ZipEntry {
    enum class Kind { File, Folder, Other };

    QString name;  // as stored: "Dyplomy/a.dyp", folders end without "/"
    Kind kind = Kind::File;
    qint64 size = 0;
    bool sizeKnown = false;
    bool encrypted = false;
    QDateTime modified;
};

// Where a writer's bytes go when they are not a file: the encrypted envelope takes
// the inner copy this way, so that no plain copy touches a disk.
using ZipSink = std::function<void(const char* data, qint64 size)>;
// Where a reader's bytes come from: up to `max` bytes, 0 at the end.
using ZipSource = std::function<qint64(char* data, qint64 max)>;

// Writes a ZIP archive (deflate, UTF-8 names) to an open file descriptor or a sink;
// or, given a password, an envelope whose entries are stored and encrypted with
// WinZip AES-256. Every failure throws AppError naming the archive by `shownPath`.
class ZipWriter {
public:
    ZipWriter(int fd, const QString& shownPath, const QByteArray& password = {});
    ZipWriter(ZipSink sink, const QString& shownPath);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void addFolder(const QString& name, const QDateTime& modified);
    void beginFile(const QString& name, qint64 size, const QDateTime& modified);
    // A file whose size is known only at its end.
    void beginStream(const QString& name, const QDateTime& modified);
    void write(const char* data, qint64 size);
    // Writes the central directory; the archive is complete after it.
    void close();

private:
    void open(const char* options, const QByteArray& password, const std::function<int()>& start);
    [[noreturn]] void fail() const;
    AppError failure() const;

    struct archive* archive_;
    QString path_;
    ZipSink sink_;
    std::exception_ptr sinkFailure_;
};

// Reads a ZIP archive entry by entry; the library checks every entry's CRC as its
// data is read. Every failure throws AppError naming the archive.
class ZipReader {
public:
    // `password` opens encrypted entries.
    explicit ZipReader(const QString& archivePath, const QByteArray& password = {});
    // An archive streamed from `source`, named `shownPath` in messages; its entries
    // come in the order of their local headers.
    ZipReader(ZipSource source, const QString& shownPath, qint64 archiveSize);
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
    void start(int opened);

    struct archive* archive_;
    int fd_ = -1;
    QString path_;
    qint64 archiveSize_ = 0;
    ZipSource source_;
    std::exception_ptr sourceFailure_;
    std::vector<char> sourceBuffer_;
};

// Bytes moved per read or write step.
inline constexpr qint64 zipChunk = 256 * 1024;

// Running CRC-32, the checksum ZIP keeps per entry.
quint32 crc32Update(quint32 crc, const char* data, qint64 size);

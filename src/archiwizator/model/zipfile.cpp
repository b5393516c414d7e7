#include "archiwizator/model/zipfile.h"

#include "archiwizator/model/entrynames.h"
#include "shared/model/files/ioerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <cerrno>

namespace {

QString libraryMessage(struct archive* a) {
    const char* text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("nieznany błąd");
}

struct EntryHandle {
    archive_entry* entry = archive_entry_new();
    ~EntryHandle() { archive_entry_free(entry); }
};

void describe(archive_entry* entry, const QString& name, mode_t type, qint64 size, const QDateTime& modified) {
    const QByteArray utf8 = name.toUtf8();
    archive_entry_set_pathname_utf8(entry, utf8.constData());
    archive_entry_set_filetype(entry, type);
    archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
    archive_entry_set_size(entry, size);
    archive_entry_set_mtime(entry, modified.toSecsSinceEpoch(), 0);
}

ZipEntry::Kind kindOf(archive_entry* entry) {
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry))
        return ZipEntry::Kind::Other;
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG: return ZipEntry::Kind::File;
    case AE_IFDIR: return ZipEntry::Kind::Folder;
    default: return ZipEntry::Kind::Other;
    }
}

}  // namespace

ZipWriter::ZipWriter(int fd, const QString& shownPath) : archive_(archive_write_new()), path_(shownPath) {
    const entrynames::Utf8Locale utf8;
    if (archive_write_set_format_zip(archive_) != ARCHIVE_OK ||
        archive_write_set_options(archive_, "zip:compression=deflate,zip:hdrcharset=UTF-8") != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(archive_, 1) != ARCHIVE_OK ||
        archive_write_open_fd(archive_, fd) != ARCHIVE_OK) {
        const AppError error = failure();
        archive_write_free(archive_);
        throw error;
    }
}

ZipWriter::~ZipWriter() { archive_write_free(archive_); }

void ZipWriter::addFolder(const QString& name, const QDateTime& modified) {
    const entrynames::Utf8Locale utf8;
    EntryHandle handle;
    describe(handle.entry, name + QLatin1Char('/'), AE_IFDIR, 0, modified);
    if (archive_write_header(archive_, handle.entry) != ARCHIVE_OK)
        fail();
}

void ZipWriter::beginFile(const QString& name, qint64 size, const QDateTime& modified) {
    const entrynames::Utf8Locale utf8;
    EntryHandle handle;
    describe(handle.entry, name, AE_IFREG, size, modified);
    if (archive_write_header(archive_, handle.entry) != ARCHIVE_OK)
        fail();
}

void ZipWriter::write(const char* data, qint64 size) {
    if (archive_write_data(archive_, data, size_t(size)) != size)
        fail();
}

void ZipWriter::close() {
    const entrynames::Utf8Locale utf8;
    if (archive_write_close(archive_) != ARCHIVE_OK)
        fail();
}

void ZipWriter::fail() const { throw failure(); }

AppError ZipWriter::failure() const {
    if (archive_errno(archive_) == ENOSPC)
        return AppError(QStringLiteral("Zabrakło miejsca na nośniku, na którym powstaje kopia %1.")
                            .arg(QDir::toNativeSeparators(path_)));
    return AppError(QStringLiteral("Nie można zapisać kopii %1: %2.")
                        .arg(QDir::toNativeSeparators(path_), libraryMessage(archive_)));
}

ZipReader::ZipReader(const QString& archivePath) : archive_(nullptr), path_(archivePath) {
    const QFileInfo info(archivePath);
    // Opening a pipe or a device would block or read forever.
    if (!info.isFile())
        throw AppError(QStringLiteral("%1 nie jest plikiem archiwum.").arg(QDir::toNativeSeparators(archivePath)));
    archiveSize_ = info.size();
    fd_ = ::open(QFile::encodeName(archivePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw IoError::fromErrno(errno, archivePath, IoError::DiskRead);
    const entrynames::Utf8Locale utf8;
    archive_ = archive_read_new();
    // No character set is named, so names without the UTF-8 flag come as stored.
    if (archive_read_support_format_zip(archive_) != ARCHIVE_OK ||
        archive_read_open_fd(archive_, fd_, zipChunk) != ARCHIVE_OK) {
        const AppError error = failure();
        release();
        throw error;
    }
}

ZipReader::~ZipReader() { release(); }

void ZipReader::release() {
    archive_read_free(archive_);
    ::close(fd_);
}

bool ZipReader::next(ZipEntry& entry) {
    const entrynames::Utf8Locale utf8;
    archive_entry* header = nullptr;
    const int result = archive_read_next_header(archive_, &header);
    if (result == ARCHIVE_EOF)
        return false;
    if (result != ARCHIVE_OK)
        fail();
    entry.name = entrynames::decode(QByteArray(archive_entry_pathname(header)));
    entry.kind = kindOf(header);
    if (entry.kind == ZipEntry::Kind::Folder && entry.name.endsWith(QLatin1Char('/')))
        entry.name.chop(1);
    entry.sizeKnown = archive_entry_size_is_set(header);
    entry.size = entry.sizeKnown ? archive_entry_size(header) : 0;
    entry.modified = QDateTime::fromSecsSinceEpoch(archive_entry_mtime(header));
    return true;
}

qint64 ZipReader::read(char* data, qint64 max) {
    const la_ssize_t got = archive_read_data(archive_, data, size_t(max));
    if (got < 0)
        fail();
    return got;
}

void ZipReader::fail() const { throw failure(); }

AppError ZipReader::failure() const {
    return AppError(QStringLiteral("Archiwum %1 jest uszkodzone lub nie jest kopią w formacie ZIP: %2.")
                        .arg(QDir::toNativeSeparators(path_), libraryMessage(archive_)));
}

quint32 crc32Update(quint32 crc, const char* data, qint64 size) {
    return quint32(::crc32(crc, reinterpret_cast<const Bytef*>(data), uInt(size)));
}

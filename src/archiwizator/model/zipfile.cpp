/*
 * Wraps libarchive's ZIP writer and reader in two classes that turn its result codes into
 * exceptions. The writer sends its bytes to a descriptor or a sink; the reader takes them from a
 * file or a source. An exception from a sink or source is kept in the object until the library has
 * returned, then thrown in place of the library's own error. Entries go strictly one after
 * another: a header, then its data, and for the writer close() after the last. Calls that handle
 * names run under a Utf8Locale that lives as long as the call.
 */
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

// The library returns null when it has recorded no text, so a general phrase takes its place.
QString libraryMessage(struct archive* a) {
    const char* text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("nieznany błąd");
}

// Owns an entry for the length of one header call, so that it is freed also when fail() throws.
struct EntryHandle {
    archive_entry* entry = archive_entry_new();
    ~EntryHandle() { archive_entry_free(entry); }
};

void describe(archive_entry* entry, const QString& name, mode_t type, qint64 size, const QDateTime& modified) {
    const QByteArray utf8 = name.toUtf8();
    archive_entry_set_pathname_utf8(entry, utf8.constData());
    archive_entry_set_filetype(entry, type);
    // Modes are fixed, not taken from the source: 0755 for a folder, 0644 for a file.
    archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
    archive_entry_set_size(entry, size);
    archive_entry_set_mtime(entry, modified.toSecsSinceEpoch(), 0);
}

ZipEntry::Kind kindOf(archive_entry* entry) {
    // Links are tested first because a hard link has no file type of its own and could pass for a
    // regular file.
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry))
        return ZipEntry::Kind::Other;
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG: return ZipEntry::Kind::File;
    case AE_IFDIR: return ZipEntry::Kind::Folder;
    default: return ZipEntry::Kind::Other;
    }
}

}  // namespace

ZipWriter::ZipWriter(int fd, const QString& shownPath, const QByteArray& password)
    : archive_(archive_write_new()), path_(shownPath) {
    // The envelope holds a ZIP already packed: deflating it again would gain nothing.
    open(password.isEmpty() ? "zip:compression=deflate,zip:hdrcharset=UTF-8"
                            : "zip:compression=store,zip:encryption=aes256,zip:hdrcharset=UTF-8",
         password, [this, fd] { return archive_write_open_fd(archive_, fd); });
}

// The library keeps `this` as its client data, so the writer must stay at one address; the deleted
// copy operations, which also rule out moves, see to that.
ZipWriter::ZipWriter(ZipSink sink, const QString& shownPath)
    : archive_(archive_write_new()), path_(shownPath), sink_(std::move(sink)) {
    // A failure of the sink may not unwind through the library; it is thrown again
    // once the library has returned.
    const auto write = +[](struct archive*, void* client, const void* buffer, size_t length) -> la_ssize_t {
        auto* self = static_cast<ZipWriter*>(client);
        try {
            self->sink_(static_cast<const char*>(buffer), qint64(length));
            return la_ssize_t(length);
        } catch (...) {
            self->sinkFailure_ = std::current_exception();
            // A negative count tells the library that the write failed; its error then leads the
            // calling method to fail(), which finds the kept exception.
            return -1;
        }
    };
    open("zip:compression=deflate,zip:hdrcharset=UTF-8", {},
         [this, write] { return archive_write_open(archive_, this, nullptr, write, nullptr); });
}

// Runs inside the constructors, where a throw means that the destructor never runs, so a failure
// has to free the archive here. Format, options and password must be set before `start` opens the
// output. A last block of 1 byte keeps the library from padding the end of the archive with zeros.
void ZipWriter::open(const char* options, const QByteArray& password, const std::function<int()>& start) {
    const entrynames::Utf8Locale utf8;
    if (archive_write_set_format_zip(archive_) != ARCHIVE_OK ||
        archive_write_set_options(archive_, options) != ARCHIVE_OK ||
        (!password.isEmpty() && archive_write_set_passphrase(archive_, password.constData()) != ARCHIVE_OK) ||
        archive_write_set_bytes_in_last_block(archive_, 1) != ARCHIVE_OK || start() != ARCHIVE_OK) {
        // The message is read out of the archive object, so it must be built before that object is
        // freed.
        const AppError error = failure();
        archive_write_free(archive_);
        throw error;
    }
}

// Freeing an archive that is still open closes it first, which may write more bytes: the
// descriptor, or whatever the sink refers to, must outlive the writer. Errors at this point are
// not reported, so only a close() that returned proves the archive complete.
ZipWriter::~ZipWriter() { archive_write_free(archive_); }

void ZipWriter::addFolder(const QString& name, const QDateTime& modified) {
    const entrynames::Utf8Locale utf8;
    EntryHandle handle;
    // The trailing slash marks a folder in a ZIP; callers pass the name without it, and next()
    // takes it off again.
    describe(handle.entry, name + QLatin1Char('/'), AE_IFDIR, 0, modified);
    if (archive_write_header(archive_, handle.entry) != ARCHIVE_OK)
        fail();
}

// `size` must be the exact length of the data that follows. The library takes no more than the
// announced size, so a file that grew meanwhile makes write() see a short count and throw.
void ZipWriter::beginFile(const QString& name, qint64 size, const QDateTime& modified) {
    const entrynames::Utf8Locale utf8;
    EntryHandle handle;
    describe(handle.entry, name, AE_IFREG, size, modified);
    if (archive_write_header(archive_, handle.entry) != ARCHIVE_OK)
        fail();
}

void ZipWriter::beginStream(const QString& name, const QDateTime& modified) {
    const entrynames::Utf8Locale utf8;
    EntryHandle handle;
    describe(handle.entry, name, AE_IFREG, 0, modified);
    // describe() has set a size of 0, which would announce an empty file; unsetting it lets the
    // data run to any length.
    archive_entry_unset_size(handle.entry);
    if (archive_write_header(archive_, handle.entry) != ARCHIVE_OK)
        fail();
}

void ZipWriter::write(const char* data, qint64 size) {
    // The library returns the number of bytes it took, or a negative code, so one comparison
    // catches both a short write and an error.
    if (archive_write_data(archive_, data, size_t(size)) != size)
        fail();
}

void ZipWriter::close() {
    const entrynames::Utf8Locale utf8;
    if (archive_write_close(archive_) != ARCHIVE_OK)
        fail();
}

// The sink's own exception goes first: the library knows only that its callback failed, not why.
void ZipWriter::fail() const {
    if (sinkFailure_)
        std::rethrow_exception(sinkFailure_);
    throw failure();
}

AppError ZipWriter::failure() const {
    if (archive_errno(archive_) == ENOSPC)
        return AppError(QStringLiteral("Zabrakło miejsca na nośniku, na którym powstaje kopia %1.")
                            .arg(QDir::toNativeSeparators(path_)));
    return AppError(QStringLiteral("Nie można zapisać kopii %1: %2.")
                        .arg(QDir::toNativeSeparators(path_), libraryMessage(archive_)));
}

ZipReader::ZipReader(const QString& archivePath, const QByteArray& password) : archive_(nullptr), path_(archivePath) {
    const QFileInfo info(archivePath);
    // Opening a pipe or a device would block or read forever.
    if (!info.isFile())
        throw AppError(QStringLiteral("%1 nie jest plikiem archiwum.").arg(QDir::toNativeSeparators(archivePath)));
    archiveSize_ = info.size();
    // Until the archive object is made, a throw leaves nothing to free: archive_ is null and no
    // descriptor is open.
    fd_ = ::open(QFile::encodeName(archivePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw IoError::fromErrno(errno, archivePath, IoError::DiskRead);
    const entrynames::Utf8Locale utf8;
    archive_ = archive_read_new();
    // Passing a failure code to start() makes it throw, after it has freed the archive and closed
    // the descriptor.
    if (!password.isEmpty() && archive_read_add_passphrase(archive_, password.constData()) != ARCHIVE_OK)
        start(ARCHIVE_FATAL);
    start(archive_read_support_format_zip(archive_) == ARCHIVE_OK ? archive_read_open_fd(archive_, fd_, zipChunk)
                                                                  : ARCHIVE_FATAL);
}

// The library gets a read callback but no way to seek, so it has to go through the archive from
// front to back. It goes on using sourceBuffer_ between callbacks, which is why the buffer belongs
// to the object and keeps its size.
ZipReader::ZipReader(ZipSource source, const QString& shownPath, qint64 archiveSize)
    : archive_(archive_read_new()), path_(shownPath), archiveSize_(archiveSize), source_(std::move(source)),
      sourceBuffer_(zipChunk) {
    // As for the writer's sink: a failure is thrown again after the library returns.
    const auto read = +[](struct archive*, void* client, const void** buffer) -> la_ssize_t {
        auto* self = static_cast<ZipReader*>(client);
        try {
            *buffer = self->sourceBuffer_.data();
            return la_ssize_t(self->source_(self->sourceBuffer_.data(), qint64(self->sourceBuffer_.size())));
        } catch (...) {
            self->sourceFailure_ = std::current_exception();
            return -1;
        }
    };
    const entrynames::Utf8Locale utf8;
    start(archive_read_support_format_zip(archive_) == ARCHIVE_OK
              ? archive_read_open(archive_, this, nullptr, read, nullptr)
              : ARCHIVE_FATAL);
}

// Opened with no character set named, so names without the UTF-8 flag come as stored.
// A failed opening frees everything before it throws.
void ZipReader::start(int opened) {
    if (opened == ARCHIVE_OK)
        return;
    // Both possible errors are secured before release(), because failure() reads its text from the
    // archive that release() frees.
    const std::exception_ptr sourceFailure = sourceFailure_;
    const AppError error = failure();
    release();
    if (sourceFailure)
        std::rethrow_exception(sourceFailure);
    throw error;
}

ZipReader::~ZipReader() { release(); }

// Runs once per object: from start() when opening fails, in which case the destructor does not
// run, or else from the destructor. The library does not close a descriptor it was given, so that
// is done here; a streamed archive keeps fd_ at -1.
void ZipReader::release() {
    archive_read_free(archive_);
    if (fd_ >= 0)
        ::close(fd_);
}

bool ZipReader::next(ZipEntry& entry) {
    const entrynames::Utf8Locale utf8;
    archive_entry* header = nullptr;
    // Data of the previous entry that was not read is skipped here, so a caller may pass over an
    // entry without calling read().
    const int result = archive_read_next_header(archive_, &header);
    if (result == ARCHIVE_EOF)
        return false;
    // A mere warning from the library also counts as a failure.
    if (result != ARCHIVE_OK)
        fail();
    entry.name = entrynames::decode(QByteArray(archive_entry_pathname(header)));
    entry.kind = kindOf(header);
    if (entry.kind == ZipEntry::Kind::Folder && entry.name.endsWith(QLatin1Char('/')))
        entry.name.chop(1);
    entry.encrypted = archive_entry_is_encrypted(header);
    entry.sizeKnown = archive_entry_size_is_set(header);
    // An unknown size is given as 0, so callers must look at sizeKnown before they take an entry
    // for empty.
    entry.size = entry.sizeKnown ? archive_entry_size(header) : 0;
    entry.modified = QDateTime::fromSecsSinceEpoch(archive_entry_mtime(header));
    return true;
}

qint64 ZipReader::read(char* data, qint64 max) {
    const la_ssize_t got = archive_read_data(archive_, data, size_t(max));
    // Only a negative result is an error, a wrong checksum included; 0 is the normal end of the
    // entry.
    if (got < 0)
        fail();
    return got;
}

void ZipReader::fail() const {
    if (sourceFailure_)
        std::rethrow_exception(sourceFailure_);
    throw failure();
}

AppError ZipReader::failure() const {
    return AppError(QStringLiteral("Archiwum %1 jest uszkodzone lub nie jest kopią w formacie ZIP: %2.")
                        .arg(QDir::toNativeSeparators(path_), libraryMessage(archive_)));
}

// Start with 0 and pass each result into the next call. The length is narrowed to zlib's 32-bit
// uInt, so one call must stay below 4 GiB; pieces of zipChunk bytes are far under that.
quint32 crc32Update(quint32 crc, const char* data, qint64 size) {
    return quint32(::crc32(crc, reinterpret_cast<const Bytef*>(data), uInt(size)));
}

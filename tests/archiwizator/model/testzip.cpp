/*
 * Builds small zip archives with libarchive and then, where a test needs a header that does not
 * fit its entry, changes bytes of the finished file. The archive has to be written and closed
 * first, because the patching functions search the file on disk for a header with the right
 * signature and entry name. Each patch overwrites as many bytes as it brings, so the offsets
 * stored elsewhere in the zip stay right.
 */
#include "testzip.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

// A failed ASSERT leaves only this function, which must return void for it; the calling test goes
// on.
void writeTestZip(const QString& path, const std::vector<TestEntry>& entries) {
    archive* zip = archive_write_new();
    ASSERT_EQ(archive_write_set_format_zip(zip), ARCHIVE_OK);
    ASSERT_EQ(archive_write_open_filename(zip, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const TestEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, e.name.toUtf8().constData());
        archive_entry_set_mtime(entry, 1765000000, 0);
        switch (e.kind) {
        case TestEntry::Kind::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            // The size has to be known before the header is written; the data written later must
            // be exactly as long.
            archive_entry_set_size(entry, e.data.size());
            break;
        case TestEntry::Kind::Folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case TestEntry::Kind::Link:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink(entry, e.data.constData());
            break;
        }
        EXPECT_EQ(archive_write_header(zip, entry), ARCHIVE_OK) << archive_error_string(zip);
        if (e.kind == TestEntry::Kind::File) {
            EXPECT_EQ(archive_write_data(zip, e.data.constData(), e.data.size()), e.data.size());
        }
        archive_entry_free(entry);
    }
    // Closing writes the central directory, which markAsDevice and declareSize need to find in the
    // file.
    EXPECT_EQ(archive_write_close(zip), ARCHIVE_OK);
    archive_write_free(zip);
}

namespace {

// Positions are counted from the first byte of the signature. They differ between the two kinds
// because the central header has more fixed fields before the name.
struct HeaderKind {
    QByteArray signature;
    int nameLengthAt;
    int nameAt;
};
const HeaderKind localHeader{QByteArray("PK\x03\x04", 4), 26, 30};
const HeaderKind centralHeader{QByteArray("PK\x01\x02", 4), 28, 46};

// Overwrites bytes of the header of the given kind that carries the entry `name`.
void patchHeader(const QString& path, const HeaderKind& kind, const QString& name, int offset, QByteArray bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray zip = file.readAll();
    for (qsizetype at = zip.indexOf(kind.signature); at >= 0; at = zip.indexOf(kind.signature, at + 4)) {
        // The length is two bytes, low one first: 2C 01 gives 44 + 256 = 300. Without quint8 a
        // byte from 0x80 up could turn negative and spoil the sum.
        const int nameLength = quint8(zip[at + kind.nameLengthAt]) | quint8(zip[at + kind.nameLengthAt + 1]) << 8;
        // The name is compared as UTF-8 bytes, as writeTestZip stored it. This also passes over
        // signature bytes that merely happen to occur in an entry's data.
        if (zip.mid(at + kind.nameAt, nameLength) != name.toUtf8())
            continue;
        zip.replace(at + offset, bytes.size(), bytes);
        file.seek(0);
        ASSERT_EQ(file.write(zip), zip.size());
        return;
    }
    ADD_FAILURE() << "no header for " << name.toStdString();
}

// The lowest byte comes first: 0x21A4 with size 2 gives A4 21. Bytes of the value above `size` are
// dropped.
QByteArray littleEndian(quint32 value, int size) {
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes += char(value >> (8 * i));
    return bytes;
}

}  // namespace

void markAsDevice(const QString& path, const QString& name) {
    // The upper half of the external attributes is the Unix mode.
    patchHeader(path, centralHeader, name, 40, littleEndian(S_IFCHR | 0644, 2));
}

// It is the same field at 22 and at 24, since the central header has two more bytes before it. The
// entry's data stays as it was, so only the claim changes.
void declareSize(const QString& path, const QString& name, quint32 size) {
    patchHeader(path, localHeader, name, 22, littleEndian(size, 4));
    patchHeader(path, centralHeader, name, 24, littleEndian(size, 4));
}

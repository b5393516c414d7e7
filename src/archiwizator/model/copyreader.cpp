/*
 * Presents plain and encrypted copies as the same sequence of entries. The constructor looks at
 * the first outer entry to tell the kind; for an envelope it also tries the password and sets up
 * an inner reader fed from the decrypted entry. Callers then alternate next and read without
 * knowing which reader answers. Since reading only goes forward, whatever the constructor consumed
 * is kept and handed out again.
 */
#include "archiwizator/model/copyreader.h"

#include <QDir>

WrongPassword::WrongPassword()
    : AppError(QStringLiteral("Hasło nie pasuje do tej kopii. Żaden plik nie został zmieniony.")) {}

bool isEncryptedCopy(const QString& path) {
    try {
        ZipReader reader(path);
        ZipEntry entry;
        return reader.next(entry) && entry.encrypted;
    } catch (const AppError&) {
        return false;
    }
}

bool opensCopy(const QString& path, const QByteArray& password) {
    try {
        // Constructing the reader is the whole test, since the constructor already decrypts the
        // first chunk.
        CopyReader reader(path, password);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

namespace {

AppError notOurs(const QString& path, const QString& why) {
    return AppError(QStringLiteral("Archiwum %1 nie jest zaszyfrowaną kopią archiwizatora: %2.\n"
                                   "Żaden plik nie został zmieniony.")
                        .arg(QDir::toNativeSeparators(path), why));
}

}  // namespace

CopyReader::CopyReader(const QString& path, const QByteArray& password) : path_(path), outer_(path, password) {
    ZipEntry entry;
    // An archive with no entries is not an error here; the first call of next simply returns
    // false.
    if (!outer_.next(entry)) {
        finished_ = true;
        return;
    }
    if (!entry.encrypted) {
        first_ = entry;
        return;
    }
    if (entry.name != envelopeEntryName || entry.kind != ZipEntry::Kind::File)
        throw notOurs(path, QStringLiteral("zawiera zaszyfrowaną pozycję \"%1\"").arg(entry.name));
    if (password.isEmpty())
        throw AppError(QStringLiteral("Kopia %1 jest zaszyfrowana; bez hasła nie da się jej odczytać.\n"
                                      "Żaden plik nie został zmieniony.")
                           .arg(QDir::toNativeSeparators(path)));
    // The library checks the password against the entry's header at the first read.
    primed_.resize(zipChunk);
    try {
        // Shrinks the buffer to what was really read. An AppError from this first read is taken to
        // mean that the password is wrong.
        primed_.resize(outer_.read(primed_.data(), zipChunk));
    } catch (const AppError&) {
        throw WrongPassword();
    }
    // The callback holds this, so the object must stay where it is, which fits the deleted copy
    // operations.
    inner_ = std::make_unique<ZipReader>([this](char* data, qint64 max) { return readEnvelope(data, max); }, path,
                                         outer_.archiveSize());
}

CopyReader::~CopyReader() = default;

qint64 CopyReader::readEnvelope(char* data, qint64 max) {
    if (primed_.isEmpty())
        return outer_.read(data, max);
    // May give less than max: with 10 primed bytes and max = 4 the calls yield 4, 4 and 2, and
    // only then does outer_ continue.
    const qint64 taken = std::min<qint64>(max, primed_.size());
    std::copy_n(primed_.constData(), taken, data);
    primed_.remove(0, taken);
    return taken;
}

bool CopyReader::next(ZipEntry& entry) {
    if (finished_)
        return false;
    // outer_ already stands on this entry, so it is handed out without moving on and a following
    // read gets its content.
    if (first_) {
        entry = *first_;
        first_.reset();
        return true;
    }
    if (!inner_) {
        finished_ = !outer_.next(entry);
        return !finished_;
    }
    if (inner_->next(entry))
        return true;
    // The envelope's authentication code is checked at its end, so it is read whole
    // even when the inner copy ended before.
    std::vector<char> rest(zipChunk);
    while (readEnvelope(rest.data(), zipChunk) > 0) {
    }
    ZipEntry more;
    // A second entry beside the envelope would lie outside the inner copy, so the archive is
    // refused instead of being read in part.
    if (outer_.next(more))
        throw notOurs(path_, QStringLiteral("ma poza \"%1\" także pozycję \"%2\"").arg(envelopeEntryName, more.name));
    finished_ = true;
    return false;
}

qint64 CopyReader::read(char* data, qint64 max) { return inner_ ? inner_->read(data, max) : outer_.read(data, max); }

#pragma once

#include "archiwizator/model/zipfile.h"
#include "shared/model/core/apperror.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// An encrypted copy is a ZIP with this one entry, stored and encrypted with WinZip
// AES-256: the ordinary copy, so that not even its file names show.
inline const QString envelopeEntryName = QStringLiteral("dane.zip");

// The password does not open the copy. Nothing has been written when it is thrown.
class WrongPassword : public AppError {
public:
    WrongPassword();
};

// Whether the file is an encrypted copy: the first entry tells. False for a plain
// copy and for anything that cannot be read; reading it tells why.
bool isEncryptedCopy(const QString& path);

// Whether `password` opens the encrypted copy; reads only its first bytes.
bool opensCopy(const QString& path, const QByteArray& password);

// A copy's entries, plain or inside the encrypted envelope, read in one pass without
// putting the inner copy anywhere. An encrypted copy needs `password`; a wrong one
// throws WrongPassword. Every other failure throws AppError naming the copy.
class CopyReader {
public:
    CopyReader(const QString& path, const QByteArray& password);
    ~CopyReader();
    CopyReader(const CopyReader&) = delete;
    CopyReader& operator=(const CopyReader&) = delete;

    bool next(ZipEntry& entry);
    qint64 read(char* data, qint64 max);
    qint64 archiveSize() const { return outer_.archiveSize(); }
    bool encrypted() const { return inner_ != nullptr; }

private:
    qint64 readEnvelope(char* data, qint64 max);

    QString path_;
    ZipReader outer_;
    std::unique_ptr<ZipReader> inner_;
    std::optional<ZipEntry> first_;  // a plain copy's first entry, read to tell the kind
    QByteArray primed_;              // the envelope's first bytes, read to try the password
    bool finished_ = false;
};

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What the version file on the maker's server says, and what the user is told.
namespace updatecheck {

// The program's own version identifier.
inline const QString versionString = QStringLiteral("20306");
inline const QString noInformation = QStringLiteral("Brak informacji o nowych wersjach tego programu.");

struct VersionFile {
    QString published;  // the published version, compared as text
    QString kind;       // "k" current, "d" a free update
    QString where;      // where to get the new version
};

// The first three lines (LF or CR LF) of Windows-1250 text; missing lines are empty.
VersionFile parse(const QByteArray& bytes);

// The downloaded copy at `path`, at most `cap` bytes. Throws IoError.
VersionFile readVersionFile(const QString& path, qint64 cap);

QString freeUpdateMessage(const QString& makerWeb, const QString& where);
QString paidUpdateMessage(const QString& makerWeb, const QString& where);

// The message to show, or none when the versions are equal and the kind is neither
// "k" nor "d". Every comparison is exact and case-sensitive.
std::optional<QString> verdict(const VersionFile& file, const QString& makerWeb);

}  // namespace updatecheck

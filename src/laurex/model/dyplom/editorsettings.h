#pragma once

#include <QByteArray>
#include <QString>

// What the editor remembers between runs besides the data files: "laurex.ini" in
// the program folder, lines of `name=value` (UTF-8). Lines of other names are kept
// as they are when a setting is written.
namespace editorsettings {

QString path(const QString& programFolder);

// "Napisy bez białego tła": texts printed without the white box behind them.
// Off when the file or the line is missing or unreadable.
bool transparentTexts(const QByteArray& file);
QByteArray withTransparentTexts(const QByteArray& file, bool on);

bool readTransparentTexts(const QString& programFolder);
// Replaces the file safely. Throws AppError (IoError).
void writeTransparentTexts(const QString& programFolder, bool on);

}  // namespace editorsettings

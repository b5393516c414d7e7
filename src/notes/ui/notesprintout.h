#pragma once

#include <QString>
#include <QStringList>

class FontSettings;
class Platform;
class QWidget;

// A listing of the notes program: the print dialog, then the notes font read
// again from its file, then the titled lines. A cancelled dialog prints nothing.
// Throws IoError or AppError.
void printInNotesFont(Platform& platform, QWidget* parent, FontSettings& fontSettings, const QString& title,
                      const QStringList& lines);

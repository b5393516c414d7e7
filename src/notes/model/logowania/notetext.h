#pragma once

#include <QByteArray>
#include <QString>

// A note file: Windows-1250 text, lines joined by CR LF, nothing added after the
// last line.
namespace notetext {

// Lines may end in CR LF, a lone CR or a lone LF; the text has '\n' breaks.
QString fromFile(const QByteArray& bytes);

// The editor's text with its paragraph and line separators as '\n'.
QString withPlainBreaks(const QString& text);

// Every '\n' becomes CR LF.
QByteArray toFile(const QString& text);

// The note stored at `path`, an empty file made first when there is none. Throws
// IoError, also for a note too large to edit.
QString open(const QString& path);

// Replaces the note at `path` with `text`. Throws IoError; the old note then stays.
void save(const QString& path, const QString& text);

}  // namespace notetext

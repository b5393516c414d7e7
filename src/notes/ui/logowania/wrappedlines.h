#pragma once

#include <QStringList>

class QPlainTextEdit;

// The lines as the editor shows them at its width: a long paragraph gives the
// several lines it wraps into. A last line that is empty is left out, as is the
// single empty line of an empty note.
QStringList displayLines(const QPlainTextEdit& editor);

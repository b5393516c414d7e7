#pragma once

#include <QDateTime>
#include <QRegularExpression>
#include <QString>

// Temporary files a writer leaves when it is killed. Each writer removes those of
// its own name pattern; a file whose writer is still running is held by a lock and
// left alone.
namespace staletemporaries {

// The names the suite's writers give their temporary files: a PDF being written,
// an archive being written and verified, a restored file waiting to be put in
// place, any file being saved safely (".NAME.XXXXXXXX.tmp" beside it, that of one
// file named by recordPatternOf). None of them is ever user data.
const QRegularExpression& pdfPattern();
const QRegularExpression& copyPattern();
const QRegularExpression& stagedPattern();
const QRegularExpression& recordPattern();
QRegularExpression recordPatternOf(const QString& fileName);
bool isTemporary(const QString& fileName);

// Marks an open temporary file as its writer's for as long as it stays open.
void hold(int fd);

// Removes the files in `folder` whose names match `pattern`, that were last
// changed before `writerStart` and that no running writer holds.
void removeStale(const QString& folder, const QRegularExpression& pattern, const QDateTime& writerStart);

}  // namespace staletemporaries

#include "shared/model/picture/metafile/textfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <algorithm>

namespace metafile {
namespace {

constexpr int symbolCharset = 2;
constexpr int familyMask = 0xF0;
constexpr int ffRoman = 0x10, ffModern = 0x30, ffScript = 0x40;

// The font matcher maps an unknown name to the nearest it has, at times a face of pictographs
// (which also claims Latin).
bool known(const QString& face) {
    if (face.isEmpty())
        return false;
    if (QFontDatabase::hasFamily(face) || !QFont::substitutes(face).isEmpty())
        return true;
    const QString matched = QFontInfo(QFont(face)).family();
    return !QFontDatabase::writingSystems(matched).contains(QFontDatabase::Symbol);
}

// Each answer is a font-matcher query, asked for every text run of every page; a
// face's answer holds for the run. Kept small: a hostile file can name many faces.
bool knownCached(const QString& face) {
    constexpr qsizetype mostFaces = 256;
    static QMutex mutex;
    static QHash<QString, bool> answers;
    const QMutexLocker lock(&mutex);
    if (const auto found = answers.constFind(face); found != answers.cend())
        return *found;
    if (answers.size() >= mostFaces)
        answers.clear();
    const bool answer = known(face);
    answers.insert(face, answer);
    return answer;
}

QString genericFamily(int pitchAndFamily, int charset) {
    if (charset == symbolCharset)
        return QStringLiteral("serif");
    switch (pitchAndFamily & familyMask) {
    case ffRoman:
    case ffScript: return QStringLiteral("serif");
    case ffModern: return QStringLiteral("monospace");
    default: return QStringLiteral("sans-serif");
    }
}

}  // namespace

QFont qtFontOf(const MappedFont& mapped) {
    const wmfFont& font = mapped.fields;
    const bool usable = font.lfCharSet != symbolCharset && knownCached(mapped.face);
    QFont result(usable ? mapped.face : genericFamily(font.lfPitchAndFamily, font.lfCharSet));
    result.setPixelSize(referencePixels);
    result.setWeight(QFont::Weight(std::clamp(font.lfWeight == 0 ? 400 : int(font.lfWeight), 1, 1000)));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    return result;
}

}  // namespace metafile

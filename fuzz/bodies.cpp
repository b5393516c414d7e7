#include "bodies.h"

#include "czcionki/fontrecord.h"
#include "dyplom/diplomarecord.h"
#include "dyplom/editorsettings.h"
#include "logowania/notetext.h"
#include "modul_hist/launchhistory.h"
#include "narzedzia_admini/updatecheck.h"
#include "picture/loadfailure.h"
#include "picture/metafilepicture.h"
#include "picture/pdfpicture.h"
#include "picture/rasterpicture.h"
#include "picture/svgpicture.h"
#include "text/shortstring.h"
#include "zadania/topictable.h"

#include <QImage>
#include <QPainter>

namespace fuzzbodies {
namespace {

// Record readers get exactly one record, as the file reader hands them.
QByteArray record(const QByteArray& bytes, int size) { return bytes.left(size).leftJustified(size, '\0'); }

template <class P, auto... format>
void drawPicture(const QByteArray& bytes) {
    try {
        const P picture(bytes, format...);
        QImage canvas(48, 64, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        picture.draw(painter, QRectF(0, 0, 48, 64));
    } catch (const LoadRefused&) {
        // Refused, as a damaged picture must be; loading turns this into the message.
    }
}

void diploma(const QByteArray& bytes) {
    QByteArray read = record(bytes, diplomarecord::size);
    diplomarecord::store(read, diplomarecord::load(read));
}

void history(const QByteArray& bytes) {
    const QByteArray read = record(bytes, launchhistory::recordSize);
    for (int offset : {launchhistory::dateOffset, launchhistory::timeOffset, launchhistory::counterOffset})
        shortstring::read(read, offset, launchhistory::fieldCapacity);
    launchhistory::counterValue(shortstring::read(read, launchhistory::counterOffset, launchhistory::fieldCapacity));
}

void topics(const QByteArray& bytes) {
    const TopicTable table(record(bytes, TopicTable::recordSize));
    const QStringList entries = table.entries();
    table.withoutGaps();
    table.rebuiltFrom(entries);
}

void font(const QByteArray& bytes) { FontRecord(record(bytes, FontRecord::recordSize)).choice(); }

void note(const QByteArray& bytes) { notetext::toFile(notetext::withPlainBreaks(notetext::fromFile(bytes))); }

void version(const QByteArray& bytes) { updatecheck::verdict(updatecheck::parse(bytes), QStringLiteral("www")); }

void settings(const QByteArray& bytes) {
    editorsettings::transparentTexts(
        editorsettings::withTransparentTexts(bytes, !editorsettings::transparentTexts(bytes)));
}

}  // namespace

const std::vector<Body>& all() {
    static const std::vector<Body> bodies = {
        {"metafile", drawPicture<MetafilePicture>},
        {"jpeg", drawPicture<RasterPicture, RasterPicture::Jpeg>},
        {"png", drawPicture<RasterPicture, RasterPicture::Png>},
        {"svg", drawPicture<SvgPicture>},
        {"pdf", drawPicture<PdfPicture>},
        {"diploma", diploma},
        {"history", history},
        {"topics", topics},
        {"font", font},
        {"note", note},
        {"version", version},
        {"settings", settings},
    };
    return bodies;
}

}  // namespace fuzzbodies

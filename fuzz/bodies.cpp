#include "bodies.h"

#include "archiwizator/model/archiveinspection.h"
#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/fieldlines.h"
#include "laurex/model/classlist/cellformat.h"
#include "laurex/model/classlist/namelist.h"
#include "laurex/model/classlist/workbook.h"
#include "laurex/model/classlist/workbookparts.h"
#include "laurex/model/dyplom/diplomarecord.h"
#include "laurex/model/dyplom/editorsettings.h"
#include "laurex/model/modul_hist/launchhistory.h"
#include "laurex/model/narzedzia_admini/updatecheck.h"
#include "notes/model/czcionki/fontrecord.h"
#include "notes/model/logowania/notetext.h"
#include "notes/model/zadania/topictable.h"
#include "shared/model/drukarka/pdfforms.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/picture/loadfailure.h"
#include "shared/model/picture/metafilepicture.h"
#include "shared/model/picture/pdfpicture.h"
#include "shared/model/picture/rasterpicture.h"
#include "shared/model/picture/svgpicture.h"
#include "shared/model/text/shortstring.h"
#include "terminy/model/calendarfile.h"
#include "terminy/model/calendartree.h"
#include "terminy/model/icaltimes.h"
#include "terminy/model/icscodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdlib>
#include <cstring>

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

// A PDF design put in place of its stand-in on a page of texts, as a class in one PDF takes it.
void pdfForm(const QByteArray& bytes) {
    static const QTemporaryDir folder;
    static const QByteArray texts = [] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawImage(QRectF(0, 0, 480, 640), pdfforms::standIn(0));
        painter.drawText(QPointF(100, 100), QStringLiteral("Dyplom"));
        painter.end();
        return buffer.data();
    }();
    if (!pdfforms::readable(bytes))
        return;
    const QString pdf = folder.filePath(QStringLiteral("klasa.pdf"));
    QFile file(pdf);
    if (!file.open(QIODevice::WriteOnly) || file.write(texts) != texts.size())
        std::abort();
    file.close();
    try {
        pdfforms::replaceStandIns(pdf, {{bytes, true, 0}});
    } catch (const IoError&) {
        // A design that cannot be copied is refused as a failed write.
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

void archiverConfig(const QByteArray& bytes) {
    try {
        ArchiveConfig::fromRecord(record(bytes, archiverconfig::recordSize));
    } catch (const AppError&) {
        // A damaged configuration is refused with its reason.
    }
}

// A program folder as the editor lays it out, for the archives to be restored into.
const ArchiveConfig& programFolder() {
    static QTemporaryDir folder;
    static const ArchiveConfig config = [] {
        for (const QString& sub : archiverconfig::maskFolders)
            QDir(folder.path()).mkpath(sub);
        return ArchiveConfig::fromRecord(archiverconfig::buildRecord(folder.path()));
    }();
    return config;
}

void archive(const QByteArray& bytes) {
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return;
    try {
        inspectArchive(file.fileName(), programFolder());
    } catch (const AppError&) {
        // Refused before anything is written, as a hostile or damaged archive must be.
    }
}

// The seeds are encrypted with this password; every input is also tried with a wrong
// one and with none.
void encryptedCopy(const QByteArray& bytes) {
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return;
    for (const QByteArray& password : {QByteArray("Haslo-fuzz-2026"), QByteArray("Zle-haslo-123"), QByteArray()}) {
        try {
            inspectArchive(file.fileName(), programFolder(), {}, Inspection::ForRestore, password);
        } catch (const AppError&) {
            // A wrong password, damaged encryption or an envelope of another shape:
            // refused before anything is written.
        }
    }
}

void archiveRegister(const QByteArray& bytes) {
    for (int fields = 2; fields <= 5; ++fields)
        fieldlines::join(fieldlines::parse(bytes, fields));
}

QList<EntryValues> valuesOf(const Schedule& schedule) {
    QList<EntryValues> out;
    for (const ScheduleEntry& entry : schedule.entries)
        out << entry.values();
    return out;
}

// Decoded, written and decoded again: the same entries. Every entry then changed: the
// new text is read back as changed, or refused in words, never written otherwise.
void calendar(const QByteArray& bytes) {
    Schedule schedule;
    try {
        schedule = ics::read(bytes);
    } catch (const ics::Damaged&) {
        return;
    }
    // Every zone the file defines, expanded as far as a time in it may ask: the check
    // before libical expands a zone must keep each of them cheap.
    for (const CalendarTree::Placed& placed :
         schedule.tree ? schedule.tree->components() : std::vector<CalendarTree::Placed>{})
        if (icalcomponent_isa(placed.component) == ICAL_VTIMEZONE_COMPONENT)
            if (icalproperty* tzid = icalcomponent_get_first_property(placed.component, ICAL_TZID_PROPERTY))
                for (const int year : {1601, 2026, icaltimes::lastExpandedYear, 2999}) {
                    icaltimetype time = icaltime_from_string("20260615T120000");
                    time.year = year;
                    time.zone = schedule.tree->zone(icalproperty_get_tzid(tzid));
                    icaltimes::clockAt(icaltimes::seconds(time), time.zone);
                }
    const QDateTime now(QDate(2026, 12, 15), QTime(9, 30), Qt::UTC);
    const QDate today = now.date();
    schedule.agenda(today);
    schedule.busyDays(today.addDays(-40), today.addDays(40));
    const QByteArray again = ics::write(schedule, now, QStringLiteral("Moje zadania"));
    if (valuesOf(ics::read(again)) != valuesOf(schedule))
        std::abort();
    for (ScheduleEntry& entry : schedule.entries) {
        entry.date = entry.date.addDays(1);
        entry.text += QStringLiteral(" zmieniony");
        entry.done = !entry.done;
    }
    try {
        calendarfile::checkedText(schedule, now, QStringLiteral("Moje zadania"));
    } catch (const AppError&) {
        // Refused before anything was written, as the window shows.
    }
}

void classList(const QByteArray& bytes) {
    try {
        const QString text = namelist::decode(bytes, QStringLiteral("lista.csv"));
        for (const namelist::Format format : {namelist::Format::Table, namelist::Format::Lines}) {
            const NameList list = namelist::parse(text, format);
            for (int row = 0; row < static_cast<int>(list.rows.size()); ++row)
                for (int column = 0; column <= list.columns.size(); ++column)
                    list.value(row, column);
        }
    } catch (const AppError&) {
        // Not a list, said in words.
    }
}

void everySheet(const workbook::Reader& reader) {
    for (int sheet = 0; sheet < reader.sheets().size(); ++sheet) {
        SheetCells cells;
        reader.read(sheet, cells);
        namelist::parse(workbook::asText(cells.table()), namelist::Format::Table);
    }
}

template <std::unique_ptr<workbook::Reader> (*open)(ZipParts)>
void zippedWorkbook(const QByteArray& bytes) {
    try {
        everySheet(*open(ZipParts(bytes)));
    } catch (const AppError&) {
        // Refused in words.
    }
}

// A cell's raw double (its first eight bytes, NaN and infinities among them) under
// the format code that follows, in both date systems.
void cellFormat(const QByteArray& bytes) {
    double value = 0;
    std::memcpy(&value, bytes.leftJustified(sizeof value, '\0').constData(), sizeof value);
    const FormatCode code(QString::fromUtf8(bytes.mid(sizeof value)));
    for (const bool from1904 : {false, true})
        cellformat::show(value, code.forValue(value), from1904);
    cellformat::general(value);
}

void xls(const QByteArray& bytes) {
    try {
        everySheet(*workbook::openXls(bytes));
    } catch (const AppError&) {
        // Refused in words.
    }
}

}  // namespace

const std::vector<Body>& all() {
    static const std::vector<Body> bodies = {
        {"metafile", drawPicture<MetafilePicture>},
        {"jpeg", drawPicture<RasterPicture, RasterPicture::Jpeg>},
        {"png", drawPicture<RasterPicture, RasterPicture::Png>},
        {"svg", drawPicture<SvgPicture>},
        {"pdf", drawPicture<PdfPicture>},
        {"pdfform", pdfForm},
        {"diploma", diploma},
        {"history", history},
        {"topics", topics},
        {"font", font},
        {"note", note},
        {"version", version},
        {"settings", settings},
        {"archiverconfig", archiverConfig},
        {"archive", archive},
        {"encryptedcopy", encryptedCopy},
        {"archiveregister", archiveRegister},
        {"calendar", calendar},
        {"classlist", classList},
        {"xlsx", zippedWorkbook<workbook::openXlsx>},
        {"ods", zippedWorkbook<workbook::openOds>},
        {"xls", xls},
        {"cellformat", cellFormat},
    };
    return bodies;
}

}  // namespace fuzzbodies

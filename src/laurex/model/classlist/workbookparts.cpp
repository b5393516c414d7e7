/*
 * Unpacks named parts of a ZIP held in memory and walks their XML, turning libarchive and Qt
 * failures into BadWorkbook. ZipParts lists the entry names once, then opens the archive anew for
 * each part asked for, adding what it inflates to one total shared by all parts. PartXml steps
 * through a part's elements with next(), and text() takes over from a start element and consumes
 * everything up to its end.
 */
#include "laurex/model/classlist/workbookparts.h"

#include "laurex/model/classlist/workbook.h"

#include <QtGlobal>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

// A class list's parts inflate to a few megabytes; a ZIP bomb's to gigabytes.
constexpr qint64 mostInflated = 50 * 1024 * 1024;
// Spreadsheet XML packs ten to fifty times; past this ratio it is made to explode.
constexpr qint64 mostRatio = 200;
// Below this floor the ratio is not tested, so a tiny file of repetitive XML still opens. A
// 100000-byte file may inflate to 20000000 bytes; from 262144 bytes on, the flat cap is the one
// that decides.
constexpr qint64 ratioFrom = 1024 * 1024;

using Archive = std::unique_ptr<archive, decltype(&archive_read_free)>;

[[noreturn]] void damaged() { throw BadWorkbook(workbook::damaged()); }

// The archive reads straight from the caller's bytes without copying them, so they must outlive
// it.
Archive openZip(const QByteArray& bytes) {
    Archive zip(archive_read_new(), archive_read_free);
    if (!zip || archive_read_support_format_zip_seekable(zip.get()) != ARCHIVE_OK ||
        archive_read_open_memory(zip.get(), bytes.constData(), static_cast<size_t>(bytes.size())) != ARCHIVE_OK)
        damaged();
    return zip;
}

}  // namespace

// The archive is opened on the member, not the argument, and part() later reads the same bytes.
ZipParts::ZipParts(const QByteArray& bytes) : bytes_(bytes) {
    Archive zip = openZip(bytes_);
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(zip.get(), &entry)) == ARCHIVE_OK) {
        names_ << QString::fromUtf8(archive_entry_pathname(entry));
        if (names_.size() > 10000)
            damaged();
    }
    // A warning from libarchive also ends the loop, and like an error it refuses the file; a clean
    // end of the archive is the one status accepted.
    if (status != ARCHIVE_EOF)
        damaged();
}

bool ZipParts::has(const QString& name) const { return names_.contains(name); }

QByteArray ZipParts::part(const QString& name) {
    if (!has(name))
        return {};
    Archive zip = openZip(bytes_);
    archive_entry* entry = nullptr;
    while (archive_read_next_header(zip.get(), &entry) == ARCHIVE_OK) {
        // Of several entries with the same name, the first is taken.
        if (QString::fromUtf8(archive_entry_pathname(entry)) != name)
            continue;
        // Tested before any data is read, so a locked file is reported as encrypted and not as
        // damaged.
        if (archive_entry_is_encrypted(entry))
            throw BadWorkbook(workbook::encrypted());
        QByteArray out;
        char buffer[65536];
        la_ssize_t read = 0;
        while ((read = archive_read_data(zip.get(), buffer, sizeof buffer)) > 0) {
            // The total grows across calls, so asking for the same part twice counts it twice.
            inflated_ += read;
            if (inflated_ > mostInflated || (inflated_ > ratioFrom && inflated_ > mostRatio * bytes_.size()))
                throw BadWorkbook(
                    QStringLiteral("po rozpakowaniu byłby wielokrotnie większy niż jakakolwiek lista osób."));
            out.append(buffer, read);
        }
        if (read < 0)
            damaged();
        // A part that exists but is empty must not come back null, as null tells the caller that
        // the part is absent.
        return out.isNull() ? QByteArray("") : out;
    }
    damaged();
}

PartXml::PartXml(const QByteArray& xml, QString part) : xml_(xml), part_(std::move(part)) {}

namespace {

// Qt's reasons in Polish words; the reader's English text goes only to the log.
QString xmlReason(const QXmlStreamReader& xml) {
    const QString english = xml.errorString();
    // The first match wins, so order matters: Qt's complaint about an undeclared namespace prefix
    // also contains "not declared", and must be caught before the entry for entities.
    const std::pair<const char*, const char*> known[] = {
        {"Namespace prefix", "nieznany przedrostek przestrzeni nazw"},
        {"character reference", "błędne odwołanie do znaku"},
        {"not declared", "nieznana encja"},
        {"encoded content", "tekst w złym kodowaniu"},
        {"Opening and ending tag mismatch", "znacznik zamknięty innym, niż go otwarto"},
        {"Extra content at end of document", "dodatkowa treść po końcu dokumentu"},
        {"Attribute redefined", "powtórzony atrybut"},
        {"Invalid XML character", "niedozwolony znak"},
    };
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QStringLiteral("urywa się przed końcem");
    for (const auto& [words, polish] : known)
        if (english.contains(QLatin1StringView(words), Qt::CaseInsensitive))
            return QString::fromUtf8(polish);
    return QStringLiteral("błędny zapis XML");
}

}  // namespace

void PartXml::fail() const {
    qWarning("%s: %s", qPrintable(part_), qPrintable(xml_.errorString()));
    throw BadWorkbook(QStringLiteral("część „%1” jest uszkodzona (%2 w wierszu %3, kolumnie %4).")
                          .arg(part_, xmlReason(xml_))
                          .arg(xml_.lineNumber())
                          .arg(xml_.columnNumber()));
}

bool PartXml::next() {
    while (!xml_.atEnd()) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            throw BadWorkbook(
                QStringLiteral("część „%1” ma deklarację typu dokumentu (DTD), której skoroszyty nie mają.")
                    .arg(part_));
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::EndElement: return true;
        // fail() does not return, so this case cannot run on into the default.
        case QXmlStreamReader::Invalid: fail();
        default: break;
        }
    }
    return false;
}

// Prefixes are ignored, so r:id is found as "id". It must be called while the reader stands on the
// start element; a missing attribute gives a null string.
QString PartXml::attribute(QLatin1StringView localName) const {
    for (const QXmlStreamAttribute& attribute : xml_.attributes())
        if (attribute.name() == localName)
            return attribute.value().toString();
    return {};
}

// Call it right after the element's start; the element's end is consumed here, so the next call to
// next() goes on behind it. Asked for "t" without "rPh", <si><t>Jan</t><rPh><t>x</t></rPh></si>
// gives "Jan": inside rPh both counters rise, the text is dropped, and both fall back to 0.
QString PartXml::text(QLatin1StringView within, QLatin1StringView skipped) {
    QString out;
    int depth = 1;
    int skipping = 0;
    int inside = within.isEmpty() ? 1 : 0;
    while (depth > 0 && !xml_.atEnd()) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::Invalid: fail();
        case QXmlStreamReader::StartElement:
            ++depth;
            // Once skipping, each nested start counts whatever its name, so the counter returns to
            // 0 exactly at the skipped element's own end.
            if (skipping || (!skipped.isEmpty() && xml_.name() == skipped))
                ++skipping;
            if (!within.isEmpty() && (inside || xml_.name() == within))
                ++inside;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (skipping)
                --skipping;
            if (!within.isEmpty() && inside)
                --inside;
            break;
        case QXmlStreamReader::Characters:
            if (!skipping && inside)
                out += xml_.text();
            break;
        default: break;
        }
    }
    return out;
}

/*
 * Builds .xlsx and .ods files as byte arrays for the tests. The cell helpers return XML fragments,
 * xlsx and ods wrap them in the parts a workbook needs, and zip packs those parts through a
 * temporary file. Texts and attributes are pasted in without escaping, so callers pass UTF-8 that
 * is already valid XML, or break it on purpose.
 */
#pragma once

#include "archiwizator/model/zipfile.h"
#include "tests/support/programfolder.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

// Small workbooks built in the tests, so each shows its one fault.

struct Part {
    QString name;
    QByteArray bytes;
    qint64 filler = 0;   // that many spaces after the bytes, written without holding them
    QByteArray after{};  // written after the spaces
};

inline QByteArray zip(const std::vector<Part>& parts) {
    ProgramFolder folder{QStringList{}};
    const QString path = folder.file("a.zip");
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    {
        ZipWriter writer(fd, path);
        // One block of 1 MiB is written again and again, so a part of 512 MiB costs the test only
        // this much memory.
        const QByteArray spaces(1024 * 1024, ' ');
        for (const Part& part : parts) {
            // The size is announced before the data, so it has to equal the sum of the three
            // pieces written below.
            writer.beginFile(part.name, part.bytes.size() + part.filler + part.after.size(),
                             QDateTime::currentDateTime());
            writer.write(part.bytes.constData(), part.bytes.size());
            // The last block is cut to what is left: 2.5 MiB of filler goes out as 1, 1 and 0.5
            // MiB. With no filler the loop does not run.
            for (qint64 left = part.filler; left > 0; left -= spaces.size())
                writer.write(spaces.constData(), std::min<qint64>(left, spaces.size()));
            writer.write(part.after.constData(), part.after.size());
        }
        // The archive must be finished while the descriptor is still open, and the file is read
        // back only after both are closed.
        writer.close();
    }
    ::close(fd);
    return folder.read("a.zip");
}

inline const QByteArray mainNamespace = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// An Office workbook of one sheet.
struct Book {
    QByteArray rows;             // the sheet's XML after <sheetData>
    qint64 filler = 0;           // then that many spaces
    // Without this the sheet's XML stays open, unless rows already holds the closing tags.
    QByteArray end{};            // then this
    QByteArray workbookStart{};  // before the workbook part's root
    QByteArray properties{};     // the workbook's <workbookPr/>
    QStringList formats{};       // cell style n (from 1) shows format code n
};

inline QByteArray xlsx(const Book& book) {
    QByteArray styles = "<styleSheet " + mainNamespace + "><numFmts>";
    QByteArray styleList = "<xf numFmtId=\"0\"/>";
    for (qsizetype i = 0; i < book.formats.size(); ++i) {
        // Format i gets number 164 + i, the range for custom formats, and cell style i + 1,
        // because style 0 is the plain one put in first. With {"DD.MM.YYYY", "[h]:mm"}, style 2
        // shows format 165, the elapsed hours.
        const QByteArray id = QByteArray::number(164 + i);
        styles += "<numFmt numFmtId=\"" + id + "\" formatCode=\"" + book.formats[i].toUtf8() + "\"/>";
        styleList += "<xf numFmtId=\"" + id + "\"/>";
    }
    styles += "</numFmts><cellXfs>" + styleList + "</cellXfs></styleSheet>";
    // The sheet is found through rId1: the workbook names the id and the relationships part maps
    // it to a path relative to xl/. Both must change together. No [Content_Types].xml is written,
    // so these tests need a reader that does without it.
    return zip({{"xl/workbook.xml", book.workbookStart + "<workbook " + mainNamespace +
                                        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                        "relationships\">" +
                                        book.properties +
                                        "<sheets><sheet name=\"Arkusz1\" r:id=\"rId1\"/></sheets></workbook>"},
                {"xl/_rels/workbook.xml.rels",
                 "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                {"xl/styles.xml", styles},
                {"xl/worksheets/sheet1.xml", "<worksheet " + mainNamespace + "><sheetData>" + book.rows, book.filler,
                 book.end}});
}

// The smallest Office workbook: one sheet of the given rows.
inline QByteArray xlsx(const QByteArray& rows, qint64 filler = 0, const QByteArray& workbookStart = {}) {
    // The end is left empty, so rows has to close the sheet itself, as xlsxRows does. With filler,
    // the sheet stops after the spaces.
    return xlsx(Book{rows, filler, {}, workbookStart});
}

inline QByteArray xlsxRows(const QByteArray& rows) { return xlsx(rows + "</sheetData></worksheet>"); }

// The text sits in the cell itself, which spares the workbook a shared strings part.
inline QByteArray inlineCell(const QByteArray& reference, const QByteArray& text) {
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Style 0 is General, and style n shows the nth entry of Book::formats.
inline QByteArray numberCell(const QByteArray& reference, const QByteArray& value, int style = 0) {
    return "<c r=\"" + reference + "\" s=\"" + QByteArray::number(style) + "\"><v>" + value + "</v></c>";
}

// The smallest OpenDocument spreadsheet: one sheet of the given rows, and the given
// automatic styles.
inline QByteArray ods(const QByteArray& rows, const QByteArray& styles = {}) {
    return zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                {"content.xml",
                 "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                 "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                 "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                 "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                 "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\"><office:automatic-styles>" +
                     styles +
                     "</office:automatic-styles><office:body><office:spreadsheet><table:table "
                     "table:name=\"Arkusz1\">" +
                     rows + "</table:table></office:spreadsheet></office:body></office:document-content>"}});
}

// The attributes go straight into the tag, so each must be complete, such as
// table:number-columns-repeated="2".
inline QByteArray odsCell(const QByteArray& text, const QByteArray& attributes = {}) {
    return "<table:table-cell office:value-type=\"string\" " + attributes + "><text:p>" + text +
           "</text:p></table:table-cell>";
}

// A span of time in cell style "ce1".
inline QByteArray odsTime(const QByteArray& duration, const QByteArray& shown) {
    // The styles passed to ods must define "ce1", or the cell refers to a style that is not there.
    return "<table:table-cell table:style-name=\"ce1\" office:value-type=\"time\" office:time-value=\"" + duration +
           "\"><text:p>" + shown + "</text:p></table:table-cell>";
}

inline const QByteArray odsHeader = "<table:table-row>" + odsCell("Nazwisko") + odsCell("Klasa") + "</table:table-row>";

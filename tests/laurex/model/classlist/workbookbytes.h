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
    qint64 filler = 0;  // that many spaces after the bytes, written without holding them
};

inline QByteArray zip(const std::vector<Part>& parts) {
    ProgramFolder folder{QStringList{}};
    const QString path = folder.file("a.zip");
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    {
        ZipWriter writer(fd, path);
        const QByteArray spaces(1024 * 1024, ' ');
        for (const Part& part : parts) {
            writer.beginFile(part.name, part.bytes.size() + part.filler, QDateTime::currentDateTime());
            writer.write(part.bytes.constData(), part.bytes.size());
            for (qint64 left = part.filler; left > 0; left -= spaces.size())
                writer.write(spaces.constData(), std::min<qint64>(left, spaces.size()));
        }
        writer.close();
    }
    ::close(fd);
    return folder.read("a.zip");
}

inline const QByteArray mainNamespace = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// The smallest Office workbook: one sheet of the given rows.
inline QByteArray xlsx(const QByteArray& rows, qint64 filler = 0, const QByteArray& workbookStart = {}) {
    return zip({{"xl/workbook.xml", workbookStart + "<workbook " + mainNamespace +
                                        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                        "relationships\"><sheets><sheet name=\"Arkusz1\" r:id=\"rId1\"/></sheets>"
                                        "</workbook>"},
                {"xl/_rels/workbook.xml.rels",
                 "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                {"xl/worksheets/sheet1.xml", "<worksheet " + mainNamespace + "><sheetData>" + rows, filler}});
}

inline QByteArray xlsxRows(const QByteArray& rows) { return xlsx(rows + "</sheetData></worksheet>"); }

inline QByteArray inlineCell(const QByteArray& reference, const QByteArray& text) {
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// The smallest OpenDocument spreadsheet: one sheet of the given rows.
inline QByteArray ods(const QByteArray& rows) {
    return zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                {"content.xml",
                 "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                 "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                 "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
                 "<table:table table:name=\"Arkusz1\">" +
                     rows + "</table:table></office:spreadsheet></office:body></office:document-content>"}});
}

inline QByteArray odsCell(const QByteArray& text, const QByteArray& attributes = {}) {
    return "<table:table-cell office:value-type=\"string\" " + attributes + "><text:p>" + text +
           "</text:p></table:table-cell>";
}

inline const QByteArray odsHeader = "<table:table-row>" + odsCell("Nazwisko") + odsCell("Klasa") + "</table:table-row>";

#!/usr/bin/python3
"""Makes the class-list workbooks the tests read, as teachers get them: written by
openpyxl, then opened and saved by LibreOffice as .xlsx, .ods and .xls (which also
works out the formulas), plus a hand-packed .xlsx with what those two never write.

Needs python3-openpyxl and LibreOffice (soffice); run it here and commit the results.
"""
import datetime
import os
import shutil
import subprocess
import tempfile
import zipfile

import openpyxl
from openpyxl.styles import Alignment

HERE = os.path.dirname(os.path.abspath(__file__))

# The last two columns are formulas in the sheet: a text, an error.
PUPILS = [
    ("Zofia Żółkiewska", "3a", 5, 4.5, datetime.date(2012, 3, 12), 0.95, 1234.5, True, 4.125, '="kl. "&B{row}'),
    ("Jan Kowalski", "3a", 4, 3, datetime.date(2011, 12, 1), 0.875, 0, "=D{row}>4", 3.5, "=1/0"),
    ("Łucja Ćma", "3a", 5, 5, datetime.date(2012, 1, 30), 1, 250, True, 2, "=NA()"),
]


def source(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Klasa 3a"
    sheet["A1"] = "Lista uczniów klasy 3a — rok szkolny 2025/2026"
    sheet.merge_cells("A1:L1")
    sheet["A1"].alignment = Alignment(horizontal="center")
    sheet.append([])
    sheet.append(["Imię i nazwisko", "Klasa", "Ocena 1", "Ocena 2", "Średnia", "Urodzony", "Frekwencja",
                  "Stypendium", "Wyróżnienie", "Lp", "Test", "Uwagi"])
    for number, (name, klass, first, second, born, presence, grant, honour, test, note) in enumerate(PUPILS):
        row = 4 + number
        if number == 2:
            sheet.append([])  # an empty row inside the table
            row += 1
        sheet.append([name, klass, first, second, f"=AVERAGE(C{row}:D{row})", born, presence, grant,
                      honour.format(row=row) if isinstance(honour, str) else honour, f"=COUNTA($A$4:A{row})", test,
                      note.format(row=row)])
        sheet[f"E{row}"].number_format = "0.00"
        sheet[f"F{row}"].number_format = "DD.MM.YYYY"
        sheet[f"G{row}"].number_format = "0%"
        sheet[f"H{row}"].number_format = '#,##0.00 "zł"'
        sheet[f"K{row}"].number_format = "0.00"
    other = book.create_sheet("Zajęcia dodatkowe")
    other.append(["Uczestnik", "Koło", "Godzin"])
    other.append(["Anna Nowak", "szachy", 12.5])
    other.append(["Piotr Wiśniewski", "chór", 30])
    book.save(path)


def converted(source_path, kind, target):
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["soffice", "--headless", "--convert-to", kind, "--outdir", out, source_path],
                       check=True, stdout=subprocess.DEVNULL)
        name = os.path.splitext(os.path.basename(source_path))[0] + "." + kind
        shutil.copy(os.path.join(out, name), target)


# Inline strings, rich-text runs with phonetic hints, booleans, errors, formula text
# and the 1904 date system, in the smallest workbook that has them.
HAND_SHEET = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>Osoba</t></is></c><c r="B1" t="inlineStr"><is><t>Data</t></is></c>\
<c r="C1" t="s"><v>0</v></c><c r="D1" t="inlineStr"><is><t>Wynik</t></is></c></row>
<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" s="1"><v>39153</v></c><c r="C2" t="b"><v>1</v></c>\
<c r="D2" t="e"><f>1/0</f><v>#DZIEL/0!</v></c></row>
<row r="3"><c r="A3" t="inlineStr"><is><r><t>Jan </t></r><r><rPr><b/></rPr><t>Kowalski</t></r></is></c>\
<c r="B3" s="1"><v>0</v></c><c r="C3" t="b"><v>0</v></c><c r="D3" t="str"><f>"a"&amp;"b"</f><v>ab</v></c></row>
</sheetData></worksheet>"""
HAND_STRINGS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">\
<si><t>Obecny</t></si><si><r><t>Anna</t></r><r><t xml:space="preserve"> Nowak</t></r><rPh sb="0" eb="1"><t>X</t></rPh></si></sst>"""
HAND_STYLES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">\
<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>"""
HAND_WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" \
xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">\
<workbookPr date1904="1"/><sheets><sheet name="Dane" sheetId="1" r:id="rId1"/></sheets></workbook>"""
HAND_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">\
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" \
Target="worksheets/sheet1.xml"/></Relationships>"""


def hand_packed(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
        book.writestr("xl/workbook.xml", HAND_WORKBOOK)
        book.writestr("xl/_rels/workbook.xml.rels", HAND_RELS)
        book.writestr("xl/worksheets/sheet1.xml", HAND_SHEET)
        book.writestr("xl/sharedStrings.xml", HAND_STRINGS)
        book.writestr("xl/styles.xml", HAND_STYLES)


def far_cells(path):
    """Two sheets that each claim every cell an .xls sheet can have."""
    book = openpyxl.Workbook()
    for number in range(2):
        sheet = book.active if number == 0 else book.create_sheet(f"Arkusz{number + 1}")
        sheet["A1"] = "Nazwisko"
        sheet["B1"] = "Klasa"
        sheet["IV65536"] = "x"
    book.save(path)


# Saving with a password needs a macro: the command line offers none. It runs in a
# profile of its own, so the user's LibreOffice settings stay untouched.
PASSWORD_MACRO = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE script:module PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "module.dtd">
<script:module xmlns:script="http://openoffice.org/2000/script" script:name="Module1" script:language="StarBasic">
Sub Main
    Dim load(0) As New com.sun.star.beans.PropertyValue
    load(0).Name = "Hidden"
    load(0).Value = True
    doc = StarDesktop.loadComponentFromURL(ConvertToURL("{source}"), "_blank", 0, load())
    Dim store(1) As New com.sun.star.beans.PropertyValue
    store(0).Name = "FilterName"
    store(0).Value = "{filter}"
    store(1).Name = "Password"
    store(1).Value = "haslo"
    doc.storeToURL(ConvertToURL("{target}"), store())
    doc.close(True)
End Sub
</script:module>
"""


def with_password(source_path, filter_name, target):
    with tempfile.TemporaryDirectory() as profile:
        run = ["soffice", f"-env:UserInstallation=file://{profile}", "--headless"]
        subprocess.run(run + ["--terminate_after_init"], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(profile, "user", "basic", "Standard", "Module1.xba"), "w") as macro:
            macro.write(PASSWORD_MACRO.format(source=source_path, filter=filter_name, target=target))
        subprocess.run(run + ["vnd.sun.star.script:Standard.Module1.Main?language=Basic&location=application"],
                       check=True, stdout=subprocess.DEVNULL)


def main():
    with tempfile.TemporaryDirectory() as work:
        made = os.path.join(work, "klasa.xlsx")
        source(made)
        shutil.copy(made, os.path.join(HERE, "openpyxl.xlsx"))
        for kind in ("xlsx", "ods", "xls"):
            converted(made, kind, os.path.join(HERE, "klasa." + kind))
        far = os.path.join(work, "daleko.xlsx")
        far_cells(far)
        converted(far, "xls", os.path.join(HERE, "daleko.xls"))
    hand_packed(os.path.join(HERE, "runs.xlsx"))
    with tempfile.TemporaryDirectory() as work:
        listed = os.path.join(work, "lista.csv")
        with open(listed, "w") as rows:
            rows.write("Nazwisko,Klasa\nAnna Nowak,3a\n")
        plain = os.path.join(work, "lista.ods")
        converted(listed, "ods", plain)
        with_password(plain, "calc8", os.path.join(HERE, "zaszyfrowana.ods"))


if __name__ == "__main__":
    main()

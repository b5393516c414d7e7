/*
 * Tests the print menu of the editor and the window that prints one diploma for each person on a
 * list. ClassFixture opens that window over an editor with a {Klasa} field; tests then type or
 * load a list, choose the column for the "Dla" line and print to a recording device or to PDF
 * files. File dialogs, questions, printers and cancellation are all scripted: a test queues the
 * answers on the platform before the action that uses them. Loading and printing finish before the
 * call returns, so results are checked on the next line.
 */
#include "laurex/model/dyplom/diplomaprint.h"
#include "laurex/ui/wydruk/tlista_f.h"
#include "shared/model/drukarka/drukarka.h"
#include "shared/model/drukarka/pdffile.h"
#include "shared/model/text/cp1250.h"
#include "tests/laurex/model/classlist/workbookbytes.h"
#include "tests/laurex/ui/editorfixture.h"
#include "tests/support/accessiblecontrols.h"
#include "tests/support/forwardingdevice.h"
#include "tests/support/poppler.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Kind = RecordingDevice::Call::Kind;

// A separator has no text and appears as an empty string, so the position of separators is
// compared as well.
QStringList captions(const QList<QAction*>& actions) {
    QStringList out;
    for (const QAction* action : actions)
        out << action->text();
    return out;
}

QStringList texts(const RecordingDevice& device) {
    QStringList out;
    for (const auto& call : device.texts())
        out << call.text;
    return out;
}

// The first page starts without a NewPage call, so pages are one more than those calls: two
// diplomas make one NewPage and a count of 2. A device that recorded nothing also counts as 1, so
// tests look at the texts too.
int pageCount(const RecordingDevice& device) {
    return 1 + static_cast<int>(std::count_if(device.calls.begin(), device.calls.end(),
                                              [](const auto& call) { return call.kind == Kind::NewPage; }));
}

// An editor laid out for a class, with its list window open.
struct ClassFixture : EditorFixture {
    // The diploma texts are entered before the list window is opened, so it starts from a finished
    // layout. "{Klasa}" is a field to be filled from the list column of that name, and "Ktoś"
    // stands where the name of each person will go.
    ClassFixture() {
        TForm1& e = start();
        e.naglowek->setText("Dyplom");
        e.Edit1->setText("uczeń klasy {Klasa}");
        e.dla->setText("Ktoś");
        tick();
        e.Dyplomydlalisty1->trigger();
        window = e.lista_f;
    }

    // The kind is set before the text, so the text is read by the intended rule. Kind 1 is a table
    // whose first line names the columns, kind 0 has one name a line.
    void typeList(const QString& text, int kind = 1) {
        window->rodzaj->setCurrentIndex(kind);
        window->lista->setPlainText(text);
    }

    // The file is written and its full path queued as the answer of the open dialog before the
    // click that asks for it.
    void loadList(const char* name, const QString& text) {
        folder.write(QStringLiteral("Dyplomy/%1").arg(name), text.toUtf8());
        platform.openNames.push_back(folder.file(QStringLiteral("Dyplomy/%1").arg(name)));
        window->wczytajClick();
    }

    // The "Dla" column as the user picks it.
    void chooseColumn(const QString& name) { window->kolumnaDla->setCurrentText(name); }

    // Points to the list window held by the editor, and is set once the menu command has opened
    // it.
    Tlista_f* window = nullptr;
};

}  // namespace

TEST(WydrukMenu, StandsRightOfDodatkiWithItsItems) {
    EditorFixture fx;
    TForm1& e = fx.start();
    const QList<QAction*> menus = e.menuBar()->actions();
    // "Edycja" (undo) comes after the editor's own menus.
    EXPECT_EQ(captions(menus), (QStringList{"&Pliki", "&Dodatki", "&Wydruk", "&Edycja"}));
    EXPECT_EQ(captions(menus[2]->menu()->actions()),
              (QStringList{QStringLiteral("&Podgląd wydruku…"), QStringLiteral("&Zapisz jako PDF…"),
                           QStringLiteral("Dyplomy dla &listy osób…"), QString(), QStringLiteral("Dodaj własny wzór…"),
                           QStringLiteral("Napisy bez białego tła")}));
}

TEST(WydrukMenu, ThePreviewDrawsWhatThePrintoutDraws) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.naglowek->setText("Dyplom");
    e.dla->setText("Anna Nowak");
    e.margin_wz_l->setValue(2);
    fx.tick();
    // Both recorders have the same resolution and page size, so positions can be compared pixel
    // for pixel.
    RecordingDevice preview(600, 600, 4960, 7016), printed(600, 600, 4960, 7016);
    // The printing code owns and destroys the device it is given. The forwarding device passes the
    // calls on to the recorder, which stays here to be examined.
    fx.platform.printers.push_back([&] { return std::make_unique<ForwardingDevice>(preview); });
    printerPreview(e);
    fx.platform.printers.push_back([&] { return std::make_unique<ForwardingDevice>(printed); });
    e.SpeedButton4Click();
    EXPECT_EQ(fx.platform.previews, 1);
    // The calls are indexed below, so a difference in number has to stop the test here.
    ASSERT_EQ(preview.calls.size(), printed.calls.size());
    EXPECT_EQ(preview.calls[1].target, printed.calls[1].target);
    EXPECT_EQ(texts(preview), texts(printed));
    for (std::size_t i = 0; i < preview.texts().size(); ++i)
        EXPECT_EQ(preview.texts()[i].at, printed.texts()[i].at);
}

TEST(WydrukMenu, SaveAsPdfPlacesTheTextsWhereTheArithmeticSaysOnAFullA4Page) {
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    EditorFixture fx;
    TForm1& e = fx.start();
    e.naglowek->setText("Dyplom");
    // Only the third body line is filled, so its place depends on the line spacing and not just on
    // the corner of the block.
    e.Edit3->setText("trzecia");
    e.dla->setText("Kowalski");
    fx.tick();
    fx.platform.saveNames.push_back(fx.folder.file("Dyplomy/jeden.pdf"));
    e.ZapiszjakoPDF1Click();
    ASSERT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
    EXPECT_EQ(fx.platform.fileDialogs.back().pattern, "*.pdf");
    EXPECT_EQ(fx.platform.fileDialogs.back().initialFolder, "Dyplomy");

    const QString pdf = fx.folder.file("Dyplomy/jeden.pdf");
    EXPECT_EQ(pdfPageCount(pdf), 1);
    // A second PDF, never compared itself, supplies the page metrics from which the expected
    // positions are worked out.
    PdfFile probe(fx.folder.file("proba.pdf"));
    const PrinterMetrics metrics = PreparePrinterMetrics(probe.device());
    EXPECT_EQ(metrics.dpiX, 600);
    // 600 dots an inch are 23.6 a millimetre, rounded to 24. On that scale 4961 / 24 = 206.7 gives
    // 207 and 7016 / 24 = 292.3 gives 292, which is why the page measures less than the 210 by 297
    // mm of A4.
    EXPECT_EQ(metrics.pageWidthMm, 207);   // 4961 pixels: the whole A4 width
    EXPECT_EQ(metrics.pageHeightMm, 292);  // 7016 pixels
    const QPoint body = diplomaprint::blockPositionMm(e.diploma.body, metrics);
    // Header and recipient stand at the corner of their blocks. "trzecia" is the third line of the
    // body, two steps of 15 mm below the first, so 30 mm under the corner.
    const struct {
        const char* word;
        QPoint mm;
    } expected[] = {
        {"Dyplom", diplomaprint::blockPositionMm(e.diploma.header, metrics)},
        {"trzecia", {body.x(), body.y() + 2 * 15}},
        {"Kowalski", diplomaprint::blockPositionMm(e.diploma.recipient, metrics)},
    };
    const std::vector<PdfWord> words = pdfWords(pdf);
    for (const auto& x : expected) {
        const std::optional<PdfWord> word = findWord(words, x.word);
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(word) << x.word;
        // The PDF measures in points, 72 to the inch, the layout in millimetres of 24 pixels. Both
        // sides are turned into pixels: 72 points make 600, as do 25 mm. Two pixels are allowed
        // for rounding.
        EXPECT_NEAR(word->box.left() * 600 / 72.0, x.mm.x() * 24, 2.0) << x.word;
        EXPECT_NEAR(word->box.top() * 600 / 72.0, x.mm.y() * 24, 2.0) << x.word;
    }

    fx.platform.saveNames.push_back(std::nullopt);  // a cancelled dialog writes nothing
    e.ZapiszjakoPDF1Click();
    // Hidden files are listed too, so a temporary file left behind by either save would be
    // noticed.
    EXPECT_EQ(QDir(fx.folder.file("Dyplomy")).entryList(QDir::Files | QDir::Hidden), QStringList{"jeden.pdf"});
    // The dialogs and the saving must leave the current directory alone, since the program's own
    // paths, such as "Dyplomy", are relative to it. The canonical path is used because the
    // temporary folder may be reached through a symbolic link.
    EXPECT_EQ(QDir::currentPath(), QDir(fx.folder.path()).canonicalPath());
}

TEST(ListWindow, ShowsTheListChosenColumnCutRowsAndUnknownFields) {
    ClassFixture fx;
    Tlista_f& w = *fx.window;
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.drukuj->isEnabled());

    // Four lines follow the header, one of them blank and skipped, which leaves three rows. The
    // last name has 60 letters, more than the field takes.
    fx.typeList("Nazwisko;Klasa\nAnna Nowak;3b\n\nJan Kowalski;2a\n" + QString(60, u'Ż') + ";1c\n");
    EXPECT_EQ(w.tabela->model()->rowCount(), 3);
    EXPECT_EQ(w.tabela->model()->headerData(1, Qt::Horizontal).toString(), "Klasa");
    EXPECT_EQ(w.kolumnaDla->count(), 2);
    EXPECT_EQ(w.kolumnaDla->currentIndex(), -1);  // several columns: none is taken for granted
    EXPECT_EQ(w.uwagi->text(), QStringLiteral("Dyplomów do wydrukowania: 3. Wybierz kolumnę linii „Dla”."));
    // With this column on the "Dla" line the name of 60 letters has to be cut, so one row is
    // reported.
    fx.chooseColumn("Nazwisko");
    EXPECT_EQ(w.uwagi->text(), QStringLiteral("Dyplomów do wydrukowania: 3. "
                                              "Wierszy z tekstem przyciętym do długości pola: 1."));
    // With the class on the "Dla" line the long name is not printed at all and "1c" fits, so the
    // remark about cut rows goes away.
    w.kolumnaDla->setCurrentIndex(1);
    EXPECT_EQ(w.uwagi->text(), QStringLiteral("Dyplomów do wydrukowania: 3."));
    EXPECT_TRUE(w.drukuj->isEnabled());

    // A list of plain names has the single column "Osoba". Neither {Klasa} from the fixture nor
    // {Szkoła} finds a column in it, and both must be named in the remark.
    fx.editor->Edit2->setText("{Szkoła}");
    fx.typeList("Anna Nowak\nJan Kowalski", 0);
    EXPECT_EQ(w.kolumnaDla->currentText(), "Osoba");
    EXPECT_TRUE(w.uwagi->text().contains(QStringLiteral("nie ma kolumn {Klasa}, {Szkoła}")))
        << w.uwagi->text().toStdString();
}

TEST(ListWindow, LoadsAListFileIntoTheWindow) {
    ClassFixture fx;
    // The file tests three things at once: the Windows-1250 encoding, a comma as the separator,
    // and a quoted value that contains that comma and must stay one value.
    fx.folder.write("Dyplomy/3b.csv", cp1250::encode(QStringLiteral("Uczeń,Klasa\r\n\"Żak, Łukasz\",3b\r\n")));
    fx.platform.openNames.push_back(fx.folder.file("Dyplomy/3b.csv"));
    fx.window->wczytajClick();
    EXPECT_EQ(fx.window->rodzaj->currentIndex(), 1);
    EXPECT_EQ(fx.window->list().rows, (std::vector<QStringList>{{QStringLiteral("Żak, Łukasz"), "3b"}}));

    // The length is given because the data contains zero bytes; without it the array would end at
    // the first of them.
    fx.folder.write("Dyplomy/zdjecie.txt", QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
    fx.platform.openNames.push_back(fx.folder.file("Dyplomy/zdjecie.txt"));
    fx.window->wczytajClick();
    EXPECT_EQ(
        fx.platform.errors(),
        QStringList{QStringLiteral("Plik „zdjecie.txt” nie jest listą osób: zawiera dane binarne, a nie tekst.")});
    EXPECT_EQ(fx.window->list().rows.size(), 1u);  // the list shown stays

    // Dyplomy first, then the folder of the last list chosen.
    QTemporaryDir stick;
    // This file is never created, so loading it fails. The folder is remembered all the same,
    // because choosing the file is what counts.
    const QString elsewhere = stick.filePath("2a.txt");
    fx.platform.openNames.push_back(elsewhere);
    // The fourth dialog is cancelled, but the folder it opened in is still recorded.
    fx.platform.openNames.push_back(std::nullopt);
    fx.window->wczytajClick();
    fx.window->wczytajClick();
    ASSERT_EQ(fx.platform.fileDialogs.size(), 4u);
    EXPECT_EQ(fx.platform.fileDialogs[0].initialFolder, "Dyplomy");
    // The third dialog opens in the full path of the folder the earlier choices came from, no
    // longer in the relative default.
    EXPECT_EQ(fx.platform.fileDialogs[2].initialFolder, fx.folder.file("Dyplomy"));
    EXPECT_EQ(fx.platform.fileDialogs[3].initialFolder, stick.path());
}

// Each kind of workbook: its first sheet loads, "Arkusz" offers the others, typing
// into the loaded list works as for a CSV, and the class prints.
TEST(ListWindow, LoadsAWorkbookChoosesASheetAndPrintsIt) {
    for (const QString name : {"klasa.xlsx", "klasa.ods", "klasa.xls"}) {
        SCOPED_TRACE(name.toStdString());
        ClassFixture fx;
        // isVisibleTo asks whether the control would show together with its window, so the answer
        // depends on the control's own hidden state.
        EXPECT_FALSE(fx.window->arkusz->isVisibleTo(fx.window));
        fx.platform.openNames.push_back(QStringLiteral(LAUREX_WORKBOOKS "/") + name);
        fx.window->wczytajClick();
        ASSERT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
        EXPECT_EQ(fx.platform.fileDialogs.back().pattern, "*.csv *.txt *.xlsx *.ods *.xls");
        EXPECT_TRUE(fx.platform.fileDialogs.back().allFiles);
        EXPECT_EQ(fx.window->rodzaj->currentIndex(), 1);
        EXPECT_TRUE(fx.window->arkusz->isVisibleTo(fx.window));
        EXPECT_EQ(fx.window->arkusz->currentText(), "Klasa 3a");
        // The same sheet content is expected from all three formats, so the readers cannot differ
        // in row count, in dates or in the text of numbers.
        EXPECT_EQ(fx.window->list().rows.size(), 3u);
        EXPECT_EQ(fx.window->list().value(0, 5), "12.03.2012");

        // Changing the text of the box selects the sheet as a user would, and the list below is
        // replaced by that sheet.
        fx.window->arkusz->setCurrentText(QStringLiteral("Zajęcia dodatkowe"));
        EXPECT_EQ(fx.window->list().columns, (QStringList{"Uczestnik", QStringLiteral("Koło"), "Godzin"}));
        // The number comes out with a decimal comma, as text ready to be printed on a diploma.
        EXPECT_EQ(fx.window->list().value(0, 2), "12,5");
        // Going back must bring the whole first sheet again, which the third row confirms.
        fx.window->arkusz->setCurrentText("Klasa 3a");
        EXPECT_EQ(fx.window->list().value(2, 0), QStringLiteral("Łucja Ćma"));

        // The sheet has become editable text with semicolons between its values. A line added by
        // hand is read with the rest: 3 rows become 4, and the printout below has 4 pages.
        fx.window->lista->appendPlainText(QStringLiteral("Ewa Lis;3a"));
        EXPECT_EQ(fx.window->list().rows.size(), 4u);
        fx.chooseColumn(QStringLiteral("Imię i nazwisko"));
        RecordingDevice printer(600, 600, 4960, 7016);
        fx.platform.printers.push_back([&] { return std::make_unique<ForwardingDevice>(printer); });
        fx.window->drukuj->click();
        EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
        EXPECT_EQ(pageCount(printer), 4);
        EXPECT_TRUE(texts(printer).contains(QStringLiteral("Zofia Żółkiewska")));
        EXPECT_TRUE(texts(printer).contains(QStringLiteral("Ewa Lis")));

        // A text list after a workbook: no sheets to choose.
        fx.loadList("lista.txt", QStringLiteral("Anna\n"));
        EXPECT_FALSE(fx.window->arkusz->isVisibleTo(fx.window));
    }
}

TEST(ListWindow, PrintsTheClassAsOneJobAndLeavesTheEditorAlone) {
    ClassFixture fx;
    fx.typeList("Nazwisko;Klasa\nAnna Nowak;3b\nJan Kowalski;2a\n");
    fx.chooseColumn("Nazwisko");
    RecordingDevice printer(600, 600, 4960, 7016);
    fx.platform.printers.push_back([&] { return std::make_unique<ForwardingDevice>(printer); });
    fx.window->drukuj->click();
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
    EXPECT_EQ(pageCount(printer), 2);
    // One End after both diplomas shows that they went out as a single print job.
    EXPECT_EQ(printer.calls.back().kind, Kind::End);
    // The order of the texts shows a whole diploma for each person in list order, with {Klasa}
    // filled from that person's own row.
    EXPECT_EQ(texts(printer),
              (QStringList{"Dyplom", "uczeń klasy 3b", "Anna Nowak", "Dyplom", "uczeń klasy 2a", "Jan Kowalski"}));
    EXPECT_EQ(std::get<2>(fx.platform.progressSteps.front()), "Dyplom 1 z 2: Anna Nowak");
    // The fields are filled in for printing only. The editor must keep its placeholder and sample
    // name, or the next run would print the last person's data for everyone.
    EXPECT_EQ(fx.editor->dla->text(), QStringLiteral("Ktoś"));
    EXPECT_EQ(fx.editor->Edit1->text(), QStringLiteral("uczeń klasy {Klasa}"));
}

TEST(ListWindow, ToPdfFilesWithCancelAndUnknownFieldQuestion) {
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    ClassFixture fx;
    fx.typeList("Nazwisko;Klasa\nAnna Nowak;3b\nJan Kowalski;2a\nEwa Lis;1a\n");
    fx.chooseColumn("Nazwisko");
    const QString pdf = fx.folder.file("Dyplomy/klasa.pdf");

    // Without the option for separate files, the class goes into one PDF with a page for each
    // person.
    fx.window->doPdf->setChecked(true);
    fx.platform.saveNames.push_back(pdf);
    // The run is cancelled partway through three diplomas, so some pages have already been drawn
    // when it stops. No part of the file may remain.
    fx.platform.cancelProgressAt = 2;
    fx.window->drukuj->click();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(fx.platform.texts("inform").last(), QStringLiteral("Zapis przerwany: plik PDF nie został zapisany."));

    // The cancellation is withdrawn before the second try, which uses the same name and must not
    // be hindered by the first.
    fx.platform.cancelProgressAt.reset();
    fx.platform.saveNames.push_back(pdf);
    fx.window->drukuj->click();
    EXPECT_EQ(pdfPageCount(pdf), 3);
    // The third page holds the third person, so the pages keep the order of the list.
    EXPECT_TRUE(findWord(pdfWords(pdf, 3), "Lis"));

    // From here on each person gets a file of their own, named after them, in a folder that is
    // asked for.
    fx.window->pdfOsobno->setChecked(true);
    fx.editor->Edit2->setText("{Szkoła}");
    // The answer is queued before the click. No folder is queued yet, because after No the window
    // must not get as far as asking for one.
    fx.platform.answers.push_back(false);  // print with an unknown field? No
    fx.window->drukuj->click();
    EXPECT_TRUE(fx.platform.texts("ask").last().contains("{Szkoła}"));
    // With the unknown field gone, the next run asks no question and goes straight to the folder.
    fx.editor->Edit2->clear();
    fx.platform.folders.push_back(fx.folder.file("Dyplomy"));
    fx.window->drukuj->click();
    // entryList sorts by name, so the order here is alphabetical and not that of the list. The
    // earlier klasa.pdf stays beside the new files, and hidden leftovers would be listed too.
    EXPECT_EQ(QDir(fx.folder.file("Dyplomy")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Anna Nowak.pdf", "Ewa Lis.pdf", "Jan Kowalski.pdf", "klasa.pdf"}));
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}

TEST(ListWindow, AListOfSeveralColumnsPrintsOnlyOnceTheDlaLineHasItsColumn) {
    ClassFixture fx;
    Tlista_f& w = *fx.window;
    fx.typeList("Imię;Nazwisko;Klasa\nAnna;Nowak;3b\nJan;Kowalski;2a\n");
    // The button is enabled but no column has been chosen, so the click explains what is needed
    // and prints nothing. No printer is queued at this point.
    w.drukuj->click();
    EXPECT_EQ(fx.platform.texts("inform"),
              QStringList{QStringLiteral("Lista ma kilka kolumn: wybierz kolumnę linii „Dla” albo wpisz w linii „Dla” "
                                         "dyplomu nazwy kolumn, np. {Imię} {Nazwisko}.")});
    // The focus moves to the box that needs an answer, so a keyboard user can choose at once.
    EXPECT_EQ(w.focusWidget(), w.kolumnaDla);

    RecordingDevice printer(600, 600, 4960, 7016);
    fx.platform.printers.push_back([&] { return std::make_unique<ForwardingDevice>(printer); });
    fx.editor->dla->setText("{Imię} {Nazwisko}");  // the line names its columns: no choice needed
    w.drukuj->click();
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
    // The two columns are joined by the text of the line itself: "{Imię} {Nazwisko}" with Anna and
    // Nowak becomes "Anna Nowak".
    EXPECT_EQ(texts(printer),
              (QStringList{"Dyplom", "uczeń klasy 3b", "Anna Nowak", "Dyplom", "uczeń klasy 2a", "Jan Kowalski"}));

    fx.typeList("Anna Nowak\nJan Kowalski", 0);  // one name a line: its one column
    fx.editor->dla->clear();
    // With a single column there is nothing to choose between, so it is selected without asking.
    EXPECT_EQ(w.kolumnaDla->currentText(), "Osoba");
}

TEST(ListWindow, AReloadedListKeepsTheColumnChosenForDla) {
    ClassFixture fx;
    Tlista_f& w = *fx.window;
    fx.loadList("3b.csv", "Nazwisko;Klasa\nAnna Nowak;3b\n");
    // This is the user's own choice, and the loads that follow test how long it is remembered.
    fx.chooseColumn("Klasa");
    fx.loadList("3b-nowa.csv", "Uwagi;Klasa;Nazwisko\n;3b;Anna Nowak\n");
    // "Klasa" has moved to another file with other columns around it, so the choice is kept by
    // name and not by the header of a particular file.
    EXPECT_EQ(w.kolumnaDla->currentText(), "Klasa");
    fx.loadList("imiona.csv", "Imię;Nazwisko\nAnna;Nowak\n");
    // This list has no "Klasa", and no other column is put in its place.
    EXPECT_EQ(w.kolumnaDla->currentIndex(), -1);
    fx.loadList("3b.csv", "Nazwisko;Klasa\nAnna Nowak;3b\n");
    // The choice outlives a list that lacked the column and takes effect again as soon as the
    // column is back.
    EXPECT_EQ(w.kolumnaDla->currentText(), "Klasa");

    // Typed by hand: the one column of the first line typed is no choice of the user's.
    for (const char* typed : {"Imię", "Imię;Nazwisko", "Imię;Nazwisko\nAnna;Nowak"})
        fx.typeList(QString::fromUtf8(typed));
    // The first text typed has one column, which is selected by itself. Once a second column
    // appears, that selection must be dropped, or the user would print first names without having
    // chosen them.
    EXPECT_EQ(w.kolumnaDla->currentIndex(), -1);
}

TEST(ListWindow, TypedTextOfTooManyColumnsSaysWhyAndPrintsNothing) {
    ClassFixture fx;
    Tlista_f& w = *fx.window;
    // 1000 semicolons separate 1001 columns, one more than allowed.
    fx.typeList("Nazwisko" + QString(1000, u';') + "\nAnna\n");
    EXPECT_EQ(w.list().rows.size(), 0u);
    EXPECT_TRUE(
        w.uwagi->text().startsWith(QStringLiteral("Wiersz 1 ma ponad 1000 kolumn: to nie jest lista osób. "
                                                  "Dyplomów do wydrukowania: 0.")))
        << w.uwagi->text().toStdString();
    // A refused text leaves no rows, so there is nothing to print and the button stays off.
    EXPECT_FALSE(w.drukuj->isEnabled());
    // 999 semicolons make exactly 1000 columns, the largest number accepted, and the single row
    // counts again.
    fx.typeList("Nazwisko" + QString(999, u';') + "\nAnna\n");
    EXPECT_EQ(w.list().rows.size(), 1u);
    EXPECT_TRUE(w.uwagi->text().startsWith(QStringLiteral("Dyplomów do wydrukowania: 1.")));
}

// A workbook is read off the window's thread: the window keeps answering its events,
// "Anuluj" leaves the list shown, and another sheet comes from the workbook already open.
TEST(ListWindow, ReadsAWorkbookAsideWithProgressCancelAndOneOpenWorkbook) {
    ClassFixture fx;
    QFile::copy(QStringLiteral(LAUREX_WORKBOOKS "/klasa.xlsx"), fx.folder.file("Dyplomy/klasa.xlsx"));
    fx.platform.openNames.push_back(fx.folder.file("Dyplomy/klasa.xlsx"));
    fx.window->wczytajClick();
    // These three rows are the list that must still be there after the cancelled load.
    ASSERT_EQ(fx.window->list().rows.size(), 3u);

    // The sheet is made large so that reading it takes long enough for events to run in the
    // meantime. Row 1 is the header, and rows 2 to 60000 give 59999 people.
    QByteArray big = "<row>" + inlineCell("A1", "Nazwisko") + inlineCell("B1", "Klasa") + "</row>";
    for (int row = 2; row <= 60000; ++row)
        big += "<row>" + inlineCell("A" + QByteArray::number(row), "Osoba " + QByteArray::number(row)) +
               inlineCell("B" + QByteArray::number(row), "3a") + "</row>";
    const QByteArray sheet = "<worksheet " + mainNamespace + "><sheetData>";
    const QByteArray end = "</sheetData></worksheet>";
    // The workbook lists "Duża" first, although its relationship and its file come second. The
    // first sheet is therefore the first one named in workbook.xml, not the first found in the
    // archive.
    fx.folder.write(
        "Dyplomy/dwa.xlsx",
        zip({{"xl/workbook.xml", "<workbook " + mainNamespace +
                                     " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                                     "<sheets><sheet name=\"Duża\" r:id=\"r2\"/><sheet name=\"Mała\" r:id=\"r1\"/>"
                                     "</sheets></workbook>"},
             {"xl/_rels/workbook.xml.rels",
              "<Relationships><Relationship Id=\"r1\" Target=\"mala.xml\"/>"
              "<Relationship Id=\"r2\" Target=\"duza.xml\"/></Relationships>"},
             {"xl/mala.xml", sheet + "<row>" + inlineCell("A1", "Osoba") + "</row><row>" + inlineCell("A2", "Ewa Lis") +
                                 "</row>" + end},
             {"xl/duza.xml", sheet + big + end}}));

    // Cancelled: nothing changes, and no error is shown.
    fx.platform.cancelProgressAt = 0;
    fx.platform.openNames.push_back(fx.folder.file("Dyplomy/dwa.xlsx"));
    fx.window->wczytajClick();
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
    EXPECT_EQ(fx.window->list().rows.size(), 3u);
    // The sheet box must still belong to the earlier workbook, or it would offer sheets that do
    // not match the list shown.
    EXPECT_EQ(fx.window->arkusz->currentText(), "Klasa 3a");

    int ticks = 0;
    QTimer ticker;
    // The timer fires only when an event loop runs. Ticks counted by the end of the load were
    // therefore handled while wczytajClick was still at work.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(1);
    fx.platform.cancelProgressAt.reset();
    // Steps from the earlier loads are dropped, so the first one left is the opening message of
    // this load.
    fx.platform.progressSteps.clear();
    fx.platform.openNames.push_back(fx.folder.file("Dyplomy/dwa.xlsx"));
    fx.window->wczytajClick();
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
    EXPECT_EQ(fx.window->arkusz->currentText(), QStringLiteral("Duża"));
    EXPECT_EQ(fx.window->list().rows.size(), 59999u);
    EXPECT_GT(ticks, 0);  // the window's events ran while the sheet was read
    // Calling front on an empty list is undefined, so the test stops here if no progress was
    // reported.
    ASSERT_FALSE(fx.platform.progressSteps.empty());
    EXPECT_EQ(std::get<2>(fx.platform.progressSteps.front()), QStringLiteral("Wczytywanie listy z pliku „dwa.xlsx”…"));

    // Other sheets come from the workbook open, even once the file is gone.
    QFile::remove(fx.folder.file("Dyplomy/dwa.xlsx"));
    // The file no longer exists, so this change of sheet succeeds only if the workbook was kept
    // open or in memory.
    fx.window->arkusz->setCurrentText(QStringLiteral("Mała"));
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
    EXPECT_EQ(fx.window->list().rows, (std::vector<QStringList>{{"Ewa Lis"}}));

    // A cancelled sheet change leaves the sheet shown and its name in the box.
    fx.platform.cancelProgressAt = 0;
    // The box changes before the sheet is read. After the cancellation it has to go back, or its
    // name and the rows shown would disagree.
    fx.window->arkusz->setCurrentText(QStringLiteral("Duża"));
    EXPECT_EQ(fx.window->arkusz->currentText(), QStringLiteral("Mała"));
    EXPECT_EQ(fx.window->list().rows, (std::vector<QStringList>{{"Ewa Lis"}}));
}

// A workbook whose counts run past any number is refused in words; the window and
// the list it showed stay.
TEST(ListWindow, AWorkbookRepeatingACellPastAnyNumberIsRefusedAndTheListStays) {
    ClassFixture fx;
    // A good list is put in first, so that the refusal can be seen to leave it alone.
    fx.typeList("Nazwisko;Klasa\nAnna Nowak;3b\n");
    // The first repeat count is 9223372036854775807, the largest signed 64-bit number. Adding the
    // next 2 would overflow, so the column of the cell "Anna" cannot be counted.
    fx.folder.write("Dyplomy/lista.ods", ods(odsHeader +
                                             "<table:table-row><table:table-cell table:number-columns-repeated="
                                             "\"9223372036854775807\"/>"
                                             "<table:table-cell table:number-columns-repeated=\"2\"/>" +
                                             odsCell("Anna") + "</table:table-row>"));
    fx.platform.openNames.push_back(fx.folder.file("Dyplomy/lista.ods"));
    fx.window->wczytajClick();
    EXPECT_EQ(fx.platform.errors(),
              QStringList{QStringLiteral("Skoroszyt „lista.ods” nie został wczytany: arkusz powtarza komórki lub "
                                         "wiersze więcej razy, niż da się policzyć.")});
    EXPECT_EQ(fx.window->list().rows, (std::vector<QStringList>{{"Anna Nowak", "3b"}}));
}

// The table is no keyboard trap: the arrows move between its cells, Tab and
// Shift+Tab leave it for the controls after and before.
TEST(ListWindow, TabLeavesTheTableForTheCommandsAndTheArrowsMoveInIt) {
    ClassFixture fx;
    Tlista_f& w = *fx.window;
    fx.typeList("Imię;Nazwisko;Klasa\nAnna;Nowak;3b\nJan;Kowalski;2a\n");
    fx.chooseColumn("Nazwisko");
    // The application reports a focus widget only while one of its windows is active, so the
    // window is activated before any focus is checked.
    QApplication::setActiveWindow(&w);
    w.tabela->setFocus(Qt::TabFocusReason);
    // From row 0, column 0, Right leads to column 1 and Down to row 1, which gives the cell (1, 1)
    // checked below.
    w.tabela->setCurrentIndex(w.tabela->model()->index(0, 0));
    QTest::keyClick(w.tabela, Qt::Key_Right);
    QTest::keyClick(w.tabela, Qt::Key_Down);
    EXPECT_EQ(w.tabela->currentIndex(), w.tabela->model()->index(1, 1));
    EXPECT_EQ(QApplication::focusWidget(), w.tabela);

    QTest::keyClick(w.tabela, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.lista);
    // The text box must also let Tab through instead of inserting a tab character, or it would
    // become the trap the table no longer is.
    QTest::keyClick(w.lista, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.tabela);
    QStringList path;
    // The limit of ten presses ends the loop if the focus goes round without reaching the button.
    // The classes passed on the way are collected to explain such a failure.
    for (int press = 0; press < 10 && QApplication::focusWidget() != w.drukuj; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        path << QApplication::focusWidget()->metaObject()->className();
    }
    EXPECT_EQ(QApplication::focusWidget(), w.drukuj) << path.join(", ").toStdString();
    EXPECT_EQ(path.first(), "QComboBox");  // "Kolumna linii „Dla”" comes next
}

// At a large desktop font the names show whole; the other columns give way first.
TEST(ListWindow, TheNameColumnShowsWholeNamesAndTheOthersGiveWay) {
    // The font is set before the window is built, so the widgets are created and measured with it.
    const accessiblecontrols::DesktopFont font(14);
    ClassFixture fx;
    Tlista_f& w = *fx.window;
    const QString name = QStringLiteral("Brzęczyszczykiewicz Grzegorz Wawrzyniec");
    // The long name stands in the middle column with a long remark after it, so the three columns
    // together need more room than the narrow window has.
    fx.typeList(QStringLiteral("Data urodzenia;Uczeń;Uwagi\n2015-03-14;%1;bardzo dobre wyniki w nauce i konkursach\n"
                               "2015-11-02;Anna Nowak;\n")
                    .arg(name));
    fx.chooseColumn(QStringLiteral("Uczeń"));
    // Too narrow for all three columns at this font, which forces a decision about which of them
    // shrink.
    w.resize(520, 640);
    // The resize and the new column widths are worked out in events, so these must run before
    // anything is measured.
    QCoreApplication::processEvents();
    const QAbstractItemView& cells = *w.tabela;  // QTableView hides its measure of a column
    const QFontMetrics metrics(w.tabela->font());
    const int nameWidth = w.tabela->columnWidth(1);
    EXPECT_GE(nameWidth, metrics.horizontalAdvance(name));
    // The column is exactly as wide as its content asks, so it takes no more from the others than
    // it needs.
    EXPECT_EQ(nameWidth, cells.sizeHintForColumn(1));
    // The others share what is left of the table, none wider than its content.
    EXPECT_LE(w.tabela->columnWidth(0) + nameWidth + w.tabela->columnWidth(2), w.tabela->viewport()->width());
    EXPECT_LE(w.tabela->columnWidth(0), cells.sizeHintForColumn(0));

    // Room enough: every column as wide as its content.
    w.resize(1400, 640);
    QCoreApplication::processEvents();
    // A column is as wide as the larger of its cells and its heading, because a short column such
    // as the dates may have a heading wider than its values.
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(w.tabela->columnWidth(column),
                  std::max(cells.sizeHintForColumn(column), w.tabela->horizontalHeader()->sectionSizeHint(column)))
            << column;
}

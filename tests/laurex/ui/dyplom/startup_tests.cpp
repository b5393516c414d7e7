/*
 * Checks what the editor does to its program folder and its own state while it starts, and what
 * its menu and help panel do right after. The folder is prepared first, then start() runs the
 * whole sequence against the current directory, and the test looks at the files, the scripted
 * platform's messages and the widgets. The sequence matters: an unfinished restore is completed,
 * the archiver's record is written before the history is opened, and the template and start values
 * follow. A step that fails reports one error and skips the later ones.
 */
#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/restorejournal.h"
#include "laurex/model/modul_hist/launchhistory.h"
#include "tests/laurex/ui/editorfixture.h"
#include "tests/support/shortstringbytes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Slots count from 1 and take 201 bytes, a length byte and 200 of text. Slot 52 therefore starts
// at 51 * 201 = 10251 and ends at 10452, the size of the record.
QByteArray slot(const QByteArray& record, int n) { return record.mid((n - 1) * 201, 201); }

QByteArray field(const QByteArray& text) { return shortStringBytes(text, 200); }

}  // namespace

TEST(StartUp, RewritesTheArchiverConfigurationByteForByte) {
    EditorFixture fx;
    // The old file is longer than the record, so the size check below also shows that no old tail
    // survives.
    fx.folder.write("archiwizator_config.dat", QByteArray(20000, 'x'));
    fx.start();
    const QByteArray record = fx.folder.read("archiwizator_config.dat");
    ASSERT_EQ(record.size(), 10452);
    const QByteArray base = QDir::currentPath().toUtf8();
    EXPECT_EQ(slot(record, 1), field(base + "\\"));
    EXPECT_EQ(slot(record, 2), field(base + "\\Admini\\*.*"));
    EXPECT_EQ(slot(record, 3), field(base + "\\Dyplomy\\*.*"));
    EXPECT_EQ(slot(record, 4), field(base + "\\Notatki\\*.*"));
    EXPECT_EQ(slot(record, 5), field(base + "\\Terminarz\\*.*"));
    EXPECT_EQ(slot(record, 6), field(base + "\\Wzory\\*.*"));
    // Slots 7 to 51 are unused and zeroed: they start at 6 * 201 = 1206 and take 45 * 201 = 9045
    // bytes.
    EXPECT_EQ(record.mid(1206, 9045), QByteArray(9045, '\0'));
    EXPECT_EQ(slot(record, 52), field(base));
}

TEST(StartUp, AFolderPathLongerThan200CharactersIsCutInEverySlot) {
    // The path has 1 + 198 + 3 = 202 characters. The cut at 200 keeps "/", the 198 letters and
    // "ó", which is the single byte F3 in Windows-1250. The subfolder endings fall wholly behind
    // the cut, so the slots compared all hold the same text.
    const QString longFolder = QStringLiteral("/") + QString(198, QLatin1Char('k')) + QStringLiteral("ółż");
    const QByteArray record = archiverconfig::buildRecord(longFolder);
    for (int n : {1, 2, 6, 52}) {
        EXPECT_EQ(static_cast<unsigned char>(record.at((n - 1) * 201)), 200u) << n;
        EXPECT_EQ(record.mid((n - 1) * 201 + 1, 200), QByteArray("/") + QByteArray(198, 'k') + "\xF3") << n;
    }
}

TEST(StartUp, ThePreviewShowsThePlaceholdersInTheStartFonts) {
    EditorFixture fx;
    TForm1& e = fx.start();
    fx.tick();
    struct Case {
        QLabel* label;
        QString text;
        QPoint at;
        int points;
    };
    // The labels show about a third of the stored sizes checked below: 16 points for 48, and 9 for
    // 26.
    for (const Case& c : {Case{e.Label4, "nagłówek", {80, 60}, 16}, Case{e.Label18, "Dla", {50, 100}, 9},
                          Case{e.Label8, "treść", {50, 120}, 9}}) {
        EXPECT_EQ(c.label->text(), c.text);
        EXPECT_EQ(c.label->pos(), c.at) << c.text.toStdString();
        EXPECT_EQ(c.label->font().family(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(c.label->font().pointSize(), c.points);
        EXPECT_EQ(c.label->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_FALSE(c.label->font().bold() || c.label->font().italic());
    }
    // The window is never shown, so isVisible() would be false for any label. isVisibleTo() asks
    // whether the line itself is hidden.
    for (QLabel* line : {e.Label9, e.Label10, e.Label11, e.Label12, e.Label13})
        EXPECT_FALSE(line->isVisibleTo(e.Panel1));
    EXPECT_EQ(e.Panel3->text(), "0001");
    EXPECT_EQ(e.diploma.header, (BlockStyle{{"Times New Roman", 48, 0, 0}, 80, 60}));
    EXPECT_EQ(e.diploma.body, (BlockStyle{{"Times New Roman", 26, 0, 0}, 50, 120}));
    EXPECT_EQ(e.diploma.recipient, (BlockStyle{{"Times New Roman", 26, 0, 0}, 50, 100}));
    // The font dialog starts from the header's face and size, but with colorvalue::windowText
    // where the header's block holds 0.
    EXPECT_EQ(e.FontDialog1, (FontChoice{"Times New Roman", 48, colorvalue::windowText, 0}));
    EXPECT_NE(e.templatePicture(), nullptr);
    EXPECT_TRUE(fx.platform.errors().isEmpty());
}

TEST(StartUp, AMissingFirstTemplateSkipsTheFontStartValues) {
    EditorFixture fx(0);
    TForm1& e = fx.start();
    ASSERT_EQ(fx.platform.errors().size(), 1);
    EXPECT_TRUE(fx.platform.errors()[0].contains("BDR_0001")) << fx.platform.errors()[0].toStdString();
    // These are the values from before the font step. The normal start would have put Times New
    // Roman with sizes 48, 26 and 26 here.
    EXPECT_EQ(e.diploma.header.font.name, QString());
    EXPECT_EQ(e.diploma.header.font.size, 18);
    EXPECT_EQ(e.diploma.body.font.size, 18);
    EXPECT_EQ(e.diploma.recipient.font.size, 0);
    EXPECT_EQ(e.mag->value(), 100);
    EXPECT_EQ(e.templatePicture(), nullptr);
}

TEST(StartUp, AFailingStepSkipsEverythingAfterIt) {
    // The templates do exist in this folder, so the null picture below comes from the skipped step
    // and not from a missing file. The full-size archiver record shows that it is written before
    // the history fails.
    EditorFixture fx(3, {"Wzory"});  // no Admini: the history cannot be created
    TForm1& e = fx.start();
    EXPECT_EQ(fx.platform.errors().size(), 1);
    EXPECT_EQ(e.templatePicture(), nullptr);
    EXPECT_EQ(e.marginesl->value(), 0);
    EXPECT_EQ(fx.folder.read("archiwizator_config.dat").size(), 10452);
}

TEST(StartUp, MenuStartsTheOutsidePrograms) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.Mojenotatki1->trigger();
    e.erminarz1->trigger();
    e.Archiwizacjanainnychnonikach1->trigger();
    EXPECT_EQ(fx.platform.startedPrograms,
              QStringList({"notes.exe", "terminy.exe \"Moje zadania\"", "archiwizator.exe"}));
}

TEST(StartUp, HelpPanelOpensOverTheEditorAndClosesLeavingTextsAlone) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.naglowek->setText("Dyplom");
    e.SpeedButton5->click();
    EXPECT_TRUE(e.Panel6->isVisibleTo(&e));
    EXPECT_EQ(e.Panel6->geometry(), QRect(3, 16, 734, 473));
    const QStringList lines = e.Memo1->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 32);
    EXPECT_EQ(lines[0], QStringLiteral("Kilka informacji na temat \" Jak przygotować dyplom\""));
    // The trailing space belongs to the text, so the help must not be trimmed on its way into the
    // field.
    EXPECT_TRUE(lines[25].endsWith(' '));
    EXPECT_TRUE(lines[31].startsWith(QStringLiteral("Więcej informacji znajdziesz na stronie ")));
    e.SpeedButton10->click();
    EXPECT_FALSE(e.Panel6->isVisibleTo(&e));
    EXPECT_EQ(e.naglowek->text(), "Dyplom");
}

TEST(StartUp, NothingIsReadOrWrittenThroughALinkOrAFifoInADataFilesPlace) {
    struct Case {
        const char* file;
        bool fifo;
    };
    for (const Case& c : {Case{"archiwizator_config.dat", false}, Case{"Admini/historia.dat", false},
                          Case{"Admini/historia.dat", true}}) {
        SCOPED_TRACE(std::string(c.file) + (c.fifo ? " FIFO" : " link"));
        EditorFixture fx;
        fx.folder.write("elsewhere.dat", "cudze");
        const QString planted = fx.folder.file(c.file);
        // Opening a FIFO that has no writer for reading would normally block, so the file's kind
        // has to be checked before it is opened.
        if (c.fifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(planted), 0666), 0);
        else
            ASSERT_TRUE(QFile::link(fx.folder.file("elsewhere.dat"), planted));
        TForm1& e = fx.start();
        ASSERT_EQ(fx.platform.errors().size(), 1);
        EXPECT_TRUE(fx.platform.errors()[0].contains(QStringLiteral("nie jest zwykły plik")))
            << fx.platform.errors()[0].toStdString();
        // Start-up is not the only moment that could write. The button is pressed with a yes at
        // hand, and only then are the files examined.
        fx.platform.answers.push_back(true);
        e.SpeedButton6->click();
        EXPECT_EQ(fx.folder.read("elsewhere.dat"), QByteArray("cudze"));
        const QFileInfo left(planted);
        EXPECT_TRUE(c.fifo ? left.exists() && !left.isFile() : left.isSymLink());
    }
}

TEST(StartUp, AFolderNameTheArchiverCannotBeGivenIsSaidOnceTheRecordIsWritten) {
    EditorFixture fx;
    const QString school = fx.folder.file(QStringLiteral("Школа"));
    for (const char* sub : {"Admini", "Dyplomy", "Notatki", "Terminarz", "Wzory"})
        QDir(school).mkpath(sub);
    ASSERT_TRUE(QFile::copy(fx.folder.file("Wzory/BDR_0001.wmf"), school + "/Wzory/BDR_0001.wmf"));
    // The editor takes the current directory as its program folder, so this must come before
    // start(). Windows-1250 has no Cyrillic letters, so the name cannot be stored in the record.
    ASSERT_TRUE(QDir::setCurrent(school));
    TForm1& e = fx.start();
    ASSERT_EQ(fx.platform.messages.size(), 1u);
    EXPECT_EQ(fx.platform.messages[0].kind, "inform");
    EXPECT_TRUE(fx.platform.messages[0].text.contains("spoza strony kodowej Windows-1250"))
        << fx.platform.messages[0].text.toStdString();
    EXPECT_EQ(QFile(school + "/archiwizator_config.dat").size(), 10452) << "the record is written as always";
    EXPECT_NE(e.templatePicture(), nullptr) << "the start-up goes on";
}

TEST(StartUp, ARestoreTheArchiverLeftUnfinishedIsFinishedFirst) {
    EditorFixture fx;
    fx.folder.write("Dyplomy/a.dyp", "old");
    fx.folder.write("Dyplomy/.archiwizator-Ab12Cd", "new");
    // The journal pairs the unpacked temporary file with the file it is to replace. The test
    // creates neither of the two archives named here, so finishing must work from that pair alone.
    restorejournal::write(QDir::currentPath(),
                          {"/media/usb/kopia.zip",
                           "/home/zabezpieczenie.zip",
                           {{fx.folder.file("Dyplomy/.archiwizator-Ab12Cd"), fx.folder.file("Dyplomy/a.dyp"), true}}});
    fx.start();
    ASSERT_EQ(fx.platform.messages.size(), 1u);
    EXPECT_TRUE(fx.platform.messages[0].text.contains("Dokończono")) << fx.platform.messages[0].text.toStdString();
    EXPECT_EQ(fx.folder.read("Dyplomy/a.dyp"), "new");
}

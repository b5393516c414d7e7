/*
 * Drives the note editor inside the whole running program and compares the bytes it leaves in the
 * Notatki folder. A typical test opens a topic from the list window, sets the text, leaves the
 * note and reads its file back. Questions and errors go to the scripted platform, so answers are
 * queued before the click that asks for them. Later tests plant a folder, link, FIFO or huge file
 * in the note's place and check that it is refused.
 */
#include "tests/notes/ui/notesfixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <deque>
#include <functional>

// Topics 000 and 001 are on disk with the counter at 2, so an added topic becomes 002. Both files
// go in before start(), which reads the table.
class EditorTest : public NotesTest {
protected:
    void SetUp() override {
        putNotes(QStringLiteral("id_tematow.dat"), counter(2));
        putNotes(QStringLiteral("nazwy_tematow.dat"), table({{QStringLiteral("000 Dom"), QStringLiteral("000")},
                                                             {QStringLiteral("001 Praca"), QStringLiteral("001")}}));
        start();
    }
    void type(const QString& text) { editor().Memo1->setPlainText(text); }
    void back() { editor().SpeedButton4->click(); }
};

TEST_F(EditorTest, StartsHiddenWithNoTopic) {
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(editor().windowTitle().isEmpty());
    EXPECT_TRUE(editor().notePath().isEmpty());
}

// Opening alone creates the file, and for the chosen topic only. notePath() keeps an upper-case,
// backslashed form while the file lands in the mixed-case folder.
TEST_F(EditorTest, OpeningATopicCreatesItsEmptyNoteAndShowsIt) {
    openRow(1);
    EXPECT_EQ(notes("001_notatki.dat"), QByteArray());
    EXPECT_TRUE(editor().isVisible());
    EXPECT_TRUE(editor().isEnabled());
    EXPECT_EQ(editor().windowTitle(), QStringLiteral("001 Praca"));
    EXPECT_EQ(editor().notePath(), QStringLiteral("\\NOTATKI\\001_notatki.dat"));
    EXPECT_TRUE(editor().Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(hasNotes(QStringLiteral("000_notatki.dat")));
}

// Anywhere in the list box, below the last topic too, as a user aims at it.
TEST_F(EditorTest, ADoubleClickOpensTheSelectedTopicLikeTheButton) {
    QListWidget& box = *list().listazadan;
    const QPoint onSecond = box.visualItemRect(box.item(1)).center();
    // Five row heights under the second row's middle lies on empty list area; the assertion makes
    // sure the point is still inside the list box.
    const QPoint belowTheLast = onSecond + QPoint(0, 5 * box.visualItemRect(box.item(1)).height());
    ASSERT_LT(belowTheLast.y(), box.viewport()->height());
    struct Case {
        const char* what;
        int selected;
        QPoint point;
        QString opened;
    };
    // The first press selects the row under it, so the first case opens 001 though 000 was
    // selected. On empty area the selection stays and decides.
    const Case cases[] = {
        {"on a topic", 0, onSecond, QStringLiteral("001 Praca")},
        {"below the last topic", 0, belowTheLast, QStringLiteral("000 Dom")},
        {"below the last topic, second selected", 1, belowTheLast, QStringLiteral("001 Praca")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.setCurrentRow(c.selected);
        // Through the window, so that Qt makes the double click of two presses itself.
        QTest::mouseDClick(list().windowHandle(), Qt::LeftButton, {}, box.viewport()->mapTo(&list(), c.point));
        EXPECT_TRUE(editor().isVisible());
        EXPECT_EQ(editor().windowTitle(), c.opened);
        back();
    }
}

// Nothing is typed: opening and leaving is enough to rewrite the file. In the mixed case CR LF
// counts as one break, the LF after it as a second and the lone CR as a third, so three CR LF are
// saved.
TEST_F(EditorTest, LineBreaksLoadInEveryFormAndSaveAsCrLf) {
    struct Case {
        const char* what;
        QByteArray file;
        QString shown;
        QByteArray saved;
    };
    const Case cases[] = {
        {"CR LF", "raz\r\ndwa", QStringLiteral("raz\ndwa"), "raz\r\ndwa"},
        {"lone LF", "raz\ndwa\n", QStringLiteral("raz\ndwa\n"), "raz\r\ndwa\r\n"},
        {"lone CR", "raz\rdwa\r\r", QStringLiteral("raz\ndwa\n\n"), "raz\r\ndwa\r\n\r\n"},
        {"mixed", "a\r\n\nb\rc", QStringLiteral("a\n\nb\nc"), "a\r\n\r\nb\r\nc"},
        {"Windows-1250", "\xa3\xf3\x9f\xea", QStringLiteral("Łóźę"), "\xa3\xf3\x9f\xea"},
        {"empty", "", QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putNotes(QStringLiteral("000_notatki.dat"), c.file);
        openRow(0);
        EXPECT_EQ(editor().Memo1->toPlainText(), c.shown);
        back();
        EXPECT_EQ(notes("000_notatki.dat"), c.saved);
        EXPECT_FALSE(editor().isVisible());
        EXPECT_FALSE(editor().isEnabled());
    }
}

TEST_F(EditorTest, TypedLinesAreSavedWithTheirFinalBreak) {
    openRow(0);
    type(QStringLiteral("Pierwsza linia\nDruga linia\n"));
    back();
    EXPECT_EQ(notes("000_notatki.dat"), QByteArray("Pierwsza linia\r\nDruga linia\r\n"));
    openRow(0);
    EXPECT_EQ(editor().Memo1->toPlainText(), QStringLiteral("Pierwsza linia\nDruga linia\n"));
}

// One editor serves both topics, so its text has to reach 000_notatki.dat before the second note
// replaces it.
TEST_F(EditorTest, OpeningAnotherTopicSavesTheShownNoteFirst) {
    openRow(0);
    type(QStringLiteral("o domu"));
    openRow(1);
    EXPECT_EQ(notes("000_notatki.dat"), QByteArray("o domu"));
    EXPECT_EQ(editor().windowTitle(), QStringLiteral("001 Praca"));
    EXPECT_TRUE(editor().Memo1->toPlainText().isEmpty());
}

TEST_F(EditorTest, EndingWithTheEditorOpenSavesTheNote) {
    openRow(1);
    type(QStringLiteral("niezapisane"));
    endWork();
    EXPECT_EQ(platform.exitCode, 0);
    EXPECT_EQ(notes("001_notatki.dat"), QByteArray("niezapisane"));
}

// Deleting takes the row off the list only; the editor still holds the path it opened and saves
// there.
TEST_F(EditorTest, ADeletedTopicKeepsItsNoteAndPowrotStillSavesIntoIt) {
    openRow(0);
    type(QStringLiteral("zostaje"));
    deleteRow(0);
    EXPECT_EQ(shownTopics(), QStringList{QStringLiteral("001 Praca")});
    back();
    EXPECT_EQ(notes("000_notatki.dat"), QByteArray("zostaje"));
}

// Windows-1250 has the Polish letters but neither the check mark nor the emoji. The emoji is two
// UTF-16 units in the QString, yet one '?' has to stand for it.
TEST_F(EditorTest, CharactersTheFileCannotHoldAreSavedOnlyAfterTheUserAgrees) {
    putNotes(QStringLiteral("000_notatki.dat"), "stare");
    openRow(0);
    type(QStringLiteral("Zażółć ✓ 😀"));

    platform.answers = {false, false};  // no '?' for them, and the note stays open
    back();
    const QStringList asked = platform.texts(QStringLiteral("ask"));
    // Refusing the '?' brings the second question, about dropping the changes; refusing that too
    // leaves file and window as they were.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("„?”")));
    EXPECT_EQ(asked.last(), dropChangesQuestion);
    EXPECT_EQ(notes("000_notatki.dat"), QByteArray("stare"));
    EXPECT_TRUE(editor().isVisible());

    platform.answers.push_back(true);
    back();
    EXPECT_EQ(notes("000_notatki.dat"), cp1250::encode(QStringLiteral("Zażółć ? ?")));
    EXPECT_FALSE(editor().isVisible());
}

// Each way out of a note that cannot be saved shows the error, then asks whether to
// go on without it, No by default: No keeps the note open with its text, Yes goes on.
TEST_F(EditorTest, ANoteThatCannotBeSavedStaysOpenUntilTheUserDropsIt) {
    const QString endQuestion = QStringLiteral("Notatka nie została zapisana. Zakończyć pracę bez jej zapisania?");
    // One way of leaving the note: firstAnswers feed the questions asked before the save is tried,
    // question is the last one asked, checkGoneOn tests that the program went on.
    struct Way {
        const char* what;
        std::deque<bool> firstAnswers;
        std::function<void()> leave;
        QString question;
        std::function<void()> checkGoneOn;
    };
    // Ending asks for confirmation before it saves, hence its leading yes. It has to stay last, as
    // it sets platform.exitCode, which nothing here clears and each way expects unset after the
    // first refusal.
    const Way ways[] = {
        {"Powrót", {}, [this] { back(); }, dropChangesQuestion, [this] { EXPECT_FALSE(editor().isVisible()); }},
        {"another topic",
         {},
         [this] { openRow(1); },
         dropChangesQuestion,
         [this] { EXPECT_EQ(editor().windowTitle(), QStringLiteral("001 Praca")); }},
        {"end of work",
         {true},
         [this] { list().SpeedButton1->click(); },
         endQuestion,
         [this] { EXPECT_EQ(platform.exitCode, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        platform.messages.clear();
        openRow(0);
        type(QStringLiteral("tekst"));
        // Opening has created the file, so it must go before a folder can take its name.
        QFile::remove(folder.file(QStringLiteral("Notatki/000_notatki.dat")));
        QDir(folder.path()).mkpath(QStringLiteral("Notatki/000_notatki.dat"));  // a folder in its way

        platform.answers = way.firstAnswers;
        platform.answers.push_back(false);
        way.leave();
        ASSERT_EQ(platform.errors().size(), 1);
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages.back().text, way.question);
        EXPECT_TRUE(platform.messages.back().defaultNo);
        EXPECT_TRUE(editor().isVisible());
        EXPECT_EQ(editor().windowTitle(), QStringLiteral("000 Dom"));
        EXPECT_EQ(editor().Memo1->toPlainText(), QStringLiteral("tekst"));
        EXPECT_FALSE(platform.exitCode.has_value());

        platform.answers = way.firstAnswers;
        platform.answers.push_back(true);
        way.leave();
        way.checkGoneOn();
        QDir(folder.file(QStringLiteral("Notatki/000_notatki.dat"))).removeRecursively();
        back();  // leaves whatever note the way left open
    }
}

// An add alone does not write the table, so finding 002 Nowy on disk proves the table was saved
// although the ending was called off. The answers are yes to ending and no to dropping the note.
TEST_F(EditorTest, EndingWritesTheTopicTableBeforeTheNoteThatCannotBeSaved) {
    addTopic(QStringLiteral("Nowy"));
    openRow(0);
    QFile::remove(folder.file(QStringLiteral("Notatki/000_notatki.dat")));
    QDir(folder.path()).mkpath(QStringLiteral("Notatki/000_notatki.dat"));
    platform.answers = {true, false};
    list().SpeedButton1->click();
    EXPECT_FALSE(platform.exitCode.has_value());
    EXPECT_EQ(notes("nazwy_tematow.dat"), table({{QStringLiteral("000 Dom"), QStringLiteral("000")},
                                                 {QStringLiteral("001 Praca"), QStringLiteral("001")},
                                                 {QStringLiteral("002 Nowy"), QStringLiteral("002")}}));
}

TEST_F(EditorTest, ANoteThatCannotBeReadIsReportedAndTheEditorStaysHidden) {
    QDir(folder.path()).mkpath(QStringLiteral("Notatki/001_notatki.dat"));
    openRow(1);
    EXPECT_EQ(platform.errors().size(), 1);
    EXPECT_FALSE(editor().isVisible());
}

// The id field holds a proper 000, so it is the entry text, ../x without a leading number, that is
// refused. A path built from ../ would land beside Notatki, so the program folder is checked for
// stray files.
TEST_F(EditorTest, AnEntryWithoutANumberOpensNoFile) {
    putNotes(QStringLiteral("nazwy_tematow.dat"), table({{QStringLiteral("../x"), QStringLiteral("000")}}));
    start();
    openRow(0);
    EXPECT_EQ(platform.texts(QStringLiteral("inform")).size(), 1);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

namespace {

// Sets the length without writing any content, so 4 GiB need not fill the disk. It returns void
// because ASSERT_TRUE requires it; a failure leaves this helper, not the calling test.
void sparseFile(const QString& path, qint64 size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

}  // namespace

// The first size, 4294967306 bytes, would be 10 if cut to 32 bits and pass for a tiny note. An
// ordinary open of a FIFO waits for a writer, and none comes here.
TEST_F(EditorTest, ANoteTheEditorCannotHoldSafelyIsRefusedAndLeftAsItIs) {
    folder.write("elsewhere.txt", "cudzy tekst");
    struct Case {
        const char* what;
        std::function<void(const QString& note)> plant;
        QString error;
    };
    const Case cases[] = {
        {"4 GiB and 10 bytes", [](const QString& note) { sparseFile(note, (qint64{4} << 30) + 10); },
         QStringLiteral("za duży")},
        {"3 MiB", [](const QString& note) { sparseFile(note, 3 << 20); }, QStringLiteral("za duży")},
        {"link", [this](const QString& note) { QFile::link(folder.file("elsewhere.txt"), note); },
         QStringLiteral("lecz dowiązanie symboliczne")},
        {"FIFO", [](const QString& note) { ::mkfifo(QFile::encodeName(note), 0666); }, QStringLiteral("FIFO")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString note = folder.file("Notatki/000_notatki.dat");
        QFile::remove(note);
        c.plant(note);
        const QFileInfo before(note);
        platform.messages.clear();
        openRow(0);
        ASSERT_EQ(platform.errors().size(), 1);
        EXPECT_TRUE(platform.errors()[0].contains(c.error)) << platform.errors()[0].toStdString();
        EXPECT_FALSE(editor().isVisible());
        EXPECT_FALSE(editor().Memo1->toPlainText().contains(QStringLiteral("cudzy")));
        endWork();
        EXPECT_EQ(QFileInfo(note).size(), before.size());
        EXPECT_EQ(QFileInfo(note).lastModified(), before.lastModified());
        EXPECT_EQ(folder.read("elsewhere.txt"), QByteArray("cudzy tekst"));
    }
}

// The wrap mode is chosen at each opening: a line of 300000 characters turns wrapping off, one of
// 5000 turns it on again in the same editor.
TEST_F(EditorTest, ANoteWithAVeryLongLineOpensUnwrappedAndSavesUnchanged) {
    const QByteArray longLine = "krótka\r\n" + QByteArray(300000, 'x');
    putNotes(QStringLiteral("000_notatki.dat"), longLine);
    openRow(0);
    EXPECT_EQ(editor().Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    back();
    EXPECT_EQ(notes("000_notatki.dat"), longLine);

    putNotes(QStringLiteral("000_notatki.dat"), "krótka\r\n" + QByteArray(5000, 'x'));
    openRow(0);
    EXPECT_EQ(editor().Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

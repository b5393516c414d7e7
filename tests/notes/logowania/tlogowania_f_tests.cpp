/*
 * Drives the note editor through the running program and compares what the window shows with the
 * bytes left in the notes folder. A test opens a topic by its row, which loads the note file into
 * Memo1, and may then change the text. The text goes back to the file when the editor is left by
 * its button, when another topic is opened, or when the program ends. Questions to the user take
 * their answers from a queue in platform, so the answers must be queued before the click that
 * asks.
 */
#include "notesfixture.h"

#include <QFile>

class EditorTest : public NotesTest {
protected:
    void SetUp() override {
        // The files are in place before start(), so the program begins with two topics. The
        // counter holds the next free number: 000 and 001 are taken, so it is 2.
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

TEST_F(EditorTest, OpeningATopicCreatesItsEmptyNoteAndShowsIt) {
    openRow(1);
    EXPECT_EQ(notes("001_notatki.dat"), QByteArray());
    EXPECT_TRUE(editor().isVisible());
    EXPECT_TRUE(editor().isEnabled());
    EXPECT_EQ(editor().windowTitle(), QStringLiteral("001 Praca"));
    // The path is spelled with backslashes and an upper-case folder, while on disk the note lies
    // in Notatki.
    EXPECT_EQ(editor().notePath(), QStringLiteral("\\NOTATKI\\001_notatki.dat"));
    EXPECT_TRUE(editor().Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(hasNotes(QStringLiteral("000_notatki.dat")));
}

TEST_F(EditorTest, ADoubleClickOpensTheTopicLikeTheButton) {
    list().listazadan->setCurrentRow(0);
    // Emitting the signal by hand moves no selection, so the row is made current first.
    emit list().listazadan->itemDoubleClicked(list().listazadan->item(0));
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().windowTitle(), QStringLiteral("000 Dom"));
}

TEST_F(EditorTest, LineBreaksLoadInEveryFormAndSaveAsCrLf) {
    struct Case {
        const char* what;
        QByteArray file;
        QString shown;
        QByteArray saved;
    };
    // CR LF, a lone LF and a lone CR each load as one break, and each is saved as CR LF. In
    // "mixed" the breaks are CR LF, LF and CR, so three breaks are shown and three pairs saved.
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
        // The round before ended with back(); an editor still open could save its old text over
        // the bytes put here.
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

TEST_F(EditorTest, OpeningAnotherTopicSavesTheShownNoteFirst) {
    openRow(0);
    type(QStringLiteral("o domu"));
    // There is no back() before this: the memo must be saved before it is refilled, or "o domu"
    // would be lost.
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

TEST_F(EditorTest, ADeletedTopicKeepsItsNoteAndPowrotStillSavesIntoIt) {
    openRow(0);
    type(QStringLiteral("zostaje"));
    // Row 0 now holds 001 Praca, so the open editor must keep its own path and not look it up by
    // row.
    deleteRow(0);
    EXPECT_EQ(shownTopics(), QStringList{QStringLiteral("001 Praca")});
    back();
    EXPECT_EQ(notes("000_notatki.dat"), QByteArray("zostaje"));
}

TEST_F(EditorTest, CharactersTheFileCannotHoldAreSavedOnlyAfterTheUserAgrees) {
    putNotes(QStringLiteral("000_notatki.dat"), "stare");
    openRow(0);
    type(QStringLiteral("Zażółć ✓ 😀"));

    // A refusal must leave both the old file and the open editor, so that the user can still
    // correct the text.
    platform.answers.push_back(false);
    back();
    EXPECT_EQ(platform.texts(QStringLiteral("ask")).size(), 1);
    EXPECT_TRUE(platform.texts(QStringLiteral("ask")).first().contains(QStringLiteral("„?”")));
    EXPECT_EQ(notes("000_notatki.dat"), QByteArray("stare"));
    EXPECT_TRUE(editor().isVisible());

    platform.answers.push_back(true);
    back();
    // The emoji takes two UTF-16 units in the QString but becomes a single question mark:
    // characters are replaced, not units.
    EXPECT_EQ(notes("000_notatki.dat"), cp1250::encode(QStringLiteral("Zażółć ? ?")));
    EXPECT_FALSE(editor().isVisible());
}

TEST_F(EditorTest, DecliningTheReplacementAtTheEndKeepsTheProgramRunning) {
    openRow(0);
    type(QStringLiteral("✓"));
    // The answers are used in order: yes to ending the program, then no to the replacement, which
    // calls the ending off.
    platform.answers = {true, false};
    list().SpeedButton1->click();
    EXPECT_FALSE(platform.exitCode.has_value());
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(notes("000_notatki.dat"), QByteArray());
}

TEST_F(EditorTest, ANoteThatCannotBeWrittenKeepsTheEditorOpen) {
    openRow(0);
    type(QStringLiteral("tekst"));
    // Opening the topic created the file, so it has to go before a folder can take its name and
    // make the write fail.
    QFile::remove(folder.file(QStringLiteral("Notatki/000_notatki.dat")));
    QDir(folder.path()).mkpath(QStringLiteral("Notatki/000_notatki.dat"));  // a folder in its way
    back();
    EXPECT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().Memo1->toPlainText(), QStringLiteral("tekst"));
}

TEST_F(EditorTest, ANoteThatCannotBeReadIsReportedAndTheEditorStaysHidden) {
    QDir(folder.path()).mkpath(QStringLiteral("Notatki/001_notatki.dat"));
    openRow(1);
    EXPECT_EQ(platform.errors().size(), 1);
    EXPECT_FALSE(editor().isVisible());
}

TEST_F(EditorTest, AnEntryWithoutANumberOpensNoFile) {
    putNotes(QStringLiteral("nazwy_tematow.dat"), table({{QStringLiteral("../x"), QStringLiteral("000")}}));
    start();
    openRow(0);
    EXPECT_EQ(platform.texts(QStringLiteral("inform")).size(), 1);
    EXPECT_FALSE(editor().isVisible());
    // A note named after "../x" could land one level above Notatki, so the program folder itself
    // is checked for stray files.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

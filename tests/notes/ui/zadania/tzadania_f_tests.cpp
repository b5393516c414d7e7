/*
 * Runs the notes program on a scripted desktop and checks the topic list window against the files
 * it keeps: the number counter, the fixed-size topic table and the lock beside it. The tests lay
 * out or damage these files, press the program's buttons and compare the bytes afterwards. An add
 * takes its number from the counter file and writes the next one back at once, while the table
 * waits in memory until a delete or the end of work. Arguments to start() are the user label and a
 * prefix for the file names.
 */
#include "tests/notes/model/zadania/lockfilebytes.h"
#include "tests/notes/ui/notesfixture.h"

#include "notes/ui/wyglad/linklabel.h"
#include "shared/model/core/clockformat.h"
#include "shared/ui/Wizyt/wizyt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <map>

// With no files present the start writes a zero counter and a table of zeros at its full length.
// The trailing space in the caption is where the user label would follow.
TEST_F(NotesTest, FirstStartCreatesTheTopicFilesInTheExistingNotesFolder) {
    start();
    EXPECT_EQ(notes("id_tematow.dat"), counter(0));
    EXPECT_EQ(notes("nazwy_tematow.dat"), QByteArray(tableSize, '\0'));
    EXPECT_EQ(list().listazadan->count(), 0);
    EXPECT_EQ(list().windowTitle(), QStringLiteral("Notatnik "));
    EXPECT_TRUE(list().isVisible());
    EXPECT_TRUE(platform.errors().isEmpty());
    // "NOTATKI" is the demo's "Notatki": no second folder appears.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("FONT"), QStringLiteral("Notatki")}));
}

TEST_F(NotesTest, TheUserLabelFollowsTheCaption) {
    start({QStringLiteral("Jan Kowalski")});
    EXPECT_EQ(list().windowTitle(), QStringLiteral("Notatnik Jan Kowalski"));
}

// The numbers run 000, 001, 002; after 001 is deleted the counter does not go back, so the next
// topic is 003 and the counter file holds 4. An empty name is accepted and gives the entry '002 '
// with its space. The delete closes the gap, so 002 moves to slot 1 of the table.
TEST_F(NotesTest, AddWritesTheCounterAtOnceAndTheTableOnlyOnDeleteAndAtTheEnd) {
    start();
    addTopic(QStringLiteral("Zakupy"));
    EXPECT_EQ(shownTopics(), QStringList{QStringLiteral("000 Zakupy")});
    EXPECT_EQ(notes("id_tematow.dat"), counter(1));
    EXPECT_EQ(notes("nazwy_tematow.dat"), QByteArray(tableSize, '\0'));
    EXPECT_EQ(platform.messages.front().caption, QStringLiteral("Definiowanie tematów"));
    EXPECT_EQ(platform.messages.front().text, QStringLiteral("Podaj temat"));

    addTopic(QStringLiteral("Wakacje nad morzem"));
    addTopic(QString());
    deleteRow(1);
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Usunąć temat z listy ?"));
    EXPECT_EQ(platform.messages.back().caption, QStringLiteral("Pytanie"));
    EXPECT_EQ(shownTopics(), (QStringList{QStringLiteral("000 Zakupy"), QStringLiteral("002 ")}));
    EXPECT_EQ(notes("nazwy_tematow.dat"), table({{QStringLiteral("000 Zakupy"), QStringLiteral("000")},
                                                 {QStringLiteral("002 "), QStringLiteral("002")}}));
    EXPECT_EQ(list().listazadan->currentRow(), 0);

    addTopic(QStringLiteral("Łódź"));
    EXPECT_EQ(notes("id_tematow.dat"), counter(4));
    endWork();
    EXPECT_EQ(platform.exitCode, 0);
    EXPECT_EQ(notes("nazwy_tematow.dat"), table({{QStringLiteral("000 Zakupy"), QStringLiteral("000")},
                                                 {QStringLiteral("002 "), QStringLiteral("002")},
                                                 {QStringLiteral("003 Łódź"), QStringLiteral("003")}}));
}

// The Polish letters are in Windows-1250, so the first name raises no question. A refusal must
// leave the counter at 1, or the number 001 would be used up by a topic that was not added.
TEST_F(NotesTest, ANameTheTableCannotHoldIsAddedWithQuestionMarksOnlyAfterTheUserAgrees) {
    start();
    addTopic(QStringLiteral("Zażółć gęślą jaźń"));
    EXPECT_TRUE(platform.texts(QStringLiteral("ask")).isEmpty());

    platform.answers.push_back(false);
    addTopic(QStringLiteral("Zadania ✓"));
    ASSERT_EQ(platform.texts(QStringLiteral("ask")).size(), 1);
    EXPECT_TRUE(platform.texts(QStringLiteral("ask")).first().contains(QStringLiteral("„?”")));
    EXPECT_EQ(shownTopics(), QStringList{QStringLiteral("000 Zażółć gęślą jaźń")});
    EXPECT_EQ(notes("id_tematow.dat"), counter(1));

    platform.answers.push_back(true);
    addTopic(QStringLiteral("Zadania ✓"));
    EXPECT_EQ(notes("id_tematow.dat"), counter(2));
    endWork();
    EXPECT_EQ(notes("nazwy_tematow.dat"), table({{QStringLiteral("000 Zażółć gęślą jaźń"), QStringLiteral("000")},
                                                 {QStringLiteral("001 Zadania ?"), QStringLiteral("001")}}));
}

// Numbers missing from the list stay missing: the new topic takes 007 from the counter, not the
// free 000 or 005. It goes to the end and the selection stays on the first row.
TEST_F(NotesTest, AStartReadsTheTableAndSelectsTheFirstTopic) {
    putNotes(QStringLiteral("id_tematow.dat"), counter(7));
    putNotes(QStringLiteral("nazwy_tematow.dat"), table({{QStringLiteral("004 Dom"), QStringLiteral("004")},
                                                         {QStringLiteral("006 Praca"), QStringLiteral("006")}}));
    start();
    EXPECT_EQ(shownTopics(), (QStringList{QStringLiteral("004 Dom"), QStringLiteral("006 Praca")}));
    EXPECT_EQ(list().listazadan->selectedItems().size(), 1);
    EXPECT_EQ(list().listazadan->currentRow(), 0);
    addTopic(QStringLiteral("Auto"));
    EXPECT_EQ(shownTopics().last(), QStringLiteral("007 Auto"));
    EXPECT_EQ(list().listazadan->currentRow(), 0);
}

TEST_F(NotesTest, AnsweringNoKeepsTheTopicAndACancelledQueryAddsNothing) {
    start();
    addTopic(QStringLiteral("Zostaje"));
    platform.answers.push_back(false);
    list().listazadan->setCurrentRow(0);
    list().SpeedButton3->click();
    // A nullopt is a cancelled query, unlike an empty string, which adds a topic without a name.
    platform.inputs.push_back(std::nullopt);
    list().SpeedButton2->click();
    EXPECT_EQ(shownTopics(), QStringList{QStringLiteral("000 Zostaje")});
    EXPECT_EQ(notes("id_tematow.dat"), counter(1));
    EXPECT_EQ(notes("nazwy_tematow.dat"), QByteArray(tableSize, '\0'));
}

TEST_F(NotesTest, DeleteWithAnEmptyListRewritesTheTableFromMemory) {
    start();
    // Planted after start(), so the program has not read it; the delete writes the empty list it
    // holds in memory over it.
    putNotes(QStringLiteral("nazwy_tematow.dat"), table({{QStringLiteral("099 Obcy"), QStringLiteral("099")}}));
    platform.answers.push_back(true);
    list().SpeedButton3->click();
    EXPECT_EQ(platform.texts(QStringLiteral("ask")), QStringList{QStringLiteral("Usunąć temat z listy ?")});
    EXPECT_EQ(notes("nazwy_tematow.dat"), QByteArray(tableSize, '\0'));
    EXPECT_EQ(list().listazadan->count(), 0);
}

// openRow() and deleteRow() would select a row first, so the buttons are clicked directly. Without
// a selection the open does nothing, and the delete removes no topic yet still writes the table,
// after which the first row is selected.
TEST_F(NotesTest, TopicsAddedToAnEmptyListAreNotSelected) {
    start();
    addTopic(QStringLiteral("Pierwszy"));
    addTopic(QStringLiteral("Drugi"));
    EXPECT_TRUE(list().listazadan->selectedItems().isEmpty());

    list().SpeedButton4->click();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_FALSE(hasNotes(QStringLiteral("000_notatki.dat")));

    platform.answers.push_back(true);
    list().SpeedButton3->click();
    EXPECT_EQ(shownTopics(), (QStringList{QStringLiteral("000 Pierwszy"), QStringLiteral("001 Drugi")}));
    EXPECT_EQ(notes("nazwy_tematow.dat"), table({{QStringLiteral("000 Pierwszy"), QStringLiteral("000")},
                                                 {QStringLiteral("001 Drugi"), QStringLiteral("001")}}));
    EXPECT_EQ(list().listazadan->currentRow(), 0);
    EXPECT_EQ(list().listazadan->selectedItems().size(), 1);
}

// A name is cut to 255 characters, so the list shows 4 + 255 = 259 with the number in front. A
// table slot is 201 bytes, one for the length and 200 for text, so once the delete has written and
// reread the table only '000 ' and 196 letters are left.
TEST_F(NotesTest, ALongNameIsShownWholeUntilTheTableIsReadAgain) {
    const QString name(255, QLatin1Char('x'));
    start();
    addTopic(name + QStringLiteral("nadmiar"));
    addTopic(QStringLiteral("Krótki"));
    const QString entry = QStringLiteral("000 ") + name;
    EXPECT_EQ(shownTopics().first(), entry);

    deleteRow(1);
    EXPECT_EQ(shownTopics(), QStringList{entry.left(200)});
    EXPECT_EQ(notes("nazwy_tematow.dat"), table({{entry.left(200), QStringLiteral("000")}}));
}

// Only row 1 is opened, so there is no note for 000. The lock takes the prefix too, which lets
// lists with different prefixes be open side by side.
TEST_F(NotesTest, TheFilePrefixGoesBeforeEveryNotesFileName) {
    start({QString(), QStringLiteral("abc")});
    addTopic(QStringLiteral("Jeden"));
    addTopic(QStringLiteral("Dwa"));
    openRow(1);
    EXPECT_EQ(notes("abcid_tematow.dat"), counter(2));
    EXPECT_EQ(notes("abcnazwy_tematow.dat"), QByteArray(tableSize, '\0'));
    EXPECT_EQ(notes("abc001_notatki.dat"), QByteArray());
    EXPECT_EQ(QDir(folder.file(QStringLiteral("Notatki"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("abc001_notatki.dat"), QStringLiteral("abcid_tematow.dat"),
                           QStringLiteral("abcnazwy_tematow.dat"), QStringLiteral("abcnazwy_tematow.dat.lock")}));
}

namespace {

// Every file of the folder with its bytes.
std::map<QString, QByteArray> snapshot(const QString& path) {
    std::map<QString, QByteArray> files;
    // Hidden files count too, and one that cannot be read is entered as '?', so a file that
    // appears or vanishes changes the result.
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(entry.filePath());
        files[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
    }
    return files;
}

}  // namespace

// ABC leads to the same files as abc, since names are matched without regard to case, so it must
// meet the same lock. The snapshots include the lock file, which a refused program may not rewrite
// either. Both programs run in one process, so the lock has to keep out a second holder there as
// well.
TEST_F(NotesTest, ASecondProgramOnTheSameTopicListEndsTouchingNothing) {
    start({QString(), QStringLiteral("abc")});
    addTopic(QStringLiteral("Fizyka"));
    const auto before = snapshot(folder.file(QStringLiteral("Notatki")));

    for (const QString& prefix : {QStringLiteral("abc"), QStringLiteral("ABC")}) {
        SCOPED_TRACE(prefix.toStdString());
        ScriptedPlatform second;
        EXPECT_EQ(NotesProgram::start(second, {QStringLiteral("Ala"), prefix}), nullptr);
        EXPECT_EQ(second.exitCode, 2);
        ASSERT_EQ(second.texts(QStringLiteral("inform")).size(), 1);
        EXPECT_TRUE(second.texts(QStringLiteral("inform")).first().contains(QStringLiteral("otwarta")));
        EXPECT_EQ(snapshot(folder.file(QStringLiteral("Notatki"))), before);
    }

    ScriptedPlatform otherList;
    const std::unique_ptr<NotesProgram> other = NotesProgram::start(otherList, {QString(), QStringLiteral("xyz")});
    EXPECT_NE(other, nullptr);
    EXPECT_TRUE(otherList.messages.empty());

    // The end of work gives the lock up although the program object still exists, so the list can
    // be opened again.
    endWork();
    EXPECT_FALSE(hasNotes(QStringLiteral("abcnazwy_tematow.dat.lock")));
    ScriptedPlatform afterTheEnd;
    EXPECT_NE(NotesProgram::start(afterTheEnd, {QString(), QStringLiteral("abc")}), nullptr);
}

// No running program holds such a lock, so it keeps nobody out.
TEST_F(NotesTest, ALockOfAProgramThatDiedOrCutShortIsTakenOver) {
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(gone.waitForStarted());
    // Read before the wait, as processId() is 0 once the process has finished; the wait then makes
    // sure that the process is gone.
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());

    // A lock file as a killed program leaves it: our own, with the dead program's number.
    const QString lockPath = folder.file(QStringLiteral("Notatki/nazwy_tematow.dat.lock"));
    QByteArray leftByTheDead = lockFileOfThisProcess(lockPath);
    leftByTheDead.replace(0, leftByTheDead.indexOf('\n'), QByteArray::number(deadPid));

    struct Case {
        const char* what;
        QByteArray contents;
    };
    const Case cases[] = {{"of a program that died", leftByTheDead}, {"empty", {}}, {"cut short", "12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ended here rather than in start(), or the running program's own lock would still be in
        // place when the file is planted.
        program.reset();
        putNotes(QStringLiteral("nazwy_tematow.dat.lock"), c.contents);
        start();
        ASSERT_NE(program, nullptr);
        EXPECT_TRUE(platform.messages.empty());
    }
}

// A slash, a backslash or two dots in a row are each enough to refuse, even x..y, which could not
// leave the folder. Notatki stays empty, so the check comes before the lock and the topic files
// are created.
TEST_F(NotesTest, APrefixThatLeadsOutOfTheNotesFolderIsRefusedBeforeAnythingIsTouched) {
    for (const QString& prefix : {QStringLiteral("../"), QStringLiteral("a/b"), QStringLiteral("..\\x"),
                                  QStringLiteral(".."), QStringLiteral("x..y")}) {
        SCOPED_TRACE(prefix.toStdString());
        ScriptedPlatform refused;
        EXPECT_EQ(NotesProgram::start(refused, {QStringLiteral("Jan"), prefix}), nullptr);
        EXPECT_EQ(refused.exitCode, 2);
        ASSERT_EQ(refused.errors().size(), 1);
        EXPECT_TRUE(refused.errors().first().contains(prefix));
        EXPECT_TRUE(refused.errors().first().contains(QStringLiteral("niedozwolony")));
    }
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("Notatki"))).isEmpty());
    EXPECT_TRUE(QDir(folder.path() + QStringLiteral("/..")).exists());
}

// The table has 501 slots: 201 * 501 = 100701, where the ids begin, and 100701 + 11 * 501 =
// 106212, the file size. A 502nd topic has no room, so the add stops with a notice and the counter
// stays at 501.
TEST_F(NotesTest, AFullTableRefusesTheAddBeforeAskingForAName) {
    std::vector<std::pair<QString, QString>> rows;
    for (int i = 0; i < 501; ++i)
        rows.emplace_back(QStringLiteral("%1 temat").arg(i, 3, 10, QLatin1Char('0')),
                          QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    putNotes(QStringLiteral("id_tematow.dat"), counter(501));
    putNotes(QStringLiteral("nazwy_tematow.dat"), table(rows));
    start();
    ASSERT_EQ(list().listazadan->count(), 501);
    list().SpeedButton2->click();  // no name queued: the query must not open
    EXPECT_EQ(platform.texts(QStringLiteral("inform")).size(), 1);
    EXPECT_TRUE(platform.texts(QStringLiteral("inform")).first().contains(QStringLiteral("pełna")));
    EXPECT_EQ(list().listazadan->count(), 501);
    EXPECT_EQ(notes("id_tematow.dat"), counter(501));
    endWork();
    EXPECT_EQ(notes("nazwy_tematow.dat"), table(rows));
}

// Three digits are the least width, not the most. Cut to three, 1000 would read 100, and both
// topics would share 100_notatki.dat; the loop writes both notes to show they stay apart.
TEST_F(NotesTest, NumbersFromAThousandOnKeepAllTheirDigits) {
    putNotes(QStringLiteral("id_tematow.dat"), counter(1000));
    putNotes(QStringLiteral("nazwy_tematow.dat"), table({{QStringLiteral("100 Sto"), QStringLiteral("100")}}));
    start();
    addTopic(QStringLiteral("Tysiąc"));
    EXPECT_EQ(shownTopics(), (QStringList{QStringLiteral("100 Sto"), QStringLiteral("1000 Tysiąc")}));
    EXPECT_EQ(notes("id_tematow.dat"), counter(1001));

    for (const auto& [row, text] : {std::pair{0, QStringLiteral("setka")}, std::pair{1, QStringLiteral("tysiąc")}}) {
        openRow(row);
        editor().Memo1->setPlainText(text);
        editor().SpeedButton4->click();
    }
    EXPECT_EQ(notes("100_notatki.dat"), QByteArray("setka"));
    EXPECT_EQ(notes("1000_notatki.dat"), cp1250::encode(QStringLiteral("tysiąc")));
    endWork();
    EXPECT_EQ(notes("nazwy_tematow.dat"), table({{QStringLiteral("100 Sto"), QStringLiteral("100")},
                                                 {QStringLiteral("1000 Tysiąc"), QStringLiteral("1000")}}));
}

// The counter is a 32-bit signed number, so after 2147483647 there is no next one; the short file
// has 3 of its 4 bytes. Each file is planted while the program runs, as an add reads the counter
// afresh. A failed add leaves both list and file as they were.
TEST_F(NotesTest, ACounterNoTopicCanFollowIsReportedAndAddsNothing) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"negative", counter(-1)}, {"at the largest value", counter(2147483647)}, {"short file", QByteArray(3, '\0')}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.messages.clear();
        putNotes(QStringLiteral("id_tematow.dat"), c.bytes);
        addTopic(QStringLiteral("Nowy"));
        EXPECT_EQ(platform.errors().size(), 1);
        EXPECT_EQ(list().listazadan->count(), 0);
        EXPECT_EQ(notes("id_tematow.dat"), c.bytes);
    }
}

// The program still starts, with an error and an empty list, but from then on adds are refused and
// the end leaves the file alone. Writing the empty list would wipe out the topics in the
// unreadable table.
TEST_F(NotesTest, ATableThatCannotBeReadIsNeverOverwritten) {
    struct Case {
        const char* what;
        QStringList folders;
        QByteArray table;
    };
    // The short table is one well-formed entry, length byte 7 and the 7 characters of 000 Dom, in
    // 8 bytes instead of 106212. The literal is split because \x07 would otherwise take the digits
    // after it into the escape.
    const Case cases[] = {{"no notes folder", {QStringLiteral("FONT")}, {}},
                          {"short table",
                           {QStringLiteral("Notatki")},
                           QByteArray("\x07"
                                      "000 Dom",
                                      8)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder own(c.folders);
        ScriptedPlatform desk;
        if (!c.table.isEmpty())
            own.write(QStringLiteral("Notatki/nazwy_tematow.dat"), c.table);
        const auto started = NotesProgram::start(desk, {});
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(desk.errors().size(), 1);
        EXPECT_EQ(started->zadania_f().listazadan->count(), 0);
        EXPECT_TRUE(started->zadania_f().isVisible());

        started->zadania_f().SpeedButton2->click();  // refused with a notice, no name asked
        desk.answers.push_back(true);
        started->zadania_f().SpeedButton1->click();
        EXPECT_EQ(desk.texts(QStringLiteral("inform")).size(), 1);
        EXPECT_EQ(desk.exitCode, 0);
        if (!c.table.isEmpty())
            EXPECT_EQ(own.read(QStringLiteral("Notatki/nazwy_tematow.dat")), c.table);
        else
            EXPECT_FALSE(QFileInfo::exists(own.file(QStringLiteral("Notatki"))));
    }
}

// Slots 0 and 2 are in use, so two topics are counted. If the hole stayed, adding at position 2
// would land on 002 C; closed up at the start, C moves to slot 1 and D takes slot 2.
TEST_F(NotesTest, AGapInTheTableFileClosesUpSoAnAddNeverOverwritesATopic) {
    QByteArray gapped = table({{QStringLiteral("000 A"), QStringLiteral("000")},
                               {QStringLiteral("001 B"), QStringLiteral("001")},
                               {QStringLiteral("002 C"), QStringLiteral("002")}});
    gapped[201] = '\0';  // slot 1 emptied by hand, its bytes left behind
    putNotes(QStringLiteral("id_tematow.dat"), counter(3));
    putNotes(QStringLiteral("nazwy_tematow.dat"), gapped);
    start();
    addTopic(QStringLiteral("D"));
    endWork();
    EXPECT_EQ(notes("nazwy_tematow.dat"), table({{QStringLiteral("000 A"), QStringLiteral("000")},
                                                 {QStringLiteral("002 C"), QStringLiteral("002")},
                                                 {QStringLiteral("003 D"), QStringLiteral("003")}}));
}

// table() is zero outside the length bytes and texts, so the comparison fails on any byte left
// from an older text. 002 C moves from offset 402 to 201 and its id from 100723 to 100712.
TEST_F(NotesTest, ClosingAGapLeavesNoOlderBytesBehindTheMovedEntries) {
    // Every field holds a shorter text over an older, longer one, as other tools leave them.
    const auto field = [](QByteArray& bytes, int offset, const QByteArray& older, const QByteArray& text) {
        bytes.replace(offset + 1, older.size(), older);
        bytes[offset] = static_cast<char>(text.size());
        bytes.replace(offset + 1, text.size(), text);
    };
    QByteArray worn(tableSize, '\0');
    const char* const entries[][2] = {{"000 Aleksandra", "000 A"},
                                      {"001 Bardzo dlugi temat", ""},  // the gap
                                      {"002 Cukiernia i piekarnia", "002 C"},
                                      {"003 Dom i ogrod", "003 D"}};
    for (int slot = 0; slot < 4; ++slot) {
        field(worn, 201 * slot, entries[slot][0], entries[slot][1]);
        // The older ids are ten digits padded with 9, such as 9999999990 for slot 0, which fill
        // the field behind its length byte.
        field(worn, 100701 + 11 * slot, QByteArray::number(slot).rightJustified(10, '9'),
              slot == 1 ? QByteArray() : QByteArray::number(slot).rightJustified(3, '0'));
    }
    // Leftovers beyond the last topic, in a slot that holds no entry to move, have to be cleared
    // as well.
    field(worn, 201 * 9, "009 Stary temat", "");
    putNotes(QStringLiteral("id_tematow.dat"), counter(4));
    putNotes(QStringLiteral("nazwy_tematow.dat"), worn);
    start();
    EXPECT_EQ(shownTopics(), (QStringList{QStringLiteral("000 A"), QStringLiteral("002 C"), QStringLiteral("003 D")}));
    endWork();
    EXPECT_EQ(notes("nazwy_tematow.dat"), table({{QStringLiteral("000 A"), QStringLiteral("000")},
                                                 {QStringLiteral("002 C"), QStringLiteral("002")},
                                                 {QStringLiteral("003 D"), QStringLiteral("003")}}));
}

// close() returns false when the window refuses to close, so the title-bar button goes through the
// same question as the list's own end button. A No writes no table; a Yes writes it and ends with
// code 0.
TEST_F(NotesTest, EndingAsksFirstAndNoKeepsTheWindow) {
    start();
    addTopic(QStringLiteral("Temat"));
    platform.answers.push_back(false);
    EXPECT_FALSE(list().close());  // the title-bar close button
    EXPECT_EQ(platform.texts(QStringLiteral("ask")), QStringList{QStringLiteral("Koniec pracy ?")});
    EXPECT_TRUE(list().isVisible());
    EXPECT_FALSE(platform.exitCode.has_value());
    EXPECT_EQ(notes("nazwy_tematow.dat"), QByteArray(tableSize, '\0'));

    platform.answers.push_back(true);
    list().close();
    EXPECT_EQ(platform.exitCode, 0);
    EXPECT_NEAR(list().windowOpacity(), 10 / 255.0, 0.01);
    EXPECT_EQ(notes("nazwy_tematow.dat"), table({{QStringLiteral("000 Temat"), QStringLiteral("000")}}));
}

TEST_F(NotesTest, SchedulerHelpPanelAndClock) {
    start();
    list().SpeedButton5->click();
    EXPECT_EQ(platform.startedPrograms, QStringList{QStringLiteral("terminy.exe \"Moje zadania\"")});

    list().SpeedButton6->click();
    EXPECT_TRUE(list().Panel1->isVisible());
    EXPECT_EQ(list().Panel1->geometry(), list().listazadan->geometry());
    const QStringList help = list().Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(help.size(), 14);
    EXPECT_EQ(help[2], QStringLiteral("1. Dołączenie nowego tematu."));
    EXPECT_EQ(help[13], QStringLiteral("Ułatwi Ci zarządzanie własnym czasem."));
    EXPECT_FALSE(list().Memo1->isEnabled());
    list().SpeedButton7->click();
    EXPECT_FALSE(list().Panel1->isVisible());

    EXPECT_EQ(list().Label1->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(list().Timer1->interval(), 1000);
    // Called directly, so the test need not wait a second for the timer; the time comes from the
    // scripted clock.
    list().Timer1Timer();
    EXPECT_EQ(list().Label1->text(), clockformat::longTime(platform.clock.time()));
}

// The second click finds the box already open and must show the same one. Counting visible Tform3
// windows in the whole application would reveal a second copy.
TEST_F(NotesTest, TheCopyrightLabelOpensTheOneAboutBox) {
    start();
    EXPECT_FALSE(program->form3().isVisible());
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(list().Label2, Qt::LeftButton);
        EXPECT_TRUE(program->form3().isVisible());
        EXPECT_TRUE(program->form3().isEnabled());
    }
    int aboutBoxes = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        aboutBoxes += qobject_cast<Tform3*>(window) != nullptr && window->isVisible();
    EXPECT_EQ(aboutBoxes, 1);
}

// The start reads the table and the add reads the counter, so both steps are needed to reach
// either file. A plain open of a FIFO would wait for a writer that never comes.
TEST_F(NotesTest, ATopicFileThatIsNotAPlainFileIsReportedWithoutWaitingAndLeftAlone) {
    folder.write("elsewhere.dat", "cudze");
    for (const char* name : {"id_tematow.dat", "nazwy_tematow.dat"}) {
        SCOPED_TRACE(name);
        const QString planted = folder.file(QStringLiteral("Notatki/") + name);
        QFile::remove(planted);
        ASSERT_EQ(::mkfifo(QFile::encodeName(planted), 0666), 0);
        platform.messages.clear();
        start();
        addTopic(QStringLiteral("nowy"));
        ASSERT_FALSE(platform.errors().isEmpty());
        EXPECT_TRUE(platform.errors()[0].contains(QStringLiteral("FIFO"))) << platform.errors()[0].toStdString();
        endWork();
        EXPECT_FALSE(QFileInfo(planted).isFile());
        QFile::remove(planted);
        ASSERT_TRUE(QFile::link(folder.file("elsewhere.dat"), planted));
        platform.messages.clear();
        start();
        addTopic(QStringLiteral("nowy"));
        endWork();
        ASSERT_FALSE(platform.errors().isEmpty());
        EXPECT_EQ(folder.read("elsewhere.dat"), QByteArray("cudze"));
        // Saving through a new file renamed into place would turn the link into a plain file and
        // leave the target alone, so both are checked.
        EXPECT_TRUE(QFileInfo(planted).isSymLink());
        QFile::remove(planted);
    }
}

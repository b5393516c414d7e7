/*
 * Drives the font button of the list window with scripted dialog answers and follows the choice to
 * where it ends up. A confirmed choice goes into the settings and into a 76-byte record in the
 * FONT folder. That record supplies the next dialog's starting font and the look of the editor
 * when a topic is next opened. The tests compare the raw bytes, the recorded dialog starts and the
 * memo's font, and also cover cancelled, damaged and failing cases.
 */
#include "tests/notes/ui/notesfixture.h"

#include "notes/ui/czcionki/tfont_f.h"

#include <QFile>

class FontTest : public NotesTest {
protected:
    void SetUp() override { start(); }

    // Queues the dialog's answer before the click that opens it; nullopt stands for a cancelled
    // dialog.
    void choose(const std::optional<FontChoice>& answer) {
        platform.fonts.push_back(answer);
        list().SpeedButton9->click();
    }
    QByteArray fontFile() const { return folder.read(QStringLiteral("FONT/font_velmar.dat")); }
    bool hasFontFile() const { return QFile::exists(folder.file(QStringLiteral("FONT/font_velmar.dat"))); }

    // Builds the expected record: colour at 0, name length at 4, name from 5, size at 68, style at
    // 72, numbers little-endian and the rest zero. The replace swaps equal lengths, so the record
    // stays 76 bytes long.
    static QByteArray record(std::uint32_t color, const QByteArray& name, std::int32_t size, std::uint8_t style) {
        QByteArray bytes(76, '\0');
        qToLittleEndian(color, bytes.data());
        bytes[4] = static_cast<char>(name.size());
        bytes.replace(5, name.size(), name);
        qToLittleEndian(size, bytes.data() + 68);
        bytes[72] = static_cast<char>(style);
        return bytes;
    }
};

TEST_F(FontTest, AChosenFontIsStoredAsItsSeventySixByteRecord) {
    choose(FontChoice{QStringLiteral("Arial"), 12, 0x0000FF, FontChoice::Bold | FontChoice::Italic});
    const QByteArray bytes = fontFile();
    ASSERT_EQ(bytes.size(), 76);
    EXPECT_EQ(bytes.left(4), QByteArray("\xFF\x00\x00\x00", 4));
    // The literal is split because "\x05A" would be read as the single escape 0x5A, swallowing the
    // first letter of the name.
    EXPECT_EQ(bytes.mid(4, 6), QByteArray("\x05"
                                          "Arial"));
    EXPECT_EQ(bytes.mid(68, 4), QByteArray("\x0C\x00\x00\x00", 4));
    EXPECT_EQ(bytes.at(72), '\x03');
    EXPECT_EQ(bytes, record(0xFF, "Arial", 12, 3));
}

TEST_F(FontTest, TheDialogStartsInWindowTextTahomaAndKeepsTheLastChoice) {
    const FontChoice first{QStringLiteral("Tahoma"), 8, 0xFF000008u, 0};
    choose(first);  // confirmed without touching anything
    ASSERT_EQ(platform.fontDialogStarts.size(), 1u);
    EXPECT_EQ(platform.fontDialogStarts[0], first);
    EXPECT_EQ(fontFile(), record(0xFF000008u, "Tahoma", 8, 0));

    const FontChoice second{QStringLiteral("Courier New"), 14, 0x008000, FontChoice::Underline};
    choose(second);
    // With the file gone, the third dialog can get its starting font only from the settings in
    // memory.
    QFile::remove(folder.file(QStringLiteral("FONT/font_velmar.dat")));
    choose(std::nullopt);
    EXPECT_EQ(platform.fontDialogStarts[2], second);
}

TEST_F(FontTest, CancellingWritesNothing) {
    choose(std::nullopt);
    EXPECT_FALSE(hasFontFile());
    folder.write(QStringLiteral("FONT/font_velmar.dat"), record(0x123456, "Verdana", 9, 4));
    // This time a record exists: the dialog must start from it, and cancelling must leave its
    // bytes as they were.
    choose(std::nullopt);
    EXPECT_EQ(fontFile(), record(0x123456, "Verdana", 9, 4));
    EXPECT_EQ(platform.fontDialogStarts[1], (FontChoice{QStringLiteral("Verdana"), 9, 0x123456, 4}));
}

TEST_F(FontTest, ALongFaceNameIsStoredAndComesBackCutToSixty) {
    // The name has 9 + 70 = 79 characters; 60 are kept, so the length byte is 0x3C.
    const QString longName = QStringLiteral("Czcionka ") + QString(70, QLatin1Char('z'));
    choose(FontChoice{longName, 10, 0, 0});
    EXPECT_EQ(fontFile().at(4), '\x3C');
    EXPECT_EQ(fontFile().mid(5, 60), longName.left(60).toLatin1());
    choose(std::nullopt);
    EXPECT_EQ(platform.fontDialogStarts[1].name, longName.left(60));
}

TEST_F(FontTest, TheGapBytesOfAStoredRecordAreKept) {
    QByteArray stored = record(0, "Arial", 10, 0);
    // Bytes 66 and 75 lie outside the fields: one between name and size, the other after the
    // style. Saving must carry them over from the stored record.
    stored[66] = 'x';
    stored[75] = 'y';
    folder.write(QStringLiteral("FONT/font_velmar.dat"), stored);
    choose(FontChoice{QStringLiteral("Arial"), 11, 0, 0});
    EXPECT_EQ(fontFile().at(66), 'x');
    EXPECT_EQ(fontFile().at(75), 'y');
    EXPECT_EQ(fontFile().mid(68, 4), QByteArray("\x0B\x00\x00\x00", 4));
}

TEST_F(FontTest, AShortFontFileIsAReadErrorEverywhereItIsRead) {
    // One byte short of a full record. Both the font button and opening a topic read the file, so
    // each adds one error and neither rewrites it.
    folder.write(QStringLiteral("FONT/font_velmar.dat"), QByteArray(75, '\0'));
    list().SpeedButton9->click();  // stops before the dialog
    EXPECT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.fontDialogStarts.empty());

    addTopic(QStringLiteral("Temat"));
    openRow(0);
    EXPECT_EQ(platform.errors().size(), 2);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(fontFile(), QByteArray(75, '\0'));
}

TEST_F(FontTest, WithoutTheFontFolderAChoiceFailsAndTheSettingsStay) {
    ProgramFolder bare({QStringLiteral("Notatki")});
    ScriptedPlatform desk;
    auto started = NotesProgram::start(desk, {});
    desk.fonts.push_back(FontChoice{QStringLiteral("Arial"), 12, 0, 1});
    started->zadania_f().SpeedButton9->click();
    EXPECT_EQ(desk.errors().size(), 1);
    // The settings must still be the default, not Arial, since the choice could not be written.
    EXPECT_EQ(started->fontSettings().font(), FontChoice{});
}

TEST_F(FontTest, TheEditorTakesTheFontAtEachOpening) {
    addTopic(QStringLiteral("Temat"));
    openRow(0);
    QPlainTextEdit& memo = *editor().Memo1;
    // No font file: black, the designed face, the default size.
    const QString designedFace = memo.font().family();
    EXPECT_EQ(memo.palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_FALSE(memo.font().bold());

    // The editor is open during this choice and keeps its face; the new font arrives with the next
    // opening.
    choose(FontChoice{QStringLiteral("Courier New"), 15, 0x0000FF, FontChoice::Bold | FontChoice::StrikeOut});
    EXPECT_EQ(memo.font().family(), designedFace);
    editor().SpeedButton4->click();

    openRow(0);
    EXPECT_EQ(memo.font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(memo.font().pointSize(), 15);
    EXPECT_TRUE(memo.font().bold());
    EXPECT_TRUE(memo.font().strikeOut());
    EXPECT_FALSE(memo.font().italic());
    // The lowest byte of the stored colour is red, so 0x0000FF becomes (255, 0, 0).
    EXPECT_EQ(memo.palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(FontTest, AnEmptyFaceKeepsTheEditorsFaceAndAHugeSizeIsBounded) {
    addTopic(QStringLiteral("Temat"));
    openRow(0);
    QPlainTextEdit& memo = *editor().Memo1;
    const QString face = memo.font().family();
    // The size is the largest a signed 32-bit field can hold. It must be brought down to 500
    // points or less, while the empty name leaves the face alone.
    folder.write(QStringLiteral("FONT/font_velmar.dat"), record(0, "", 2147483647, 0));
    openRow(0);
    EXPECT_EQ(memo.font().family(), face);
    EXPECT_LE(memo.font().pointSize(), 500);
    EXPECT_GT(memo.font().pointSize(), 0);
}

/*
 * Checks how the editor saves a diploma to a fixed record of 1064 bytes and reads it back. Most
 * tests queue a file name or an answer in the fixture's platform, call the menu handler, then look
 * at the bytes on disk, the editor's fields or the messages shown. Expected files are built by
 * HandRecord, so a mistake shared by the program's reader and writer still shows up. The record
 * lives as long as the editor's run, which is why bytes of an earlier save or read can turn up in
 * a later file.
 */
#include "laurex/model/dyplom/diplomarecord.h"
#include "tests/laurex/ui/editorfixture.h"
#include "tests/support/designfiles.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>

namespace {

// A diploma file record put together byte by byte at the offsets of the format,
// independently of the program's own writer.
struct HandRecord {
    // The size is the sum of the parts: two style blocks of 124 bytes, the template number in 4, a
    // third block of 124, then texts of 31, 51 and six times 101 bytes. That makes 248 + 4 + 124 +
    // 688 = 1064.
    QByteArray bytes = QByteArray(1064, '\0');

    // Overwrites the whole record, so it has to come before the calls that set single fields.
    HandRecord& fill(char byte) {
        bytes.fill(byte);
        return *this;
    }
    // Stores the low byte first. The wide parameter takes negative positions as well as colours
    // above the signed range: -20 becomes EC FF FF FF and 0xFF000008 becomes 08 00 00 FF.
    HandRecord& int32(int offset, std::int64_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
        return *this;
    }
    HandRecord& byte(int offset, int value) {
        bytes[offset] = static_cast<char>(value);
        return *this;
    }
    // A length byte, then the characters; the bytes after them stay as they are.
    HandRecord& text(int offset, const QByteArray& cp1250) {
        bytes[offset] = static_cast<char>(cp1250.size());
        // Replaces as many bytes as it inserts, so the record keeps its length and later offsets
        // stay right. The caller must pass a text that fits its field, since nothing here stops it
        // from running into the next one.
        bytes.replace(offset + 1, cp1250.size(), cp1250);
        return *this;
    }
};

QString inDyplomy(const EditorFixture& fx, const QString& name) { return fx.folder.file("Dyplomy/" + name); }

// The name has to be queued before the handler runs, because the handler asks for it while it is
// working. Answers to questions that may come up on the way must be queued before this call too.
void save(EditorFixture& fx, const QString& path) {
    fx.platform.saveNames.push_back(path);
    fx.editor->Zapiszdyplom1Click();
}

// Reading works the same way, but takes its name from the separate queue for open dialogs.
void read(EditorFixture& fx, const QString& path) {
    fx.platform.openNames.push_back(path);
    fx.editor->Czytajdyplom1Click();
}

// Encodes a small one-coloured picture in memory. Its 21 by 30 pixels set it apart from the 210 by
// 297 raster used as a catalogue template, so a test can tell by size which of them was loaded.
QByteArray jpeg(const QColor& colour) {
    QImage image(21, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// What reading may change, to show that a failed read changed none of it.
struct EditorSnapshot {
    DiplomaState state;
    DiplomaTexts texts;
    // Taken from the margin fields themselves, not from the state, because the two can differ
    // until a tick has passed.
    std::array<std::int32_t, 6> margins;
    std::array<FontChoice, 3> dialogs;
    QFont headerLabelFont;
    // Kept as an address and not owned. Comparing it tells whether the same picture object is
    // still shown, not whether two pictures look alike.
    const Picture* picture;

    explicit EditorSnapshot(const TForm1& e)
        : state(e.diploma),
          texts(e.currentDiploma().texts), margins{e.marginesl->value(), e.marginesg->value(), e.ml->value(),
                                                   e.mg->value(),        e.mal->value(),       e.mag->value()},
          dialogs{e.FontDialog1, e.FontDialog2, e.FontDialog3}, headerLabelFont(e.Label4->font()),
          picture(e.templatePicture()) {}

    bool operator==(const EditorSnapshot&) const = default;
};

// An editor with every field set away from its start value.
void typeADiploma(EditorFixture& fx) {
    TForm1& e = *fx.editor;
    e.naglowek->setText(QStringLiteral("Dyplom uznania"));
    e.dla->setText(QStringLiteral("Jan Kowalski"));
    e.Edit1->setText(QStringLiteral("za wzorową naukę"));
    e.Edit6->setText(QStringLiteral("Dyrektor"));
    e.marginesl->setValue(80);
    e.marginesg->setValue(60);
    e.ml->setValue(-20);
    e.mg->setValue(120);
    e.mal->setValue(50);
    e.mag->setValue(100);
    // The tick runs before the blocks are assigned, and the blocks repeat the positions just typed
    // into the margin fields. State and fields therefore agree, and a later tick does not alter
    // what a test has prepared.
    fx.tick();
    e.diploma.header =
        BlockStyle{{"Times New Roman", 48, 0x000080FF, FontChoice::Bold | FontChoice::Underline}, 80, 60};
    e.diploma.body = BlockStyle{{"Arial", 26, 0xFF000008, FontChoice::Italic}, -20, 120};
    e.diploma.recipient = BlockStyle{{"Courier New", 20, 0x00FF0000, 0}, 50, 100};
    // Sets the number alone; the picture shown stays the one loaded at the start.
    e.diploma.templateNumber = 7;
}

}  // namespace

TEST(DiplomaFile, SavingWritesTheRecordAtItsOffsets) {
    EditorFixture fx;
    fx.start();
    typeADiploma(fx);
    save(fx, inDyplomy(fx, "a.dyp"));

    // Starts from zeros, so the comparison also demands zeros in the gaps between fields, such as
    // bytes 113 to 115 after the style byte, and behind each text in the first save of a run.
    HandRecord expected;
    // The style byte 5 is bold (1) plus underline (4).
    expected.text(0, "Times New Roman")
        .int32(104, 48)
        .int32(108, 0x000080FF)
        .byte(112, 5)
        .int32(116, 80)
        .int32(120, 60);
    // The second block starts 124 bytes after the first and repeats its layout: 124 + 104 = 228
    // for the size, 232 for the colour, 236 for the style, 240 and 244 for the position.
    expected.text(124, "Arial").int32(228, 26).int32(232, 0xFF000008).byte(236, 2).int32(240, -20).int32(244, 120);
    expected.int32(248, 7);
    expected.text(252, "Courier New").int32(356, 20).int32(360, 0x00FF0000).byte(364, 0).int32(368, 50).int32(372, 100);
    expected.text(376, "Dyplom uznania").text(407, "Jan Kowalski");
    expected.text(458, "za wzorow\xB9 nauk\xEA").text(963, "Dyrektor");

    EXPECT_EQ(fx.folder.read("Dyplomy/a.dyp"), expected.bytes);
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}

TEST(DiplomaFile, BothDialogsOfferDiplomaFilesInDyplomy) {
    EditorFixture fx;
    fx.start();
    // An empty optional stands for a cancelled dialog. The settings are recorded all the same, so
    // both dialogs can be checked without touching a file.
    fx.platform.saveNames.push_back(std::nullopt);
    fx.editor->Zapiszdyplom1Click();
    fx.platform.openNames.push_back(std::nullopt);
    fx.editor->Czytajdyplom1Click();
    ASSERT_EQ(fx.platform.fileDialogs.size(), 2u);
    for (const FileDialogSettings& settings : fx.platform.fileDialogs) {
        EXPECT_EQ(settings.filterName, QStringLiteral("Pliki dyplomów"));
        EXPECT_EQ(settings.pattern, "*.dyp");
        EXPECT_EQ(settings.defaultSuffix, "dyp");
        EXPECT_EQ(settings.initialFolder, "Dyplomy");
    }
    EXPECT_TRUE(fx.platform.messages.empty());
}

TEST(DiplomaFile, ReadingAHandBuiltFileSetsTheWholeEditor) {
    EditorFixture fx;
    TForm1& e = fx.start();
    // Old text in all the fields shows that an empty text in the file really clears its field.
    for (QLineEdit* field : {e.naglowek, e.dla, e.Edit1, e.Edit2, e.Edit3, e.Edit4, e.Edit5, e.Edit6})
        field->setText("stary tekst");

    HandRecord file;
    file.text(0, "Arial").int32(104, 72).int32(108, 0x000000FF).byte(112, 1).int32(116, 10).int32(120, 20);
    file.text(124, "Courier New").int32(228, 12).int32(232, 0xFF000008).byte(236, 2).int32(240, 30).int32(244, 40);
    file.int32(248, 4);
    file.text(252, "Times New Roman").int32(356, 30).int32(360, 0).byte(364, 0).int32(368, -50).int32(372, 60);
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, F3 and the letter d would be read as a single number. The four bytes are Łódź in
    // code page 1250.
    file.text(376,
              "\xA3\xF3"
              "d\x9F")
        .text(407, "Anna")
        .text(458, "pierwsza")
        .text(862, "pi\xB9ta");
    fx.folder.write("Dyplomy/b.dyp", file.bytes);

    read(fx, inDyplomy(fx, "b.dyp"));
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();

    EXPECT_EQ(e.naglowek->text(), QStringLiteral("Łódź"));
    EXPECT_EQ(e.dla->text(), "Anna");
    EXPECT_EQ(e.Edit1->text(), "pierwsza");
    for (QLineEdit* empty : {e.Edit2, e.Edit3, e.Edit4, e.Edit6})
        EXPECT_TRUE(empty->text().isEmpty());
    EXPECT_EQ(e.Edit5->text(), QStringLiteral("piąta"));

    const DiplomaState expected{{"Arial", 72, 0x000000FF, 1, 10, 20},
                                {"Courier New", 12, 0xFF000008, 2, 30, 40},
                                4,
                                {"Times New Roman", 30, 0, 0, -50, 60}};
    EXPECT_EQ(e.diploma, expected);
    EXPECT_EQ(e.marginesl->value(), 10);
    EXPECT_EQ(e.marginesg->value(), 20);
    EXPECT_EQ(e.ml->value(), 30);
    EXPECT_EQ(e.mg->value(), 40);
    EXPECT_EQ(e.mal->value(), -50);
    EXPECT_EQ(e.mag->value(), 60);
    EXPECT_EQ(e.FontDialog1, (FontChoice{"Arial", 72, 0x000000FF, 1}));
    EXPECT_EQ(e.FontDialog2, (FontChoice{"Courier New", 12, 0xFF000008, 2}));
    EXPECT_EQ(e.FontDialog3, (FontChoice{"Times New Roman", 30, 0, 0}));

    EXPECT_EQ(e.Label4->font().family(), "Arial");
    // The preview shows fonts at a third of their size: 72 gives 24 here, 12 gives 4 for the body
    // lines and 30 gives 10 for the recipient.
    EXPECT_EQ(e.Label4->font().pointSize(), 24);
    EXPECT_TRUE(e.Label4->font().bold());
    for (QLabel* line : e.bodyLabels()) {
        EXPECT_EQ(line->font().pointSize(), 4);
        EXPECT_TRUE(line->font().italic());
    }
    EXPECT_EQ(e.Label18->font().pointSize(), 10);

    // The preview follows at its next tick.
    fx.tick();
    // A tick must not change the state it draws from, so the values read from the file are
    // compared a second time.
    EXPECT_EQ(e.diploma, expected);
    EXPECT_EQ(e.Label4->pos(), QPoint(10, 20));
    EXPECT_EQ(e.Label18->pos(), QPoint(-50, 60));
}

// Gaps and the bytes after each text come from the record of the run, so a file
// read and saved again comes out as it went in.
TEST(DiplomaFile, AFileReadAndSavedAgainIsEqualByteForByteGapsIncluded) {
    EditorFixture fx;
    fx.start();
    HandRecord file;
    // Every byte that no later call sets keeps A5. A gap that the program cleared or skipped while
    // reading would then differ in the copy.
    file.fill(static_cast<char>(0xA5));
    // The numbers sit at the ends of their range and the style bytes carry bits outside the ones
    // with a name. They have to pass through the editor unclamped and unmasked, or the saved copy
    // would not match.
    file.text(0, "Arial").int32(104, std::numeric_limits<std::int32_t>::max()).int32(108, 0x12345678);
    file.byte(112, 0xF3).int32(116, std::numeric_limits<std::int32_t>::min()).int32(120, -7);
    file.text(124, "").int32(228, -12).int32(232, 0xFF00000F).byte(236, 0x80).int32(240, 0).int32(244, 1 << 30);
    file.int32(248, 0);
    file.text(252, "Nieznany Kr\xF3j").int32(356, 0).int32(360, 0xFFFFFFFF).byte(364, 0xFF).int32(368, 3);
    file.int32(372, std::numeric_limits<std::int32_t>::max());
    // An empty text writes just a zero length byte and leaves A5 in the rest of the field, which
    // has to survive the round trip as well.
    file.text(376, "Dyplom").text(407, "").text(458, "jeden").text(559, "").text(660, "trzy");
    file.text(761, "").text(862, "").text(963, "sze\x9C\x9C");
    fx.folder.write("Dyplomy/dziwny.dyp", file.bytes);

    read(fx, inDyplomy(fx, "dziwny.dyp"));
    fx.tick(2);  // out-of-range sizes and positions reach the preview without harm
    EXPECT_EQ(fx.editor->diploma.header.font.size, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(fx.editor->diploma.header.font.style, 0xF3);
    EXPECT_EQ(fx.editor->diploma.recipient.font.color, 0xFFFFFFFFu);
    EXPECT_EQ(fx.editor->diploma.templateNumber, 0);

    // Nothing was edited in between, so whatever the editor does not keep in its own fields has to
    // come from the record filled by the read.
    save(fx, inDyplomy(fx, "kopia.dyp"));
    EXPECT_EQ(fx.folder.read("Dyplomy/kopia.dyp"), file.bytes);
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}

TEST(DiplomaFile, TheEditorShowsADiplomaAndGivesItBackWhole) {
    EditorFixture fx;
    TForm1& e = fx.start();
    // Each value below differs from the others of its kind, so two blocks or two lines swapped on
    // the way in or out would show in the comparison.
    Diploma shown = startDiploma();
    shown.state.header = {{"Arial", 40, 0x000080FF, FontChoice::Italic}, 1, 2};
    shown.state.body = {{"Courier New", 12, 0, 0}, 3, 4};
    shown.state.recipient = {{"Verdana", 20, 0x00FF0000, FontChoice::Bold}, 5, 6};
    shown.state.templateNumber = 2;
    shown.texts = {"nagłówek", "dla", {"1", "2", "3", "4", "5", "6"}};
    // The template margins lie outside state and texts; comparing the whole diploma covers them
    // too.
    shown.templateMargins = QPoint(-7, 8);
    e.showDiploma(shown);
    EXPECT_EQ(e.currentDiploma(), shown);
    fx.tick();
    EXPECT_EQ(e.currentDiploma(), shown);  // the margin fields hold the same positions
    EXPECT_EQ(e.FontDialog3, shown.state.recipient.font);
}

TEST(DiplomaFile, SaveReadSaveGivesTwoEqualFiles) {
    EditorFixture fx;
    fx.start();
    typeADiploma(fx);
    save(fx, inDyplomy(fx, "pierwszy.dyp"));
    // The editor is changed after the first save. Without that, the second file could equal the
    // first even if the read did nothing.
    for (QLineEdit* field : {fx.editor->naglowek, fx.editor->Edit1})
        field->setText("zmienione");
    fx.editor->diploma.body.font.size = 99;
    read(fx, inDyplomy(fx, "pierwszy.dyp"));
    // The tick gives the margin fields the chance to write into the state before the second save,
    // so a field that the read had left behind would show as a different position.
    fx.tick();
    save(fx, inDyplomy(fx, "drugi.dyp"));
    EXPECT_EQ(fx.folder.read("Dyplomy/drugi.dyp"), fx.folder.read("Dyplomy/pierwszy.dyp"));
}

TEST(DiplomaFile, TextsAreCutToTheirFieldsAndReadBackCut) {
    struct Case {
        const char* field;
        int offset, capacity;
        // Setter and getter are passed as functions because the body font name lives in the state
        // while the other texts live in line edits.
        std::function<void(TForm1&, const QString&)> set;
        std::function<QString(const TForm1&)> get;
    };
    const Case cases[] = {
        {"header", 376, 30, [](TForm1& e, const QString& t) { e.naglowek->setText(t); },
         [](const TForm1& e) { return e.naglowek->text(); }},
        {"recipient", 407, 50, [](TForm1& e, const QString& t) { e.dla->setText(t); },
         [](const TForm1& e) { return e.dla->text(); }},
        {"body line 1", 458, 100, [](TForm1& e, const QString& t) { e.Edit1->setText(t); },
         [](const TForm1& e) { return e.Edit1->text(); }},
        {"body line 6", 963, 100, [](TForm1& e, const QString& t) { e.Edit6->setText(t); },
         [](const TForm1& e) { return e.Edit6->text(); }},
        {"body font", 124, 100, [](TForm1& e, const QString& t) { e.diploma.body.font.name = t; },
         [](const TForm1& e) { return e.diploma.body.font.name; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EditorFixture fx;
        TForm1& e = fx.start();
        QString longText;
        // Seven letters more than the field holds, 37 for the header. The pattern of ten starts
        // with ą and has ę in fifth place, so letters outside ASCII are among those stored and a
        // length counted in UTF-8 bytes would come out wrong.
        for (int i = 0; i < c.capacity + 7; ++i)
            longText += QChar(u"ąbcdęfghij"[i % 10]);
        c.set(e, longText);
        save(fx, inDyplomy(fx, "dlugi.dyp"));
        const QByteArray bytes = fx.folder.read("Dyplomy/dlugi.dyp");
        ASSERT_EQ(bytes.size(), 1064);
        // The length byte must give the cut length, not the typed one: 30 for the header, though
        // 37 letters were entered.
        EXPECT_EQ(static_cast<unsigned char>(bytes[c.offset]), c.capacity);
        // The literal is split after each escape, as b and f are hex digits and would be taken
        // into it.
        EXPECT_EQ(bytes.mid(c.offset + 1, 10), QByteArray("\xB9"
                                                          "bcd\xEA"
                                                          "fghij"));

        // Emptied first, so the text found afterwards can only come from the file.
        c.set(e, QString());
        read(fx, inDyplomy(fx, "dlugi.dyp"));
        EXPECT_EQ(c.get(e), longText.left(c.capacity));
    }
}

TEST(DiplomaFile, AShorterTextKeepsTheTailOfALongerOneStoredEarlierInTheRun) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.naglowek->setText("ABCDEFGHIJ");
    save(fx, inDyplomy(fx, "a.dyp"));
    e.naglowek->setText("XY");
    save(fx, inDyplomy(fx, "b.dyp"));
    // The second save writes length 2 and XY over the first two letters; C to J remain from the
    // first save, followed by an untouched zero. The length of 12 is given because the literal
    // contains that zero byte.
    EXPECT_EQ(fx.folder.read("Dyplomy/b.dyp").mid(376, 12), QByteArray("\x02XYCDEFGHIJ\0", 12));
}

TEST(DiplomaFile, ALengthByteLargerThanItsFieldTakesTheFieldsOwnBytesOnly) {
    struct Case {
        const char* field;
        // The length bytes include the smallest that is too large, 51 for a field of 50 and 101
        // for one of 100, as well as the largest a byte can hold, 255.
        int offset, capacity, lengthByte;
        std::function<QString(const TForm1&)> get;
    };
    const Case cases[] = {
        {"header", 376, 30, 255, [](const TForm1& e) { return e.naglowek->text(); }},
        {"recipient", 407, 50, 51, [](const TForm1& e) { return e.dla->text(); }},
        {"body line 1", 458, 100, 200, [](const TForm1& e) { return e.Edit1->text(); }},
        {"last body line", 963, 100, 255, [](const TForm1& e) { return e.Edit6->text(); }},
        {"header font", 0, 100, 101, [](const TForm1& e) { return e.diploma.header.font.name; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EditorFixture fx;
        TForm1& e = fx.start();
        HandRecord file;
        // Z is also 90 as a length byte, more than the 30 and 50 characters of the header and
        // recipient fields, so those two are overlong in the cases that test another field too.
        file.fill('Z');  // whatever follows the field
        file.byte(c.offset, c.lengthByte);
        // The field's own bytes are all a and its neighbours are Z. A read that trusted the length
        // byte would bring in a Z, and one that gave up would return too few letters.
        file.bytes.replace(c.offset + 1, c.capacity, QByteArray(c.capacity, 'a'));
        fx.folder.write("Dyplomy/zly.dyp", file.bytes);
        read(fx, inDyplomy(fx, "zly.dyp"));
        EXPECT_EQ(c.get(e), QString(c.capacity, 'a'));
    }
}

TEST(DiplomaFile, AShortFileIsAnIoErrorAndLeavesTheEditorAsItWas) {
    EditorFixture fx;
    TForm1& e = fx.start();
    typeADiploma(fx);
    const EditorSnapshot before(e);
    // One byte short of a full record. The header text inside it is complete, so it would show in
    // the editor if the read took over fields before it knew that the record was whole.
    fx.folder.write("Dyplomy/krotki.dyp", HandRecord().text(376, "krotki").bytes.left(1063));

    read(fx, inDyplomy(fx, "krotki.dyp"));
    ASSERT_EQ(fx.platform.errors().size(), 1);
    EXPECT_TRUE(fx.platform.errors().back().contains("100")) << fx.platform.errors().back().toStdString();
    EXPECT_TRUE(EditorSnapshot(e) == before);
}

TEST(DiplomaFile, ALongerFileIsReadAsItsFirstRecord) {
    EditorFixture fx;
    TForm1& e = fx.start();
    HandRecord file;
    file.text(0, "Arial").int32(104, 40).text(376, "Nag\xB3\xF3wek").int32(248, 2);
    // The 500 extra bytes make a file of 1564; they must neither disturb the read nor come back in
    // the saved file, which is 1064 bytes again.
    fx.folder.write("Dyplomy/dlugi.dyp", file.bytes + QByteArray(500, '\x07'));
    read(fx, inDyplomy(fx, "dlugi.dyp"));
    EXPECT_EQ(e.naglowek->text(), QStringLiteral("Nagłówek"));
    EXPECT_EQ(e.diploma.header.font.size, 40);
    EXPECT_EQ(e.diploma.templateNumber, 2);
    save(fx, inDyplomy(fx, "zapisany.dyp"));
    EXPECT_EQ(fx.folder.read("Dyplomy/zapisany.dyp"), file.bytes);
}

TEST(DiplomaFile, ReplacingAFileAsksAgainAndNoKeepsTheOldFile) {
    EditorFixture fx;
    TForm1& e = fx.start();
    const QByteArray old = HandRecord().text(376, "stary").bytes;
    fx.folder.write("Dyplomy/jest.dyp", old);
    e.naglowek->setText("nowy");

    // The answer is queued before the save, as the question comes up inside the handler once the
    // name is known. With No, the bytes on disk must stay exactly the old ones.
    fx.platform.answers.push_back(false);
    save(fx, inDyplomy(fx, "jest.dyp"));
    ASSERT_EQ(fx.platform.messages.size(), 1u);
    EXPECT_EQ(fx.platform.messages[0].kind, "ask");
    EXPECT_EQ(fx.platform.messages[0].caption, "Pytanie");
    EXPECT_EQ(fx.platform.messages[0].text, QStringLiteral("Plik o podanej nazwie już istnieje.Kontynuować zapis ?"));
    EXPECT_EQ(fx.folder.read("Dyplomy/jest.dyp"), old);

    fx.platform.answers.push_back(true);
    save(fx, inDyplomy(fx, "jest.dyp"));
    EXPECT_EQ(fx.folder.read("Dyplomy/jest.dyp").mid(376, 5), QByteArray("\x04nowy"));

    // A folder of that name is an entry too: asked, then the write fails and is reported.
    QDir(fx.folder.path()).mkpath("Dyplomy/folder.dyp");
    fx.platform.answers.push_back(true);
    save(fx, inDyplomy(fx, "folder.dyp"));
    // The count runs over the whole test: one question answered No, one answered Yes and one for
    // the folder.
    EXPECT_EQ(fx.platform.texts("ask").size(), 3);
    EXPECT_EQ(fx.platform.errors().size(), 1);
}

TEST(DiplomaFile, LettersTheFileCannotHoldAreNamedBeforeSavingAndNoWritesNothing) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.dla->setText(QStringLiteral("Олександр Шевченко"));

    fx.platform.answers.push_back(false);
    fx.editor->Zapiszdyplom1Click();  // asked before the file dialog: no name is taken
    // The question about letters is the only message so far, and no dialog was opened, so a No
    // here ends the save before a file name exists.
    ASSERT_EQ(fx.platform.messages.size(), 1u);
    EXPECT_EQ(fx.platform.messages[0].kind, "ask");
    EXPECT_TRUE(fx.platform.messages[0].defaultNo);
    EXPECT_EQ(fx.platform.messages[0].text,
              QStringLiteral(
                  "Plik dyplomu nie zmieści liter: Ол… w linii „Dla”. Zapisać z ? zamiast nich? Każdą literę zachowa "
                  "lista osób: „Dyplomy dla listy osób” w menu Wydruk drukuje imiona i nazwiska w całości."));
    EXPECT_TRUE(fx.platform.fileDialogs.empty());
    EXPECT_TRUE(QDir(fx.folder.file("Dyplomy")).isEmpty());

    // One answer is enough: the question about letters takes it, and uczen.dyp does not exist yet,
    // so nothing asks about replacing it.
    fx.platform.answers.push_back(true);
    save(fx, inDyplomy(fx, "uczen.dyp"));
    // The name has 9 + 1 + 8 = 18 characters, hence the length byte 12 in hex. Each letter outside
    // the code page turns into one question mark, so the length stays and the space is kept.
    EXPECT_EQ(fx.folder.read("Dyplomy/uczen.dyp").mid(407, 19), QByteArray("\x12????????? ????????"));
    EXPECT_EQ(e.dla->text(), QStringLiteral("Олександр Шевченко"));  // the editor keeps every letter

    e.dla->setText(QStringLiteral("Zofia Żółkiewska"));  // Polish letters are asked nothing
    save(fx, inDyplomy(fx, "polski.dyp"));
    // Still two questions, both from the Cyrillic name; the Polish one added none.
    EXPECT_EQ(fx.platform.texts("ask").size(), 2);
}

// "wzor N.jpg" first, then the catalogue's template N, so a diploma made on any
// template shows it again; with neither the picture stays.
TEST(DiplomaFile, ReadingShowsWzorNJpgFirstThenTheCataloguesTemplate) {
    EditorFixture fx;
    fx.folder.write("Wzory/BDR_0007.png", designfiles::raster("png", {210, 297}));
    fx.folder.write("Wzory/BDR_0009.svg", designfiles::svg());
    TForm1& e = fx.start();
    const Picture* first = e.templatePicture();
    // Written after the start and in capitals, so the name has to be looked up at the time of
    // reading and without regard to case.
    fx.folder.write("Wzory/WZOR 7.JPG", jpeg(Qt::green));

    read(fx, inDyplomy(fx, "x.dyp"));  // no such file: nothing at all
    EXPECT_TRUE(fx.platform.messages.empty());

    fx.folder.write("Dyplomy/siedem.dyp", HandRecord().int32(248, 7).bytes);
    fx.folder.write("Dyplomy/osiem.dyp", HandRecord().int32(248, 8).bytes);
    fx.folder.write("Dyplomy/dziewiec.dyp", HandRecord().int32(248, 9).bytes);
    // The order matters: 9 first replaces the start picture through the catalogue, then 8 finds
    // neither name and has to keep exactly that picture, and 7 finds both names and has to choose.
    read(fx, inDyplomy(fx, "dziewiec.dyp"));
    EXPECT_EQ(e.diploma.templateNumber, 9);
    ASSERT_NE(e.templatePicture(), first);
    EXPECT_NE(e.templatePicture()->naturalSize().size, QSizeF(210, 297));
    const Picture* nine = e.templatePicture();
    read(fx, inDyplomy(fx, "osiem.dyp"));
    EXPECT_EQ(e.diploma.templateNumber, 8);
    EXPECT_EQ(e.templatePicture(), nine);  // neither name exists
    read(fx, inDyplomy(fx, "siedem.dyp"));
    EXPECT_EQ(e.diploma.templateNumber, 7);
    ASSERT_NE(e.templatePicture(), nullptr);
    EXPECT_NE(e.templatePicture()->naturalSize().size, QSizeF(210, 297)) << "wzor 7.jpg, not BDR_0007.png";
    // The panel keeps the number from the catalogue buttons; reading a diploma changes
    // templateNumber but not this text.
    EXPECT_EQ(e.Panel3->text(), "0001");
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}

TEST(DiplomaFile, ABrokenJpegIsReportedAfterTextsAndNumberWereTakenOver) {
    EditorFixture fx;
    TForm1& e = fx.start();
    typeADiploma(fx);
    const DiplomaState before = e.diploma;
    // The name is found but its content is no picture, so the read fails halfway, after the record
    // itself has been accepted.
    fx.folder.write("Wzory/wzor 9.jpg", "to nie jest obraz");
    HandRecord file;
    // Font size 11 and position 1, 2 differ from the 48 and 80, 60 typed before, which makes it
    // visible whether they were taken over.
    file.text(0, "Arial").int32(104, 11).int32(116, 1).int32(120, 2).int32(248, 9).text(376, "nowy nag\xB3\xF3wek");
    fx.folder.write("Dyplomy/zepsuty.dyp", file.bytes);

    read(fx, inDyplomy(fx, "zepsuty.dyp"));
    EXPECT_EQ(fx.platform.errors().size(), 1);
    EXPECT_EQ(e.naglowek->text(), QStringLiteral("nowy nagłówek"));
    EXPECT_TRUE(e.Edit1->text().isEmpty());
    EXPECT_EQ(e.diploma.templateNumber, 9);
    // The order of a read follows from this: texts and template number first, then the picture,
    // and fonts and positions after it. A failure at the picture leaves the last group as it was.
    DiplomaState expected = before;
    expected.templateNumber = 9;
    EXPECT_EQ(e.diploma, expected);  // positions and fonts stay
    EXPECT_EQ(e.marginesl->value(), 80);
}

// The file dialogs may move the current directory; every way out moves it back.
TEST(DiplomaFile, EveryWayOutSetsTheProgramFolderBack) {
    enum Action { Save, Read };
    struct Case {
        const char* way;
        Action action;
        std::function<void(EditorFixture&)> prepare;
        int errors;
    };
    const auto saveAs = [](const QString& name) {
        // The name is captured by value, because the returned function runs later, when the
        // argument of saveAs may be gone.
        return [name](EditorFixture& fx) { fx.platform.saveNames.push_back(inDyplomy(fx, name)); };
    };
    const auto openAs = [](const QString& name) {
        return [name](EditorFixture& fx) { fx.platform.openNames.push_back(inDyplomy(fx, name)); };
    };
    const Case cases[] = {
        {"save cancelled", Save, [](EditorFixture& fx) { fx.platform.saveNames.push_back(std::nullopt); }, 0},
        {"save without a name", Save, [](EditorFixture& fx) { fx.platform.saveNames.push_back(QString()); }, 0},
        {"save answered No", Save,
         [&](EditorFixture& fx) {
             // A single byte is enough, since the question depends on the file being there and not
             // on what it holds.
             fx.folder.write("Dyplomy/jest.dyp", "x");
             fx.platform.answers.push_back(false);
             saveAs("jest.dyp")(fx);
         },
         0},
        {"save into a missing folder", Save,
         [](EditorFixture& fx) { fx.platform.saveNames.push_back(fx.folder.file("Brak/a.dyp")); }, 1},
        {"save done", Save, saveAs("nowy.dyp"), 0},
        {"read cancelled", Read, [](EditorFixture& fx) { fx.platform.openNames.push_back(std::nullopt); }, 0},
        {"read without a name", Read, [](EditorFixture& fx) { fx.platform.openNames.push_back(QString()); }, 0},
        {"read a missing file", Read, openAs("brak.dyp"), 0},
        {"read a short file", Read,
         [&](EditorFixture& fx) {
             fx.folder.write("Dyplomy/krotki.dyp", QByteArray(10, '\0'));
             openAs("krotki.dyp")(fx);
         },
         1},
        {"read a broken picture", Read,
         [&](EditorFixture& fx) {
             fx.folder.write("Wzory/wzor 5.jpg", "zepsuty");
             fx.folder.write("Dyplomy/piec.dyp", HandRecord().int32(248, 5).bytes);
             openAs("piec.dyp")(fx);
         },
         1},
        {"read done", Read,
         [&](EditorFixture& fx) {
             fx.folder.write("Dyplomy/dobry.dyp", HandRecord().text(376, "dobry").bytes);
             openAs("dobry.dyp")(fx);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        EditorFixture fx;
        TForm1& e = fx.start();
        // Both sides are compared as canonical paths, so a temporary folder reached through a
        // symbolic link does not count as a different one.
        const QString programFolder = QDir(fx.folder.path()).canonicalPath();
        // Moves the current directory while the dialog is open. Without this step the last check
        // would pass even if no handler ever set the directory back.
        fx.platform.duringFileDialog = [&] { QDir::setCurrent(fx.folder.file("Dyplomy")); };
        c.prepare(fx);
        if (c.action == Save)
            e.Zapiszdyplom1Click();
        else
            e.Czytajdyplom1Click();
        EXPECT_EQ(QDir::current().canonicalPath(), programFolder);
        // A missing file ends a read in silence, while a short one or a broken picture gives one
        // message.
        EXPECT_EQ(fx.platform.errors().size(), c.errors) << fx.platform.errors().join('\n').toStdString();
    }
}

// `laurex PLIK.dyp`, as a file manager starts it: the file opens in the editor; a
// wrong name or another kind of file is said in Polish and changes nothing.
TEST(DiplomaFile, ADiplomaNamedAtStartOpensAndAnythingElseIsSaidPlainly) {
    EditorFixture fx;
    fx.start();
    typeADiploma(fx);
    QTemporaryDir elsewhere;
    const QString diploma = elsewhere.filePath(QStringLiteral("dla Jana.dyp"));
    save(fx, diploma);
    ASSERT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();

    EditorFixture other;
    TForm1& e = other.start();
    const EditorSnapshot untouched(e);
    // The suffix is right and 9 + 5000 bytes are more than a record, so neither the name nor the
    // length gives it away; it has to be refused by its content.
    const QString notADiploma = bring(elsewhere, QStringLiteral("raport.dyp"), "%PDF-1.4\n" + QByteArray(5000, ' '));
    const QString shortFile = bring(elsewhere, QStringLiteral("krotki.dyp"), QByteArray(100, 'x'));
    // Unlike the menu command, which passes over a missing file in silence, opening by path
    // reports it. A file of the wrong kind, a short one and a folder share one wording.
    const struct {
        QString path;
        QString error;
    } wrong[] = {
        {elsewhere.filePath(QStringLiteral("nie ma.dyp")),
         QStringLiteral("Nie można otworzyć dyplomu „%1”: nie ma takiego pliku.")
             .arg(elsewhere.filePath(QStringLiteral("nie ma.dyp")))},
        {notADiploma, QStringLiteral("Plik „%1” nie jest plikiem dyplomu (.dyp).").arg(notADiploma)},
        {shortFile, QStringLiteral("Plik „%1” nie jest plikiem dyplomu (.dyp).").arg(shortFile)},
        {elsewhere.path(), QStringLiteral("Plik „%1” nie jest plikiem dyplomu (.dyp).").arg(elsewhere.path())},
    };
    for (const auto& w : wrong) {
        SCOPED_TRACE(w.path.toStdString());
        // Cleared each time, so the list compared below holds the message of this path alone.
        other.platform.messages.clear();
        e.openDiplomaFile(w.path);
        EXPECT_EQ(other.platform.errors(), QStringList{w.error});
        EXPECT_EQ(EditorSnapshot(e), untouched);
    }

    other.platform.messages.clear();
    // Opened last, after four refusals, to show that they left the editor able to open a proper
    // diploma, even from outside the program folder.
    e.openDiplomaFile(diploma);
    EXPECT_TRUE(other.platform.messages.empty());
    EXPECT_EQ(e.naglowek->text(), QStringLiteral("Dyplom uznania"));
    EXPECT_EQ(e.dla->text(), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(e.ml->value(), -20);
    EXPECT_EQ(QDir::currentPath(), QDir(other.folder.path()).canonicalPath());  // the program folder stays
}

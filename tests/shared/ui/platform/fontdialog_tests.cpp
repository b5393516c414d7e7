/*
 * Plays the user in front of the font dialog and checks what FontDialog::choose gives back.
 * runDialog queues a driver on a zero-delay timer and then calls the blocking choose; once the
 * dialog is up, the driver gets an OpenDialog, which finds the controls by object name, and has to
 * close the dialog itself. The colour dialog opens on top of it, so its answer is queued before
 * the entry that opens it is picked. Start values and results are compared as FontChoice, with
 * colours held as numbers.
 */
#include "shared/ui/platform/fontdialog.h"

#include "shared/model/core/colorvalue.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A font dialog opened through the real entry point and driven by the test while
// it waits for the user.
class OpenDialog {
public:
    explicit OpenDialog(QDialog& dialog) : dialog_(dialog) {}

    // Looks the control up by its object name, so a name used in a test must match the one set in
    // the dialog. The check is an EXPECT because ASSERT needs a function returning void.
    template <typename Control>
    Control* find(const char* name) const {
        auto* control = dialog_.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    QListWidget* list(const char* name) const { return find<QListWidget>(name); }
    QComboBox* colors() const { return find<QComboBox>("colorCombo"); }
    QLabel* sample() const { return find<QLabel>("sampleText"); }
    QLabel* problem() const { return find<QLabel>("problemLabel"); }

    // Selects the one entry whose text matches exactly; none or several fail. A failed ASSERT
    // leaves only this method, and the driver that called it goes on.
    void pick(const char* listName, const QString& entry) const {
        QListWidget* widget = list(listName);
        const auto found = widget->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        widget->setCurrentItem(found.first());
    }
    // findText gives -1 for an unknown name, and setCurrentIndex(-1) would clear the combo box,
    // hence the check first. Qt signals no index change when the index is already the current one.
    void pickColor(const QString& name) const {
        const int index = colors()->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        colors()->setCurrentIndex(index);
    }
    // Clears the field and then sends one key event per character, so the field's input rules
    // apply as they do for a user; setText would go round them. An empty text leaves the field
    // empty.
    void type(const char* editName, const QString& text) const {
        QLineEdit* widget = edit(editName);
        widget->selectAll();
        QTest::keyClick(widget, Qt::Key_Backspace);
        QTest::keyClicks(widget, text);
    }
    // Looks for QAbstractButton, the common base, so the same call presses push buttons and
    // toggles check boxes.
    void click(const char* name) const { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    void ok() const { click("okButton"); }
    void cancel() const { click("cancelButton"); }
    bool isOpen() const { return dialog_.isVisible(); }

private:
    QDialog& dialog_;
};

// Runs the dialog on a start font; the driver acts as the user and closes it.
std::optional<FontChoice> runDialog(const FontChoice& start, const std::function<void(const OpenDialog&)>& drive) {
    // Queued before choose, which does not return until the dialog closes. The captured drive and
    // dialog stay valid for that whole time.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no font dialog open";
            return;
        }
        const OpenDialog open(*dialog);
        drive(open);
        // A driver that stops early at a failed ASSERT leaves the dialog open, and choose would
        // then wait for ever. Rejecting it turns the hang into a failure.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the driver left the dialog open";
            dialog->reject();
        }
    });
    return FontDialog::choose(nullptr, start);
}

// Answers the colour dialog that "Inny…" opens.
void answerColorDialog(std::optional<QColor> answer) {
    // Call this before the step that opens the colour dialog, because that step blocks until the
    // dialog is answered. The answer is captured by value since this function has returned by the
    // time the timer fires; an empty answer cancels.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no colour dialog open";
            return;
        }
        if (answer) {
            dialog->setCurrentColor(*answer);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

const FontChoice windowTextArial{QStringLiteral("Liberation Sans"), 12, colorvalue::windowText, 0};

TEST(FontDialog, UnchangedOkGivesBackExactlyWhatItWasGiven) {
    // Several starts lie outside what a user could enter: sizes 0, -7 and 99999 against a typed
    // range of 1 to 1638, faces that are not installed, a colour with its top byte set. A result
    // rebuilt from the controls alone would fail here, so untouched fields have to come back as
    // they were given.
    const FontChoice cases[] = {
        windowTextArial,
        {QStringLiteral("Tahoma"), 8, colorvalue::windowText, 0},  // not installed here
        {QStringLiteral("Liberation Serif"), 0, 0x00000000u, FontChoice::Bold | FontChoice::Underline},
        {QStringLiteral("Brak Takiej Czcionki"), -7, 0x00123456u, FontChoice::Italic | FontChoice::StrikeOut},
        {QStringLiteral("liberation mono"), 99999, 0xFF00000Fu, FontChoice::Bold | FontChoice::Italic},
        {QString(), 0, 0, 0},
        {QString(60, QChar(u'Ż')), 2147483647, 0x00FFFFFFu, 15},
    };
    for (const FontChoice& start : cases) {
        SCOPED_TRACE(start.name.toStdString() + " " + std::to_string(start.size));
        EXPECT_EQ(runDialog(start, [](const OpenDialog& d) { d.ok(); }), start);
    }
}

TEST(FontDialog, StartsOnTheGivenFont) {
    const FontChoice start{QStringLiteral("Liberation Serif"), 14, colorvalue::windowText,
                           FontChoice::Bold | FontChoice::Italic | FontChoice::StrikeOut};
    runDialog(start, [](const OpenDialog& d) {
        EXPECT_EQ(d.edit("faceEdit")->text(), "Liberation Serif");
        ASSERT_NE(d.list("faceList")->currentItem(), nullptr);
        EXPECT_EQ(d.list("faceList")->currentItem()->text(), "Liberation Serif");
        // Bold and italic share one list entry, four combinations in all, while strike-out and
        // underline each have a check box.
        EXPECT_EQ(d.list("styleList")->currentItem()->text(), "Pogrubiona kursywa");
        EXPECT_EQ(d.edit("sizeEdit")->text(), "14");
        EXPECT_EQ(d.list("sizeList")->currentItem()->text(), "14");
        EXPECT_TRUE(d.find<QCheckBox>("strikeBox")->isChecked());
        EXPECT_FALSE(d.find<QCheckBox>("underlineBox")->isChecked());
        // The window-text code shows as the colour it stands for on this desktop.
        EXPECT_EQ(d.colors()->currentData().value<QColor>(), colorvalue::toColor(colorvalue::windowText));
        const QFont sample = d.sample()->font();
        EXPECT_EQ(sample.family(), "Liberation Serif");
        EXPECT_EQ(sample.pointSize(), 14);
        EXPECT_TRUE(sample.bold() && sample.italic() && sample.strikeOut() && !sample.underline());
        EXPECT_EQ(d.sample()->text(), "AaBbĄąŻż");
        d.cancel();
    });
}

TEST(FontDialog, AFaceThatIsNotInstalledIsShownAsGiven) {
    runDialog({QStringLiteral("Tahoma"), 8, colorvalue::windowText, 0}, [](const OpenDialog& d) {
        EXPECT_EQ(d.edit("faceEdit")->text(), "Tahoma");
        // With no matching row, nothing may be selected: a selected row would suggest that another
        // face had been chosen.
        EXPECT_TRUE(d.list("faceList")->selectedItems().isEmpty());
        EXPECT_EQ(d.edit("sizeEdit")->text(), "8");
        d.cancel();
    });
}

TEST(FontDialog, PickedColoursComeBackAsRgbValues) {
    struct Case {
        std::uint32_t start;
        QString picked;
        std::uint32_t expected;
    };
    // The numbers keep red in the lowest byte, then green, then blue. Olive is red 0x80 and green
    // 0x80, so 0x00008080; navy is blue 0x80 alone, so 0x00800000.
    const Case cases[] = {
        {colorvalue::windowText, QStringLiteral("Czerwony"), 0x000000FFu},
        {colorvalue::windowText, QStringLiteral("Granatowy"), 0x00800000u},
        {colorvalue::windowText, QStringLiteral("Oliwkowy"), 0x00008080u},
        {0x00000000u, QStringLiteral("Żółty"), 0x0000FFFFu},
        {0x000000FFu, QStringLiteral("Czarny"), 0x00000000u},
        {0x00123456u, QStringLiteral("Biały"), 0x00FFFFFFu},
        // Choosing the entry already shown is no change: the code stays.
        {colorvalue::windowText, QStringLiteral("Czarny"), colorvalue::windowText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked.toStdString());
        FontChoice start = windowTextArial;
        start.color = c.start;
        const auto chosen = runDialog(start, [&](const OpenDialog& d) {
            d.pickColor(c.picked);
            // The sample has to take the new colour at once, while the dialog is still open. In
            // the last case both the expected colour and the start are the window-text code, so
            // toColor resolves it for the comparison.
            EXPECT_EQ(d.sample()->palette().color(QPalette::WindowText), colorvalue::toColor(c.expected));
            d.ok();
        });
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->color, c.expected);
        // Picking a colour may change the colour only; face and size come back as they were.
        EXPECT_EQ(chosen->name, windowTextArial.name);
        EXPECT_EQ(chosen->size, windowTextArial.size);
    }
}

TEST(FontDialog, ColourListHasTheSixteenClassicColoursAndOther) {
    runDialog(windowTextArial, [](const OpenDialog& d) {
        const std::pair<const char*, QRgb> expected[] = {
            {"Czarny", 0x000000},    {"Bordowy", 0x800000},   {"Zielony", 0x008000},    {"Oliwkowy", 0x808000},
            {"Granatowy", 0x000080}, {"Purpurowy", 0x800080}, {"Morski", 0x008080},     {"Szary", 0x808080},
            {"Srebrny", 0xC0C0C0},   {"Czerwony", 0xFF0000},  {"Limonkowy", 0x00FF00},  {"Żółty", 0xFFFF00},
            {"Niebieski", 0x0000FF}, {"Fuksja", 0xFF00FF},    {"Akwamaryna", 0x00FFFF}, {"Biały", 0xFFFFFF},
        };
        QComboBox* colors = d.colors();
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(colors->itemText(i), QString::fromUtf8(expected[i].first));
            // QColor::rgb() sets the alpha byte to 0xFF, so maroon reads 0xFF800000; the mask
            // leaves 0x800000 to compare with the table.
            EXPECT_EQ(colors->itemData(i).value<QColor>().rgb() & 0xFFFFFF, expected[i].second);
        }
        // Counted from the end, so the check holds even if further entries stand between the
        // sixteen colours and this one.
        EXPECT_EQ(colors->itemText(colors->count() - 1), "Inny…");
        d.cancel();
    });
}

TEST(FontDialog, AColourOutsideTheListIsShownAsItsOwnEntryAndKept) {
    const FontChoice start{QStringLiteral("Liberation Sans"), 10, 0x00123456u, 0};
    runDialog(start, [](const OpenDialog& d) {
        EXPECT_EQ(d.colors()->currentText(), "Własny");
        // 0x00123456 read from the lowest byte up gives red 0x56, green 0x34 and blue 0x12.
        EXPECT_EQ(d.colors()->currentData().value<QColor>(), QColor(0x56, 0x34, 0x12));
        d.cancel();
    });
}

TEST(FontDialog, OtherColourOpensTheColourDialog) {
    const auto chosen = runDialog(windowTextArial, [](const OpenDialog& d) {
        // Has to come before pickColor: picking "Inny…" opens the modal colour dialog, and the
        // queued answer is what lets that call return.
        answerColorDialog(QColor(0x12, 0x34, 0x56));
        d.pickColor(QStringLiteral("Inny…"));
        // After the answer the combo box stands on the entry for an own colour and not on "Inny…",
        // which is a command rather than a colour.
        EXPECT_EQ(d.colors()->currentText(), "Własny");
        d.ok();
    });
    ASSERT_TRUE(chosen);
    // Red 0x12 goes into the lowest byte and blue 0x56 into the third, so the digits read the
    // other way round from the QColor arguments.
    EXPECT_EQ(chosen->color, 0x00563412u);

    // Cancelling the colour dialog leaves the colour as it was, code and all.
    const auto unchanged = runDialog(windowTextArial, [](const OpenDialog& d) {
        const QString before = d.colors()->currentText();
        answerColorDialog(std::nullopt);
        d.pickColor(QStringLiteral("Inny…"));
        // The combo box was moved to "Inny…" by the pick, so a cancelled colour dialog has to put
        // the earlier entry back.
        EXPECT_EQ(d.colors()->currentText(), before);
        d.ok();
    });
    // Comparing the whole FontChoice shows that the window-text code survives and is not replaced
    // by the RGB value it stands for.
    EXPECT_EQ(unchanged, windowTextArial);
}

TEST(FontDialog, FaceStyleSizeAndEffectsFromTheLists) {
    const auto chosen = runDialog(windowTextArial, [](const OpenDialog& d) {
        d.pick("faceList", QStringLiteral("Liberation Serif"));
        // Picking from a list also fills the edit field above it, for the face here and for the
        // size below.
        EXPECT_EQ(d.edit("faceEdit")->text(), "Liberation Serif");
        d.pick("styleList", QStringLiteral("Pogrubiona kursywa"));
        d.pick("sizeList", QStringLiteral("36"));
        EXPECT_EQ(d.edit("sizeEdit")->text(), "36");
        d.click("underlineBox");
        const QFont sample = d.sample()->font();
        EXPECT_EQ(sample.family(), "Liberation Serif");
        EXPECT_TRUE(sample.bold() && sample.italic() && sample.underline() && !sample.strikeOut());
        d.ok();
    });
    EXPECT_EQ(chosen, (FontChoice{QStringLiteral("Liberation Serif"), 36, colorvalue::windowText,
                                  FontChoice::Bold | FontChoice::Italic | FontChoice::Underline}));

    // The start style 0xFF has more bits set than the four named flags. "Normalna" takes bold and
    // italic away and the two clicks untick boxes that start ticked; the result has to be exactly
    // 0, so bits without a control must go as well.
    const auto plain = runDialog({QStringLiteral("Liberation Sans"), 12, 0, 0xFF}, [](const OpenDialog& d) {
        d.pick("styleList", QStringLiteral("Normalna"));
        d.click("underlineBox");
        d.click("strikeBox");
        d.ok();
    });
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->style, 0);
}

TEST(FontDialog, TypedFacesMustBeInstalled) {
    const auto chosen = runDialog(windowTextArial, [](const OpenDialog& d) {
        // Typed in lower case to show that the filter ignores case.
        d.type("faceEdit", QStringLiteral("liberation se"));
        // The list narrows to the faces containing what was typed.
        QListWidget* faces = d.list("faceList");
        // Faces that do not match are hidden and stay in the list, so each row is checked:
        // "Liberation Serif" has to show, while a "Liberation Sans" has to be hidden.
        for (int row = 0; row < faces->count(); ++row)
            EXPECT_EQ(faces->item(row)->isHidden(), !faces->item(row)->text().contains("Liberation Se"))
                << faces->item(row)->text().toStdString();
        // Part of a name is not a face, so OK has to refuse it, keep the dialog open and show the
        // reason.
        d.ok();
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(d.problem()->text(), "Nie ma czcionki o tej nazwie. Wybierz czcionkę z listy.");
        EXPECT_FALSE(d.problem()->isHidden());

        // Typing again takes the message away before the next OK, so it does not linger beside a
        // corrected name.
        d.type("faceEdit", QStringLiteral("liberation serif"));
        EXPECT_TRUE(d.problem()->isHidden());
        d.ok();
    });
    ASSERT_TRUE(chosen);
    // The result carries the installed spelling and not the lower case that was typed. A start
    // name left alone is different: "liberation mono" comes back as given in the first test.
    EXPECT_EQ(chosen->name, "Liberation Serif");
}

TEST(FontDialog, TypedSizesAreWholeNumbersInRange) {
    // An empty second value means that OK has to refuse the text. 1 and 1638 are the accepted ends
    // of the range, 0 and 1639 the first values outside it.
    const std::pair<QString, std::optional<int>> cases[] = {
        {QStringLiteral("24"), 24},
        {QStringLiteral("7"), 7},
        {QStringLiteral("1"), 1},
        {QStringLiteral("1638"), 1638},
        {QStringLiteral("1639"), std::nullopt},
        {QStringLiteral("0"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("-5"), 5},  // the minus is not taken
    };
    for (const auto& c : cases) {
        // Plain references can be captured by the lambda below; structured bindings cannot before
        // C++20.
        const QString& typed = c.first;
        const std::optional<int>& expected = c.second;
        SCOPED_TRACE(typed.toStdString());
        const auto chosen = runDialog(windowTextArial, [&](const OpenDialog& d) {
            d.type("sizeEdit", typed);
            d.ok();
            EXPECT_EQ(d.isOpen(), !expected.has_value());
            // A refused size leaves the dialog open, so the driver cancels it here; otherwise
            // runDialog would report a dialog left open.
            if (d.isOpen()) {
                EXPECT_EQ(d.problem()->text(), "Rozmiar musi być liczbą całkowitą od 1 do 1638.");
                d.cancel();
            }
        });
        // Reduces the result to its size, so a cancelled dialog and a refused size both compare as
        // an empty optional.
        EXPECT_EQ(chosen ? std::optional<int>(chosen->size) : std::nullopt, expected);
    }
}

TEST(FontDialog, CancelGivesNothingWhateverWasChanged) {
    // A face, a colour and an effect are changed first, so a dialog that handed out its edited
    // state on cancel would be caught.
    const auto chosen = runDialog(windowTextArial, [](const OpenDialog& d) {
        d.pick("faceList", QStringLiteral("Liberation Serif"));
        d.pickColor(QStringLiteral("Czerwony"));
        d.click("underlineBox");
        d.cancel();
    });
    EXPECT_FALSE(chosen);
}

TEST(FontDialog, LooksLikeAPolishDialog) {
    runDialog(windowTextArial, [](const OpenDialog& d) {
        // OpenDialog keeps its dialog private, so the title is read through the top-level window
        // of one of the controls.
        QWidget* dialog = d.sample()->window();
        EXPECT_EQ(dialog->windowTitle(), "Czcionka");
        EXPECT_EQ(d.find<QPushButton>("okButton")->text(), "OK");
        // The default button is the one Enter presses in a dialog.
        EXPECT_TRUE(d.find<QPushButton>("okButton")->isDefault());
        EXPECT_EQ(d.find<QPushButton>("cancelButton")->text(), "Anuluj");
        // text() returns the ampersand that marks the shortcut letter, so these checks fix the Alt
        // keys too: L here and P for the underline box.
        EXPECT_EQ(d.find<QCheckBox>("strikeBox")->text(), "Przekreś&lenie");
        EXPECT_EQ(d.find<QCheckBox>("underlineBox")->text(), "&Podkreślenie");
        QStringList styles;
        // Compares the whole list with its order, so an added, missing or moved style fails.
        for (int row = 0; row < d.list("styleList")->count(); ++row)
            styles << d.list("styleList")->item(row)->text();
        EXPECT_EQ(styles, QStringList({"Normalna", "Kursywa", "Pogrubiona", "Pogrubiona kursywa"}));
        EXPECT_EQ(d.list("sizeList")->item(0)->text(), "8");
        EXPECT_EQ(d.list("sizeList")->item(d.list("sizeList")->count() - 1)->text(), "72");
        d.cancel();
    });
}

}  // namespace

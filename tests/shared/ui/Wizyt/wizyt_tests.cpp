/*
 * Checks the about box in its two looks: window frame, layout, fonts, buttons and clock. The
 * fixture builds one Tform3 per look on a shared ScriptedPlatform, which records the addresses
 * opened and supplies the time. Tests drive the form by clicking its buttons or firing its timer,
 * then read the widgets or the platform's records. Closing only hides the form, so the later tests
 * go on using the same object after it.
 */
#include "shared/ui/Wizyt/wizyt.h"

#include "shared/model/core/clockformat.h"
#include "shared/model/product/product_settings.h"
#include "tests/support/scriptedplatform.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Expected place of one control, relative to its parent: Image1 at (200, 8) in Panel2, itself at
// (12, 8), stands at (212, 16) on the card if the panel is placed as listed.
struct Placement {
    const char* name;
    const char* parent;
    QRect geometry;  // an empty size means the control sizes itself
    QString text;
};

class AboutBox : public ::testing::Test {
protected:
    // Both forms receive platform in their constructors, so it has to be declared before them.
    // Members are destroyed in reverse order, which also keeps it alive until both forms are gone.
    ScriptedPlatform platform;
    Tform3 laurex{platform, Tform3::Look::Laurex};
    Tform3 notes{platform, Tform3::Look::Notes};

    // findChild searches the whole tree, so controls inside Panel2 are found from the form too.
    // The EXPECT does not stop the test, so a caller must check for null before using the result.
    static QWidget* control(Tform3& form, const char* name) {
        auto* widget = form.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(AboutBox, IsAFixedCardWithoutCaptionOrCloseButton) {
    EXPECT_EQ(laurex.size(), QSize(317, 175));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(laurex.minimumSize(), laurex.maximumSize());
    EXPECT_TRUE(laurex.windowTitle().isEmpty());
    EXPECT_TRUE(laurex.isWindow());
    const Qt::WindowFlags flags = laurex.windowFlags();
    // CustomizeWindowHint switches off the default title bar hints, so the close, system menu and
    // minimise or maximise buttons appear only if asked for.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_TRUE(laurex.autoFillBackground());
    EXPECT_EQ(laurex.palette().color(QPalette::Window), QColor(245, 245, 245));
    EXPECT_EQ(laurex.Panel2->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(laurex.Panel2->frameShape(), QFrame::Panel);
    EXPECT_EQ(laurex.Panel2->frameShadow(), QFrame::Sunken);
}

TEST_F(AboutBox, ControlsStandWhereTheCardPutsThem) {
    // The picture sits 4 pixels inside its bevel on each side: 196 + 4 = 200 and 4 + 4 = 8 for the
    // corner, 93 - 8 = 85 and 101 - 8 = 93 for the size.
    const Placement placements[] = {
        {"Panel2", "form3", {12, 8, 297, 113}, {}},
        {"Label1", "Panel2", {52, 4, 0, 0}, QString::fromUtf8(product::makerName)},
        {"Label2", "Panel2", {20, 20, 0, 0}, QString::fromUtf8(product::makerStreet)},
        {"Label3", "Panel2", {52, 36, 0, 0}, QString::fromUtf8(product::makerTown)},
        {"Label6", "Panel2", {48, 56, 0, 0}, QString::fromUtf8(product::makerPhone)},
        {"Label4", "Panel2", {52, 76, 0, 0}, QString::fromUtf8(product::makerWeb)},
        {"Label5", "Panel2", {52, 92, 0, 0}, QString::fromUtf8(product::makerMail)},
        {"Bevel1", "Panel2", {196, 4, 93, 101}, {}},
        {"Image1", "Panel2", {200, 8, 85, 93}, {}},
        {"SpeedButton1", "form3", {12, 128, 177, 22}, QStringLiteral("Odwiedź witrynę www autora")},
        {"SpeedButton2", "form3", {12, 148, 177, 22}, QStringLiteral("Wyślij pocztę")},
        {"SpeedButton3", "form3", {200, 148, 109, 22}, QStringLiteral("Zamknij okno")},
        {"Label7", "form3", {256, 128, 0, 0}, QStringLiteral("00:00:00")},
    };
    // Both looks share one layout, so the same table serves for each; what differs between them is
    // checked in EachProgramHasItsOwnFontsAndColours.
    for (Tform3* form : {&laurex, &notes}) {
        for (const Placement& expected : placements) {
            SCOPED_TRACE(expected.name);
            QWidget* widget = control(*form, expected.name);
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(expected.parent));
            EXPECT_EQ(widget->pos(), expected.geometry.topLeft());
            // QSize::isEmpty() is true when either side is zero or less, so the rows with 0, 0
            // check the position only.
            if (!expected.geometry.size().isEmpty()) {
                EXPECT_EQ(widget->size(), expected.geometry.size());
            }
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                EXPECT_EQ(label->text(), expected.text);
            }
            if (auto* button = qobject_cast<QToolButton*>(widget)) {
                EXPECT_EQ(button->text(), expected.text);
            }
        }
    }
}

TEST_F(AboutBox, LabelsShowTheirWholeText) {
    for (QLabel* label : {laurex.Label1, laurex.Label2, laurex.Label3, laurex.Label6, laurex.Label4, laurex.Label5,
                          notes.Label1, notes.Label7}) {
        SCOPED_TRACE(label->objectName().toStdString());
        // Self-sized labels have no fixed width to compare, so they are measured against their own
        // font; a label narrower than its text would cut it off.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_GE(label->height(), label->fontMetrics().height());
    }
}

TEST_F(AboutBox, ButtonsAreFlatWithAHandCursorAndAPicture) {
    for (QToolButton* button : {laurex.SpeedButton1, laurex.SpeedButton2, laurex.SpeedButton3}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->autoRaise());
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }
    // The close button's picture stands right of its caption, the others' left.
    EXPECT_EQ(laurex.SpeedButton1->layoutDirection(), Qt::LeftToRight);
    // With the icon beside the text, a right-to-left layout is what moves the picture to the right
    // of the caption.
    EXPECT_EQ(laurex.SpeedButton3->layoutDirection(), Qt::RightToLeft);
    EXPECT_FALSE(laurex.Image1->pixmap().isNull());
    EXPECT_TRUE(laurex.Image1->hasScaledContents());
}

// QFont::pixelSize() returns -1 for a font sized in points, so a match also proves that the size
// was set in pixels.
struct TextLookCase {
    const char* face;
    int pixelSize;
    QColor color;
};

void expectLook(QWidget* widget, const TextLookCase& look) {
    SCOPED_TRACE(widget->objectName().toStdString());
    // family() returns the name that was asked for, not the font substituted for it, so this holds
    // on systems without these fonts.
    EXPECT_EQ(widget->font().family(), QString::fromLatin1(look.face));
    EXPECT_EQ(widget->font().pixelSize(), look.pixelSize);
    // Tool buttons paint their caption in ButtonText and labels in WindowText, so the colour has
    // to be read from the matching role.
    const QPalette::ColorRole role = qobject_cast<QToolButton*>(widget) ? QPalette::ButtonText : QPalette::WindowText;
    EXPECT_EQ(widget->palette().color(role), look.color);
}

TEST_F(AboutBox, EachProgramHasItsOwnFontsAndColours) {
    const QColor grey(105, 105, 105), maroon(128, 0, 0), navy(0, 0, 128), black(0, 0, 0);
    struct LookCase {
        Tform3* form;
        TextLookCase buttons, contact, link;
    };
    // Link labels differ from contact labels by size in both programs, 11 against 13 or 12, but by
    // colour only in the first.
    const LookCase cases[] = {
        {&laurex, {"MS Sans Serif", 11, grey}, {"MS Sans Serif", 13, black}, {"MS Sans Serif", 11, grey}},
        {&notes, {"Arial", 11, maroon}, {"Arial", 12, navy}, {"Arial", 11, navy}},
    };
    for (const LookCase& c : cases) {
        for (QWidget* button : {c.form->SpeedButton1, c.form->SpeedButton2, c.form->SpeedButton3})
            expectLook(button, c.buttons);
        for (QWidget* label : {c.form->Label1, c.form->Label2, c.form->Label3, c.form->Label6})
            expectLook(label, c.contact);
        for (QWidget* label : {c.form->Label4, c.form->Label5})
            expectLook(label, c.link);
        // The clock looks the same in both programs.
        expectLook(c.form->Label7, {"MS Sans Serif", 13, grey});
    }
}

TEST_F(AboutBox, ButtonsOpenTheMakersPageAndANewMessage) {
    laurex.show();
    laurex.SpeedButton1->click();
    laurex.SpeedButton2->click();
    // Comparing the whole list fixes the order and the number as well: the page first, the message
    // second, one entry for each click.
    EXPECT_EQ(platform.openedUrls, QStringList({QStringLiteral("http://") + QString::fromUtf8(product::makerWeb),
                                                QStringLiteral("mailto:") + QString::fromUtf8(product::makerMail)}));
    // Whatever the desktop did with them, the card stays as it was.
    EXPECT_TRUE(laurex.isVisible());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AboutBox, CloseHidesTheWindowAndOpeningAgainBringsBackTheSameOne) {
    // Counts the visible Tform3 windows of the whole application, each adding 0 or 1. The notes
    // form exists as well but is not shown in this test, so it adds nothing.
    const auto visibleCards = [] {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += qobject_cast<Tform3*>(window) && window->isVisible();
        return count;
    };
    // The second round runs on a window that is already open and must leave a single card, not add
    // another.
    for (int opening = 0; opening < 2; ++opening) {
        laurex.setEnabled(true);
        laurex.show();
        laurex.raise();
        laurex.activateWindow();
    }
    EXPECT_EQ(visibleCards(), 1);

    laurex.SpeedButton3->click();
    EXPECT_FALSE(laurex.isVisible());
    EXPECT_EQ(visibleCards(), 0);

    // The form is a member of the fixture and has to survive its own close button: it is shown
    // again here and its label still carries the text.
    laurex.show();
    EXPECT_TRUE(laurex.isVisible());
    EXPECT_EQ(laurex.Label1->text(), QString::fromUtf8(product::makerName));
}

TEST_F(AboutBox, ClockKeepsRunningWhileHidden) {
    laurex.show();
    laurex.SpeedButton3->click();
    ASSERT_FALSE(laurex.isVisible());
    EXPECT_TRUE(laurex.Timer1->isActive());
    EXPECT_EQ(laurex.Timer1->interval(), 100);

    // The time is set after the card was hidden, so the label can show it only if a tick is
    // handled while the card is out of sight.
    platform.clock = QDateTime(QDate(2027, 1, 2), QTime(23, 59, 58));
    // Fires the signal at once by name instead of waiting 100 ms for the event loop. invokeMethod
    // returns false when there is no such member, hence the ASSERT.
    ASSERT_TRUE(QMetaObject::invokeMethod(laurex.Timer1, "timeout"));
    EXPECT_EQ(laurex.Label7->text(), clockformat::longTime(QTime(23, 59, 58)));
    // The new time may be wider than the old text, so the label has to grow with it or the last
    // digits would be cut.
    EXPECT_GE(laurex.Label7->width(), laurex.Label7->fontMetrics().horizontalAdvance(laurex.Label7->text()));

    laurex.show();
    EXPECT_EQ(laurex.Label7->text(), clockformat::longTime(QTime(23, 59, 58)));
}

}  // namespace

/*
 * Builds the contact card once, in its constructor, and afterwards only reacts to clicks and to a
 * timer. The look picks the fonts and colours, the product settings give the texts, and file-local
 * helpers turn both into labels and buttons at fixed pixel positions. The web and mail buttons
 * hand a URL to the platform, the third hides the card. The platform is kept by reference and
 * asked for the time at each tick, so it must outlive the card.
 */
#include "shared/ui/Wizyt/wizyt.h"

#include "shared/ui/widgets/formparts.h"
#include "shared/ui/widgets/keyboard.h"

#include "shared/model/core/clockformat.h"
#include "shared/model/product/product_settings.h"
#include "shared/ui/Wizyt/wizytpictures.h"
#include "shared/ui/platform/platform.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

using formparts::grey;
using formparts::maroon;
using formparts::navy;

struct TextLook {
    const char* face;
    int pixelSize;
    QColor color;
};

struct CardLook {
    TextLook buttons;
    TextLook contact;
    TextLook link;
};

// Chooses three text looks, for buttons, contact lines and the two link lines. A value other than
// Notes gets the MS Sans Serif set, so a new Look needs its own branch here.
CardLook cardLook(Tform3::Look look) {
    if (look == Tform3::Look::Notes)
        return {{"Arial", 11, maroon}, {"Arial", 12, navy}, {"Arial", 11, navy}};
    return {{"MS Sans Serif", 11, grey}, {"MS Sans Serif", 13, Qt::black}, {"MS Sans Serif", 11, grey}};
}

void applyLook(QWidget* widget, const TextLook& look) {
    formparts::setTextLook(*widget, QString::fromLatin1(look.face), look.pixelSize, look.color);
}

// Makes a label whose top left corner is at `at`, in the parent's coordinates. The look is applied
// before adjustSize, because the font decides how much room the text takes; the other way round a
// larger face would be cut off. Plain text keeps Qt from reading markup into the maker's details.
QLabel* label(QWidget* parent, const char* name, const QString& text, QPoint at, const TextLook& look) {
    auto* result = new QLabel(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setTextFormat(Qt::PlainText);
    applyLook(result, look);
    result->move(at);
    result->adjustSize();
    return result;
}

// Unlike a label, a button keeps the given geometry whatever its caption needs, so a longer
// caption or a larger font calls for a new rectangle in the constructor.
QToolButton* speedButton(QWidget* parent, const char* name, const QString& caption, const QIcon& picture,
                         QRect geometry, const TextLook& look) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setIcon(picture);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    keyboard::makeFocusable(*button);
    applyLook(button, look);
    button->setGeometry(geometry);
    return button;
}

}  // namespace

// The window flags leave a title bar without a close button; the card is left by its own button or
// by Escape.
Tform3::Tform3(Platform& platform, Look look, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), platform_(platform) {
    setObjectName(QStringLiteral("form3"));
    setWindowTitle(QString());
    setFixedSize(317, 175);
    formparts::fillBackground(*this, QColor(245, 245, 245));
    const CardLook fonts = cardLook(look);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(1);
    // Ends at x = 12 + 297 = 309, the same right edge as SpeedButton3 (200 + 109).
    Panel2->setGeometry(12, 8, 297, 113);
    formparts::fillBackground(*Panel2, Qt::white);

    // Positions of the panel's children count from the panel's corner: {52, 4} here is (64, 12) in
    // the window.
    Label1 = label(Panel2, "Label1", QString::fromUtf8(product::makerName), {52, 4}, fonts.contact);
    Label2 = label(Panel2, "Label2", QString::fromUtf8(product::makerStreet), {20, 20}, fonts.contact);
    Label3 = label(Panel2, "Label3", QString::fromUtf8(product::makerTown), {52, 36}, fonts.contact);
    Label6 = label(Panel2, "Label6", QString::fromUtf8(product::makerPhone), {48, 56}, fonts.contact);
    Label4 = label(Panel2, "Label4", QString::fromUtf8(product::makerWeb), {52, 76}, fonts.link);
    Label5 = label(Panel2, "Label5", QString::fromUtf8(product::makerMail), {52, 92}, fonts.link);

    Bevel1 = new QFrame(Panel2);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(196, 4, 93, 101);

    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(wizytpictures::emblem());
    // Leaves 4 pixels inside Bevel1 on each side (196 + 4 = 200, and 200 + 85 + 4 = 289 = 196 +
    // 93). The label is made after the bevel, so it lies above it.
    Image1->setGeometry(200, 8, 85, 93);

    SpeedButton1 = speedButton(this, "SpeedButton1", QStringLiteral("Odwiedź witrynę www autora"),
                               wizytpictures::globe(), {12, 128, 177, 22}, fonts.buttons);
    SpeedButton2 = speedButton(this, "SpeedButton2", QStringLiteral("Wyślij pocztę"), wizytpictures::envelope(),
                               {12, 148, 177, 22}, fonts.buttons);
    SpeedButton3 = speedButton(this, "SpeedButton3", QStringLiteral("Zamknij okno"), wizytpictures::exitDoor(),
                               {200, 148, 109, 22}, fonts.buttons);
    // Its picture stands right of the caption.
    SpeedButton3->setLayoutDirection(Qt::RightToLeft);

    // The zeros stand until the first tick, 100 ms after the start.
    Label7 = label(this, "Label7", QStringLiteral("00:00:00"), {256, 128}, {"MS Sans Serif", 13, grey});

    connect(SpeedButton1, &QToolButton::clicked, this, &Tform3::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tform3::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &Tform3::SpeedButton3Click);

    // Runs for the whole run, shown or not, so the clock is right the moment it appears.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ten ticks a second keep the shown second at most about a tenth behind; a one-second interval
    // could lag by nearly a whole second.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Tform3::Timer1Timer);
    Timer1->start();

    // The title stays empty; a screen reader still names the card.
    setAccessibleName(QStringLiteral("Wizytówka"));
    keyboard::closeOnEscape(*this, *SpeedButton3);
    keyboard::focusOnShow(*this, *SpeedButton1);

    formparts::centreOnScreen(*this);
}

void Tform3::SpeedButton1Click() {
    // The scheme is added here, so makerWeb has to be stored without one; Label4 shows the same
    // text.
    platform_.openUrl(QStringLiteral("http://") + QString::fromUtf8(product::makerWeb));
}

void Tform3::SpeedButton2Click() {
    platform_.openUrl(QStringLiteral("mailto:") + QString::fromUtf8(product::makerMail));
}

// Hiding keeps the object and its running timer, so the card can be shown again without being
// rebuilt.
void Tform3::SpeedButton3Click() { hide(); }

void Tform3::Timer1Timer() {
    Label7->setText(clockformat::longTime(platform_.now().time()));
    // The width of the digits can change with the time, so the label is fitted again after each
    // new text.
    Label7->adjustSize();
}

/*
 * Builds and dresses the parts of the windows: frames, panels, labels, flat buttons and hints.
 * Colours go through palettes, and fillBackground pairs each background with an ink that contrast
 * picks for it. speedButton reads the background it inherits, so a parent has to be filled before
 * its buttons are made.
 */
#include "shared/ui/widgets/formparts.h"

#include "shared/ui/widgets/contrast.h"
#include "shared/ui/widgets/keyboard.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

namespace formparts {
namespace {

class HintLines : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Any other event, and a hint without a carriage return, goes on to the widget's normal
        // handling.
        if (event->type() != QEvent::ToolTip || !widget || !widget->toolTip().contains(QLatin1Char('\r')))
            return false;
        QString lines = widget->toolTip();
        lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), lines, widget);
        // Stops the event here; otherwise the widget would show its own hint with the lines still
        // joined.
        return true;
    }
};

}  // namespace

void makeWindowWithoutCloseButton(QWidget& window, const QString& caption, const QColor& background) {
    // CustomizeWindowHint turns off the default decorations, so only the title is left. Changing
    // the flags hides a window that is already shown, so call this before show().
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(caption);
    fillBackground(window, background);
}

void fadeOut(QWidget& window) {
    // Fifty steps, run without returning to the event loop. The last one leaves the window at 10 /
    // 255, about 4 %, and not hidden.
    for (int alpha = 255; alpha >= 10; alpha -= 5)
        window.setWindowOpacity(alpha / 255.0);
}

void centreOnScreen(QWidget& window, QSize outerSize) {
    // A default QSize is -1 by -1 and so not valid, which is how a left-out argument is told
    // apart.
    if (!outerSize.isValid())
        outerSize = window.size();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The available area leaves out task bars and docks. A window of 400 by 300 goes 200 left
        // of and 150 above its centre.
        window.move(area.center() - QPoint(outerSize.width() / 2, outerSize.height() / 2));
    }
}

namespace {

// Active and inactive only: disabled text keeps the palette's look of disabled.
void setTextColour(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, role, color);
}

}  // namespace

void fillBackground(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    setTextColour(palette, QPalette::WindowText, contrast::inkOn(color));
    widget.setPalette(palette);
    // A child widget does not paint its Window colour by itself; without this the parent would
    // show through.
    widget.setAutoFillBackground(true);
}

QFont pixelFont(const QString& face, int pixelSize, bool bold) {
    QFont font(face);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void setTextLook(QWidget& widget, const QString& face, int pixelSize, const QColor& color) {
    widget.setFont(pixelFont(face, pixelSize));
    QPalette palette = widget.palette();
    // Widgets draw their text with different roles: labels use WindowText, buttons ButtonText and
    // edits Text.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        setTextColour(palette, role, color);
    widget.setPalette(palette);
}

QFrame* loweredPanel(QWidget* parent, QRect geometry, const QColor& color) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    fillBackground(*panel, color);
    panel->setGeometry(geometry);
    return panel;
}

QLabel* label(QWidget* parent, const QString& text, QPoint at, const QColor& color) {
    auto* result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    QPalette palette = result->palette();
    // Sets all groups, so unlike setTextColour it gives a disabled label this colour too.
    palette.setColor(QPalette::WindowText, color);
    result->setPalette(palette);
    result->move(at);
    result->adjustSize();
    return result;
}

QToolButton* speedButton(QWidget* parent, const QString& caption, QRect geometry) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    // Flat, it stands on its parent's background, raised or not.
    QPalette palette = button->palette();
    const QColor background = palette.color(QPalette::Window);
    palette.setColor(QPalette::Button, background);
    setTextColour(palette, QPalette::ButtonText, contrast::inkOn(background));
    button->setPalette(palette);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    keyboard::makeFocusable(*button);
    button->setGeometry(geometry);
    return button;
}

// The widget is the filter's parent, so the filter is deleted along with it.
void showHintLines(QWidget& widget) { widget.installEventFilter(new HintLines(&widget)); }

}  // namespace formparts

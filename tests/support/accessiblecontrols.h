#pragma once

#include <QAccessible>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>

class QWidget;

// What a screen reader is told about a window and its controls.
namespace accessiblecontrols {

QString name(QWidget& widget);
QAccessible::Role role(QWidget& widget);
QString description(QWidget& widget);

// Controls of the window (not of windows inside it) that Tab reaches or that are
// buttons, yet have no name: each as its class and object name.
QStringList unnamed(QWidget& window);
// Push and tool buttons of the window that Tab never reaches.
QStringList unfocusable(QWidget& window);

// The shown controls Tab reaches, in the order Tab reaches them, starting at the one
// the eye reads first.
QList<QWidget*> tabChain(QWidget& window);
// Each pair of the chain that Tab takes against the reading order, "A before B": a
// control must come after those above it (overlapping it across), those left of it
// on its row and those wholly above and left of it (so a column of commands comes
// after the fields beside it). A text that takes Tab as a character, out of which Tab never leads,
// is a fault too: "A keeps Tab".
QStringList tabOrderFaults(QWidget& window);

// The contrast of the widget's text as drawn: its commonest colour (the background)
// against the colour farthest from it in luminance, by the WCAG formula.
double textContrast(QWidget& widget);

// Each label, text field, check box and flat button without a picture of the window
// whose text reads under 4.5 : 1 on what it stands on, with its contrast.
QStringList faintTexts(QWidget& window);

// The desktop font at this size in points (of this family when given), for as long
// as the object lives.
class DesktopFont {
public:
    explicit DesktopFont(int points, const QString& family = QString());
    ~DesktopFont();
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont before_;
};

// The desktop palette of a dark colour scheme, for as long as the object lives.
class DarkPalette {
public:
    DarkPalette();
    ~DarkPalette();
    DarkPalette(const DarkPalette&) = delete;
    DarkPalette& operator=(const DarkPalette&) = delete;

private:
    QPalette before_;
};

}  // namespace accessiblecontrols

/*
 * Walks a window's widgets and returns what it finds as lists of strings, empty when there is
 * nothing to report. One filtered list of widgets feeds the checks of names, focus and text
 * contrast, while the Tab checks follow Qt's focus chain and compare rectangles in window
 * coordinates. Contrast is measured on a grabbed picture of the widget, not read from its palette.
 * Two scoped objects swap the application's font or palette and put the earlier one back, so
 * nested ones must end in reverse order.
 */
#include "accessiblecontrols.h"

#include "shared/ui/widgets/contrast.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace accessiblecontrols {
namespace {

QString described(QWidget& widget) {
    // The position is relative to the parent widget, not the window; it tells apart controls of
    // one class that have no object name.
    return QString::fromLatin1(widget.metaObject()->className()) + QLatin1Char(' ') + widget.objectName() +
           QStringLiteral(" at ") + QString::number(widget.x()) + QLatin1Char(',') + QString::number(widget.y());
}

bool isCommand(QWidget& widget) { return qobject_cast<QToolButton*>(&widget) || qobject_cast<QPushButton*>(&widget); }

QList<QWidget*> controls(QWidget& window) {
    QList<QWidget*> found;
    // findChildren also descends into dialogs owned by the window, which the window() test drops.
    // A widget with a focus proxy passes its focus on, so it is no stop of its own. Hidden widgets
    // stay in the list; a caller that minds must filter them.
    for (QWidget* widget : window.findChildren<QWidget*>())
        // Qt's own parts (qt_…) answer to Qt's own keys.
        if (widget->window() == &window && !widget->focusProxy() &&
            !widget->objectName().startsWith(QLatin1String("qt_")))
            found << widget;
    return found;
}

}  // namespace

QString name(QWidget& widget) { return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Name); }

namespace {

// On Linux a combo box says its chosen item as its name, whatever name it was given;
// only a label's relation names it.
bool named(QWidget& widget) {
    const bool labelled = !QAccessible::queryAccessibleInterface(&widget)->relations(QAccessible::Label).isEmpty();
    return labelled || (!qobject_cast<QComboBox*>(&widget) && !name(widget).isEmpty());
}

}  // namespace

QAccessible::Role role(QWidget& widget) { return QAccessible::queryAccessibleInterface(&widget)->role(); }

QString description(QWidget& widget) {
    return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Description);
}

QStringList unnamed(QWidget& window) {
    QStringList found;
    // A button counts even when Tab skips it, so one with neither name nor Tab focus turns up here
    // and in unfocusable().
    for (QWidget* widget : controls(window))
        if (((widget->focusPolicy() & Qt::TabFocus) || isCommand(*widget)) && !named(*widget))
            found << described(*widget);
    return found;
}

QStringList unfocusable(QWidget& window) {
    QStringList found;
    for (QWidget* widget : controls(window))
        if (isCommand(*widget) && !(widget->focusPolicy() & Qt::TabFocus))
            found << described(*widget);
    return found;
}

namespace {

// Widgets may have different parents, so their rectangles can be compared only once mapped to the
// window.
QRect placeIn(QWidget& window, QWidget& widget) { return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size()); }

// Not a full ordering: of a control at the lower left and one at the upper right, neither reads
// before the other. It therefore can't serve as a sort comparison, and callers test pairs.
bool readsBefore(const QRect& a, const QRect& b) {
    const bool across = a.left() < b.right() && b.left() < a.right();
    // Centres must lie closer than half the lower control's height: for heights 20 and 30 the
    // limit is 10, so 9 apart is one row and 10 is not.
    const bool sameRow = std::abs(a.center().y() - b.center().y()) < std::min(a.height(), b.height()) / 2;
    // Wholly above and left: whether the eye reads by rows or by columns.
    const bool aboveLeft = a.right() < b.left() && a.bottom() < b.top();
    return (across && a.center().y() < b.top()) || (sameRow && a.center().x() < b.left()) || aboveLeft;
}

// A text a user types into that takes Tab as a character: the focus never leaves it
// by Tab, nor by Ctrl+Tab.
bool keepsTab(QWidget& widget) {
    // The two editors share no base class with these settings, so each type is asked by itself.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget))
        return !plain->isReadOnly() && !plain->tabChangesFocus();
    if (auto* rich = qobject_cast<QTextEdit*>(&widget))
        return !rich->isReadOnly() && !rich->tabChangesFocus();
    return false;
}

QString shortName(QWidget& widget) {
    const QString said = name(widget);
    return said.isEmpty() ? described(widget) : said;
}

}  // namespace

// Whatever the widget draws counts, a border or mark as well as letters. Smoothed letter edges
// blend towards the background, so the maximum picks the strongest pixels of the strokes.
double textContrast(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            std::tie(background, most) = std::make_pair(it.key(), it.value());
    // 1 is the ratio of a colour with itself, so a widget of one flat colour gives 1 and reads as
    // faint if it has text.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast::ratio(QColor(it.key()), QColor(background)));
    return best;
}

namespace {

// The text a widget shows to be read, and where it is drawn; none for pictures.
std::pair<QString, QWidget*> shownText(QWidget& widget) {
    if (auto* label = qobject_cast<QLabel*>(&widget); label && label->pixmap().isNull())
        return {label->text(), label};
    // A notice reads whether its field takes input or not; on its page, not its frame.
    if (auto* text = qobject_cast<QTextEdit*>(&widget))
        return {text->toPlainText(), text->viewport()};
    auto* button = qobject_cast<QAbstractButton*>(&widget);
    // True only for two kinds of QAbstractButton, so button is not null where it is used. Push
    // buttons fall through to the empty result, as do disabled check boxes and tool buttons;
    // labels and text fields are taken even when disabled.
    const bool plainText =
        qobject_cast<QCheckBox*>(&widget) || (qobject_cast<QToolButton*>(&widget) && button->icon().isNull());
    if (plainText && widget.isEnabled())
        return {button->text(), button};
    return {};
}

}  // namespace

QStringList faintTexts(QWidget& window) {
    QStringList faint;
    for (QWidget* widget : controls(window)) {
        const auto [text, drawn] = shownText(*widget);
        // isVisibleTo also holds for widgets of a window not shown yet, provided they aren't
        // hidden themselves.
        if (text.trimmed().isEmpty() || !widget->isVisibleTo(&window))
            continue;
        // The comparison uses the unrounded ratio: 4.497 is reported although it prints as 4.50.
        if (const double ratio = textContrast(*drawn); ratio < 4.5)
            faint << QStringLiteral("%1 %2 : 1").arg(text.left(40)).arg(ratio, 0, 'f', 2);
    }
    return faint;
}

// The old font is saved before setFont replaces it; an empty family keeps the old one and changes
// the size alone.
DesktopFont::DesktopFont(int points, const QString& family) : before_(QApplication::font()) {
    QFont font = before_;
    font.setPointSize(points);
    if (!family.isEmpty())
        font.setFamilies({family});
    QApplication::setFont(font);
}

DesktopFont::~DesktopFont() { QApplication::setFont(before_); }

DarkPalette::DarkPalette() : before_(QApplication::palette()) {
    QPalette dark;
    const QColor window(53, 53, 53), base(42, 42, 42), light(240, 240, 240);
    // setColor without a group sets active, inactive and disabled alike, so disabled text is as
    // light as enabled text here.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        dark.setColor(role, window);
    dark.setColor(QPalette::Base, base);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, light);
    QApplication::setPalette(dark);
}

DarkPalette::~DarkPalette() { QApplication::setPalette(before_); }

QList<QWidget*> tabChain(QWidget& window) {
    if (window.layout())
        window.layout()->activate();  // places a window not shown yet
    QList<QWidget*> chain;
    // The focus chain is a ring, so the walk ends on coming back to the window itself.
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (w->window() == &window && w->isVisibleTo(&window) && w->isEnabled() && !w->focusProxy() &&
            (w->focusPolicy() & Qt::TabFocus) && !chain.contains(w))
            chain << w;
    // Starts the ring at a control that no other reads before. Rotating keeps the Tab order: OK,
    // Name, Class with Name at the top becomes Name, Class, OK. If no such control exists, the
    // chain stays as walked.
    const auto first = std::find_if(chain.begin(), chain.end(), [&](QWidget* w) {
        return std::none_of(chain.begin(), chain.end(),
                            [&](QWidget* other) { return readsBefore(placeIn(window, *other), placeIn(window, *w)); });
    });
    if (first != chain.end())
        std::rotate(chain.begin(), first, chain.end());
    return chain;
}

QStringList tabOrderFaults(QWidget& window) {
    const QList<QWidget*> chain = tabChain(window);
    QStringList faults;
    for (QWidget* w : chain)
        if (keepsTab(*w))
            faults << shortName(*w) + QStringLiteral(" keeps Tab");
    // Compares pairs at any distance, not just neighbours, so one misplaced control can give
    // several faults: A, D, B, C down a column yields "D before B" and "D before C".
    for (qsizetype i = 0; i < chain.size(); ++i)
        for (qsizetype j = i + 1; j < chain.size(); ++j)
            if (readsBefore(placeIn(window, *chain[j]), placeIn(window, *chain[i])))
                faults << shortName(*chain[i]) + QStringLiteral(" before ") + shortName(*chain[j]);
    return faults;
}

}  // namespace accessiblecontrols

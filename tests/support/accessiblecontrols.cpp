#include "accessiblecontrols.h"

#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace accessiblecontrols {
namespace {

QString described(QWidget& widget) {
    return QString::fromLatin1(widget.metaObject()->className()) + QLatin1Char(' ') + widget.objectName() +
           QStringLiteral(" at ") + QString::number(widget.x()) + QLatin1Char(',') + QString::number(widget.y());
}

bool isCommand(QWidget& widget) { return qobject_cast<QToolButton*>(&widget) || qobject_cast<QPushButton*>(&widget); }

QList<QWidget*> controls(QWidget& window) {
    QList<QWidget*> found;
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

// A combo box says its chosen item as its name; its label comes as a relation.
bool named(QWidget& widget) {
    return !name(widget).isEmpty() ||
           !QAccessible::queryAccessibleInterface(&widget)->relations(QAccessible::Label).isEmpty();
}

}  // namespace

QAccessible::Role role(QWidget& widget) { return QAccessible::queryAccessibleInterface(&widget)->role(); }

QString description(QWidget& widget) {
    return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Description);
}

QStringList unnamed(QWidget& window) {
    QStringList found;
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

}  // namespace accessiblecontrols

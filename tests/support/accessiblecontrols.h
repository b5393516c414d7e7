#pragma once

#include <QAccessible>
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

}  // namespace accessiblecontrols

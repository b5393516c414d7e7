#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

// The pieces the administrator's windows are made of, in the look they were designed in.
namespace formparts {

inline const QColor navy(0, 0, 128);
inline const QColor maroon(128, 0, 0);
// The grey of quiet texts, still 4.5 : 1 on the light panels (white down to #f0f0f0).
inline const QColor grey(105, 105, 105);

// A top-level window with a title but no system menu, so no close button.
void makeWindowWithoutCloseButton(QWidget& window, const QString& caption, const QColor& background);
// The fade-out before a program ends: opacity 255 down to 10 in steps of 5, no pause.
void fadeOut(QWidget& window);

// Centres the window on the primary screen; outerSize defaults to the window's size.
void centreOnScreen(QWidget& window, QSize outerSize = {});

// The colour and, for the texts standing on it that bring none of their own (check
// boxes, labels), black or white, whichever reads on it, under any desktop palette.
void fillBackground(QWidget& widget, const QColor& color);
// A face at a size in pixels, as the windows were designed.
QFont pixelFont(const QString& face, int pixelSize, bool bold = false);
// Face and size in pixels, and the text colour.
void setTextLook(QWidget& widget, const QString& face, int pixelSize, const QColor& color);

// A panel with a lowered inner bevel.
QFrame* loweredPanel(QWidget* parent, QRect geometry, const QColor& color);
// An auto-sized plain-text label.
QLabel* label(QWidget* parent, const QString& text, QPoint at, const QColor& color);
// A flat button with a hand cursor; its text reads on the background it stands on.
QToolButton* speedButton(QWidget* parent, const QString& caption, QRect geometry);

// Hints keep their lines joined by a carriage return; this shows each on a line of its own.
void showHintLines(QWidget& widget);

}  // namespace formparts

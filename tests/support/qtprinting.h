/*
 * GoogleTest finds these overloads by argument-dependent lookup, so they stand in the global
 * namespace, like the Qt types they print.
 */
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

#include <ostream>

// Readable values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
// QRect(10, 20, 30, 40) prints as (10, 20 30x40).
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << '(' << r.x() << ", " << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}

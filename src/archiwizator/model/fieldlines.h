#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

// UTF-8 text of one record a line ending in LF, fields separated by a tab; in a
// field "%", tab, LF and CR are written "%25", "%09", "%0A", "%0D".
namespace fieldlines {

// The lines of exactly `fieldCount` fields; other lines are passed over.
std::vector<QStringList> parse(const QByteArray& text, int fieldCount);
QByteArray join(const std::vector<QStringList>& lines);

}  // namespace fieldlines

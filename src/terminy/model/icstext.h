#pragma once

#include <QByteArray>

#include <vector>

// Calendar files as the text they are: where each component stands, and changing a
// component's own lines without touching the others, so that what we do not change
// is written back byte for byte.
namespace icstext {

// Bytes [from, to) of a file.
struct Span {
    qsizetype from = 0;
    qsizetype to = 0;
};

// One VCALENDAR: where its END line starts, and its components from each BEGIN line
// to the end of the line that ends it.
struct Calendar {
    qsizetype endLine = 0;
    std::vector<Span> components;
};

// The calendars in file order, found by their BEGIN and END lines (folded lines
// unfolded); what does not nest is left out for the caller to notice.
std::vector<Calendar> calendars(const QByteArray& bytes);

// One component's text, changed a content line at a time. Lines of the components
// inside it (alarms) are never touched; new lines go after the component's own.
class Component {
public:
    explicit Component(QByteArray text) : text_(std::move(text)) {}

    const QByteArray& text() const { return text_; }
    bool has(const char* name) const;
    // Replaces the first own line of that name, or adds one. `line` as libical
    // writes a property: folded, ending in CR LF; the component's own line ends are kept.
    void set(const char* name, const QByteArray& line);
    void add(const QByteArray& line);
    void remove(const char* name);

private:
    struct Line {
        Span span;
        QByteArray name;
    };
    // The component's own lines: not the first and last, nor those of nested components.
    std::vector<Line> ownLines() const;
    // Where a new own line goes: before the first nested component or the END line.
    qsizetype insertionPoint() const;
    QByteArray withOwnLineEnds(QByteArray line) const;

    QByteArray text_;
};

}  // namespace icstext

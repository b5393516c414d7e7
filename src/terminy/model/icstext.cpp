/*
 * Finds calendars, components and content lines by their byte offsets and edits a component's text
 * in place. Raw bytes are first joined into logical lines, and a depth counted over BEGIN and END
 * then tells whose line each one is. Offsets are worked out afresh for each edit, since an edit
 * moves all that follows it.
 */
#include "terminy/model/icstext.h"

namespace icstext {
namespace {

// A content line with its folds: where it starts and where the next one starts.
struct Logical {
    // Covers the raw bytes, folds and line ends included, for cutting; the unfolded text is for
    // comparing only.
    Span span;
    QByteArray unfolded;
};

std::vector<Logical> logicalLines(const QByteArray& bytes) {
    std::vector<Logical> lines;
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArray physical = bytes.mid(at, end - at);
        QByteArray content = physical;
        while (content.endsWith('\n') || content.endsWith('\r'))
            content.chop(1);
        // "SUMMARY:Din" and " ner", each ending in CR LF, become SUMMARY:Dinner with the span 0 to
        // 19. A leading space on the very first line has nothing to continue.
        const bool continuation = !lines.empty() && (physical.startsWith(' ') || physical.startsWith('\t'));
        if (continuation) {
            lines.back().span.to = end;
            lines.back().unfolded += content.mid(1);
        } else {
            lines.push_back({{at, end}, content});
        }
        at = end;
    }
    return lines;
}

// Stops at parameters as well as the value, so "dtstart;TZID=X:1" gives DTSTART.
QByteArray nameOf(const QByteArray& unfolded) {
    qsizetype end = 0;
    while (end < unfolded.size() && unfolded[end] != ':' && unfolded[end] != ';')
        ++end;
    return unfolded.left(end).trimmed().toUpper();
}

bool opens(const QByteArray& unfolded) { return nameOf(unfolded) == "BEGIN"; }
bool closes(const QByteArray& unfolded) { return nameOf(unfolded) == "END"; }

QByteArray valueOf(const QByteArray& unfolded) {
    const qsizetype colon = unfolded.indexOf(':');
    return colon < 0 ? QByteArray() : unfolded.mid(colon + 1).trimmed().toUpper();
}

}  // namespace

std::vector<Calendar> calendars(const QByteArray& bytes) {
    std::vector<Calendar> out;
    // 0 is outside, 1 in a calendar, 2 in its component, 3 in an alarm. A component is recorded
    // when the depth falls back to 1.
    int depth = 0;
    qsizetype componentStart = 0;
    for (const Logical& line : logicalLines(bytes)) {
        if (opens(line.unfolded)) {
            if (depth == 0 && valueOf(line.unfolded) == "VCALENDAR")
                out.emplace_back();
            else if (depth == 1)
                componentStart = line.span.from;
            ++depth;
        } else if (closes(line.unfolded) && depth > 0) {
            --depth;
            if (depth == 1 && !out.empty())
                out.back().components.push_back({componentStart, line.span.to});
            else if (depth == 0 && !out.empty())
                out.back().endLine = line.span.from;
        }
    }
    return out;
}

std::vector<Component::Line> Component::ownLines() const {
    std::vector<Line> own;
    const std::vector<Logical> lines = logicalLines(text_);
    int depth = 0;
    for (const Logical& line : lines) {
        if (opens(line.unfolded))
            ++depth;
        else if (closes(line.unfolded))
            --depth;
        else if (depth == 1)
            own.push_back({line.span, nameOf(line.unfolded)});
    }
    return own;
}

qsizetype Component::insertionPoint() const {
    const std::vector<Logical> lines = logicalLines(text_);
    // Skips the component's own BEGIN line.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (opens(lines[i].unfolded) || closes(lines[i].unfolded))
            return lines[i].span.from;
    return text_.size();
}

QByteArray Component::withOwnLineEnds(QByteArray line) const {
    if (!text_.contains("\r\n"))
        line.replace("\r\n", "\n");
    return line;
}

bool Component::has(const char* name) const {
    for (const Line& line : ownLines())
        if (line.name == name)
            return true;
    return false;
}

void Component::set(const char* name, const QByteArray& line) {
    // Returns after one replacement, which makes the remaining spans stale.
    for (const Line& own : ownLines())
        if (own.name == name) {
            text_.replace(own.span.from, own.span.to - own.span.from, withOwnLineEnds(line));
            return;
        }
    add(line);
}

void Component::add(const QByteArray& line) { text_.insert(insertionPoint(), withOwnLineEnds(line)); }

void Component::remove(const char* name) {
    const std::vector<Line> own = ownLines();
    // Goes backwards so that cutting a later line leaves the spans before it valid; every own line
    // of that name goes.
    for (auto line = own.rbegin(); line != own.rend(); ++line)
        if (line->name == name)
            text_.remove(line->span.from, line->span.to - line->span.from);
}

}  // namespace icstext

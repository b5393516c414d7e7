/*
 * Fills a diploma's texts from one row of a name list. fill() works on a copy: it replaces the
 * {column} placeholders in the header, body lines and recipient, and cuts filled text that
 * outgrows its record field. The recipient is taken from a chosen column unless its own text holds
 * a placeholder. cutRows() runs fill() on every row just to count those with a cut. Substitution
 * and the check for unknown names share one pattern, so they agree on what a placeholder is.
 */
#include "laurex/model/classlist/listmerge.h"

#include "laurex/model/classlist/namelist.h"
#include "laurex/model/dyplom/diplomarecord.h"

#include <QRegularExpression>

namespace listmerge {
namespace {

const QRegularExpression& placeholder() {
    static const QRegularExpression pattern(QStringLiteral("\\{([^{}]*)\\}"));
    return pattern;
}

bool hasPlaceholder(const QString& text) { return text.contains(placeholder()); }

// Unknown names stay as written; the window warns about them before printing.
QString substitute(const QString& text, const NameList& list, int row) {
    QString out;
    qsizetype from = 0;
    for (auto it = placeholder().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Matches are sought in the original text, so braces inside an inserted value are not
        // filled in again.
        out += QStringView(text).sliced(from, m.capturedStart() - from);
        const int column = list.column(m.captured(1).trimmed());
        out += column >= 0 ? list.rows.value(row, column) : m.capturedView(0);
        from = m.capturedEnd();
    }
    out += QStringView(text).sliced(from);
    return out;
}

// Whether the text was longer than the field.
bool cutTo(QString& text, int capacity) {
    if (text.size() <= capacity)
        return false;
    text.truncate(capacity);
    return true;
}

bool fillLine(QString& line, int capacity, const NameList& list, int row) {
    // A line without placeholders stays whole even past the capacity; only filled lines are cut
    // and reported.
    if (!hasPlaceholder(line))
        return false;
    line = substitute(line, list, row);
    return cutTo(line, capacity);
}

}  // namespace

QStringList unknownPlaceholders(const DiplomaTexts& texts, const NameList& list) {
    QStringList unknown;
    QStringList lines{texts.header, texts.recipient};
    for (const QString& line : texts.bodyLines)
        lines.append(line);
    for (const QString& line : lines)
        for (auto it = placeholder().globalMatch(line); it.hasNext();) {
            // Trimmed as in substitute(), so "{ Name }" and "{Name}" are one name and listed once.
            const QString name = it.next().captured(1).trimmed();
            if (list.column(name) < 0 && !unknown.contains(name))
                unknown.append(name);
        }
    return unknown;
}

bool recipientFromColumn(const DiplomaTexts& texts) { return !hasPlaceholder(texts.recipient); }

int defaultRecipientColumn(const NameList& list) { return list.columns.size() == 1 ? 0 : -1; }

FilledTexts fill(const DiplomaTexts& texts, const NameList& list, int row, int recipientColumn) {
    FilledTexts filled{texts, false};
    DiplomaTexts& out = filled.texts;
    bool cut = fillLine(out.header, diplomarecord::headerTextCapacity, list, row);
    // The call must stand left of the ||: the other way round, the first cut would keep later
    // lines from being filled.
    for (QString& line : out.bodyLines)
        cut = fillLine(line, diplomarecord::bodyLineCapacity, list, row) || cut;
    if (recipientFromColumn(texts)) {
        out.recipient = list.value(row, recipientColumn);
        cut = cutTo(out.recipient, diplomarecord::recipientTextCapacity) || cut;
    } else {
        cut = fillLine(out.recipient, diplomarecord::recipientTextCapacity, list, row) || cut;
    }
    filled.cut = cut;
    return filled;
}

int cutRows(const DiplomaTexts& texts, const NameList& list, int recipientColumn) {
    int count = 0;
    for (int row = 0; row < static_cast<int>(list.rows.size()); ++row)
        count += fill(texts, list, row, recipientColumn).cut ? 1 : 0;
    return count;
}

}  // namespace listmerge

#include "archiwizator/model/fieldlines.h"

#include <iterator>
#include <utility>

namespace fieldlines {
namespace {

// What a field may hold but a line of fields may not, and how it is written; "%"
// first, so that unescaping it last restores exactly what was escaped.
const std::pair<QLatin1StringView, QLatin1StringView> escapes[] = {
    {QLatin1StringView("%"), QLatin1StringView("%25")},
    {QLatin1StringView("\t"), QLatin1StringView("%09")},
    {QLatin1StringView("\n"), QLatin1StringView("%0A")},
    {QLatin1StringView("\r"), QLatin1StringView("%0D")},
};

QString escaped(QString field) {
    for (const auto& [plain, code] : escapes)
        field.replace(plain, code);
    return field;
}

QString unescaped(QString field) {
    for (auto it = std::rbegin(escapes); it != std::rend(escapes); ++it)
        field.replace(it->second, it->first);
    return field;
}

}  // namespace

std::vector<QStringList> parse(const QByteArray& text, int fieldCount) {
    std::vector<QStringList> lines;
    for (const QByteArray& line : text.split('\n')) {
        QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (fields.size() != fieldCount)
            continue;
        for (QString& field : fields)
            field = unescaped(field);
        lines.push_back(fields);
    }
    return lines;
}

QByteArray join(const std::vector<QStringList>& lines) {
    QByteArray bytes;
    for (const QStringList& line : lines) {
        QStringList fields;
        for (const QString& field : line)
            fields << escaped(field);
        bytes += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return bytes;
}

}  // namespace fieldlines

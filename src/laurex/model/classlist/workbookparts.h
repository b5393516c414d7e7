#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

// The XML parts of a ZIP-packed workbook. What a part inflates to is counted as it
// inflates, so a file claiming small sizes cannot take more than the caps.
class ZipParts {
public:
    // Throws BadWorkbook when the bytes are no readable ZIP.
    explicit ZipParts(const QByteArray& bytes);

    // The inflated part, or a null array when the ZIP has none of that name. Throws
    // BadWorkbook for an encrypted or damaged part, or past the caps.
    QByteArray part(const QString& name);
    bool has(const QString& name) const;

private:
    QByteArray bytes_;
    QStringList names_;
    qint64 inflated_ = 0;
};

// Reading a part's XML: a DTD (and with it every entity) is refused, as no
// workbook writer puts one there.
class PartXml {
public:
    PartXml(const QByteArray& xml, QString part);
    // The next start or end element; false at the end. Throws BadWorkbook for a
    // DTD or damaged XML.
    bool next();
    bool isStart() const { return xml_.isStartElement(); }
    bool isEnd() const { return xml_.isEndElement(); }
    bool is(QLatin1StringView localName) const { return xml_.name() == localName; }
    QString attribute(QLatin1StringView localName) const;
    // The text up to the end of this element: all of it, or only that inside
    // elements named `within`, leaving out the elements named `skipped`.
    QString text(QLatin1StringView within = {}, QLatin1StringView skipped = {});
    QXmlStreamReader& reader() { return xml_; }
    [[noreturn]] void fail() const;

private:
    QXmlStreamReader xml_;
    QString part_;
};

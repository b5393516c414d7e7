#include "shared/model/picture/svgreferences.h"

#include <QXmlStreamReader>

namespace svgreferences {
namespace {

bool local(QStringView target) {
    target = target.trimmed();
    if (target.startsWith(u'"') || target.startsWith(u'\''))
        target = target.mid(1).trimmed();
    return target.startsWith(u'#') || target.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

// CSS in a style attribute or element: url(...) only to the document's own parts
// or inline data, and no @import.
bool localStyle(QStringView css) {
    if (css.contains(QLatin1String("@import"), Qt::CaseInsensitive))
        return false;
    for (qsizetype at = css.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); at >= 0;
         at = css.indexOf(QLatin1String("url("), at + 4, Qt::CaseInsensitive))
        if (!local(css.mid(at + 4)))
            return false;
    return true;
}

bool localElement(const QXmlStreamReader& xml) {
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        if (attribute.name() == QLatin1String("href") && !local(attribute.value()))
            return false;
        if (!localStyle(attribute.value()))
            return false;
    }
    return true;
}

bool localDeclarations(const QXmlStreamReader& xml) {
    for (const QXmlStreamEntityDeclaration& entity : xml.entityDeclarations())
        if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
            return false;
    return true;
}

}  // namespace

Verdict check(const QByteArray& svg) {
    // The reader stops an entity that expands past its limit: a "billion laughs"
    // file ends here as broken.
    QXmlStreamReader xml(svg);
    bool inStyle = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            if (!localDeclarations(xml))
                return Verdict::OutsideReference;
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (xml.processingInstructionTarget().compare(QLatin1String("xml-stylesheet"), Qt::CaseInsensitive) == 0)
                return Verdict::OutsideReference;
            break;
        case QXmlStreamReader::StartElement:
            if (!localElement(xml))
                return Verdict::OutsideReference;
            inStyle = xml.name() == QLatin1String("style");
            break;
        case QXmlStreamReader::EndElement: inStyle = false; break;
        case QXmlStreamReader::Characters:
            if (inStyle && !localStyle(xml.text()))
                return Verdict::OutsideReference;
            break;
        case QXmlStreamReader::EntityReference:
            // An entity the reader could not expand from inside the file.
            return Verdict::OutsideReference;
        default: break;
        }
    }
    return xml.hasError() ? Verdict::Broken : Verdict::SelfContained;
}

}  // namespace svgreferences

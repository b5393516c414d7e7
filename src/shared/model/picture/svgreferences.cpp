#include "shared/model/picture/svgreferences.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace svgreferences {
namespace {

// Qt SVG opens anything that is not a real data URL as a file name, whatever its
// case or first character: only `data:type/subtype[;param=value…][;base64],` counts.
bool dataUrl(QStringView target) {
    static const QRegularExpression data(
        QStringLiteral("^data:([a-z0-9!#$&^_.+-]+/[a-z0-9!#$&^_.+-]+)?(;[a-z0-9!#$&^_.+-]+=[^;,]*)*(;base64)?,"),
        QRegularExpression::CaseInsensitiveOption);
    return data.match(target).hasMatch();
}

// Qt reads an inline picture by its content, whatever type the URL names; an SVG
// there would be read with no check at all. Only PNG and JPEG are taken.
bool embeddedRaster(QStringView url) {
    const qsizetype comma = url.indexOf(u',');
    const bool base64 = url.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive);
    const QByteArray start = url.mid(comma + 1, 64).toLatin1();
    const QByteArray bytes = base64 ? QByteArray::fromBase64(start) : QByteArray::fromPercentEncoding(start);
    return bytes.startsWith("\x89PNG\r\n\x1A\n") || bytes.startsWith("\xFF\xD8\xFF");
}

// The references met on the way; fragments are checked once every id is known.
class References {
public:
    void addId(QStringView id) { ids_.insert(id.toString()); }

    // A link to an element of this file or inline data; pictures take data only.
    bool link(QStringView target, bool picture) {
        if (dataUrl(target))
            return !picture || embeddedRaster(target);
        if (picture || !target.startsWith(u'#'))
            return false;
        fragments_.insert(target.mid(1).toString());
        return true;
    }

    // CSS in an attribute or a style element: url(...) only to the document's own
    // parts or inline data, and no @import; style text may hold no escapes, which
    // could spell either.
    bool style(QStringView css, bool styleText) {
        if (css.contains(QLatin1String("@import"), Qt::CaseInsensitive) || (styleText && css.contains(u'\\')))
            return false;
        for (qsizetype at = css.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); at >= 0;
             at = css.indexOf(QLatin1String("url("), at + 4, Qt::CaseInsensitive)) {
            QStringView target = css.mid(at + 4);
            if (const qsizetype end = target.indexOf(u')'); end >= 0)
                target = target.left(end);
            target = target.trimmed();
            if (target.size() >= 2 && (target.front() == u'"' || target.front() == u'\'') &&
                target.back() == target.front())
                target = target.mid(1, target.size() - 2);
            if (!link(target, false))
                return false;
        }
        return true;
    }

    bool element(const QXmlStreamReader& xml) {
        const bool picture = xml.name() == QLatin1String("image");
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name() == QLatin1String("href") && !link(attribute.value(), picture))
                return false;
            if (!style(attribute.value(), attribute.name() == QLatin1String("style")))
                return false;
        }
        return true;
    }

    bool allFragmentsFound() const {
        for (const QString& fragment : fragments_)
            if (!ids_.contains(fragment))
                return false;
        return true;
    }

private:
    QSet<QString> ids_;
    QSet<QString> fragments_;
};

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
    References references;
    // Style text runs on after a child element inside <style>.
    int depth = 0;
    int styleDepth = 0;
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
            ++depth;
            if (!references.element(xml))
                return Verdict::OutsideReference;
            if (const QStringView id = xml.attributes().value(QLatin1String("id")); !id.isEmpty())
                references.addId(id);
            if (styleDepth == 0 && xml.name() == QLatin1String("style"))
                styleDepth = depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth == styleDepth)
                styleDepth = 0;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (styleDepth > 0 && !references.style(xml.text(), true))
                return Verdict::OutsideReference;
            break;
        case QXmlStreamReader::EntityReference:
            // An entity the reader could not expand from inside the file.
            return Verdict::OutsideReference;
        default: break;
        }
    }
    if (xml.hasError())
        return Verdict::Broken;
    return references.allFragmentsFound() ? Verdict::SelfContained : Verdict::OutsideReference;
}

}  // namespace svgreferences

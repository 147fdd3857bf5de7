/*
 * Reads a part's relationships and turns their targets into part names inside the package. A
 * caller gets the relationships part's name from relationshipsPartOf(), parses its bytes with
 * readRelationships(), and resolves targets against the source part, not against the .rels part.
 */
#include "Relationships.h"

#include "XmlPart.h"

#include <QStringList>
#include <QUrl>

namespace vitaro::workbook {

bool Relationship::isOfKind(QStringView kind) const
{
    // The slash before the kind must match too, so a type ending in "/myworksheet" is not a
    // "worksheet".
    return type.endsWith(kind) && type.size() > kind.size() &&
           type[type.size() - kind.size() - 1] == u'/';
}

std::vector<Relationship> readRelationships(const QByteArray& part)
{
    XmlPart xml(part);
    xml.openRoot(u"Relationships");
    std::vector<Relationship> out;
    while (xml.nextChild()) {
        if (xml.is(u"Relationship")) {
            out.push_back(Relationship{
                xml.attribute(u"Id"), xml.attribute(u"Type"), xml.attribute(u"Target"),
                xml.attribute(u"TargetMode").compare(u"External", Qt::CaseInsensitive) == 0});
        }
        xml.skip();
    }
    xml.finish();
    return out;
}

QString relationshipsPartOf(const QString& sourcePart)
{
    // Without a slash lastIndexOf() gives -1, so the folder is empty and "" yields "_rels/.rels".
    const qsizetype slash = sourcePart.lastIndexOf(u'/');
    return sourcePart.left(slash + 1) + QStringLiteral("_rels/") + sourcePart.mid(slash + 1) +
           QStringLiteral(".rels");
}

std::optional<QString> targetPart(const QString& sourcePart, const QString& target)
{
    // Decoding comes before the split, so "%2E%2E" is handled as ".." and cannot slip past the
    // check below.
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    const bool absolute = decoded.startsWith(u'/');
    const QString folder = sourcePart.left(sourcePart.lastIndexOf(u'/') + 1);
    QStringList steps;
    const QString path = absolute ? decoded.mid(1) : folder + decoded;
    for (const QString& step : path.split(u'/')) {
        if (step == u".")
            continue;
        if (step == u"..") {
            // From "xl/workbook.xml", "../docProps/app.xml" drops "xl" and gives
            // "docProps/app.xml"; one more ".." would leave the package.
            if (steps.isEmpty())
                return std::nullopt;
            steps.removeLast();
        } else if (step.isEmpty()) {
            // An empty step comes from a doubled or trailing slash, or from an empty target.
            return std::nullopt;
        } else {
            steps.append(step);
        }
    }
    if (steps.isEmpty())
        return std::nullopt;
    return steps.join(u'/');
}

std::optional<QString> firstTargetOfKind(const std::vector<Relationship>& relationships,
                                         const QString& sourcePart, QStringView kind)
{
    for (const Relationship& r : relationships) {
        if (r.external || !r.isOfKind(kind))
            continue;
        // A target that does not resolve is passed over, and the search goes on.
        if (auto part = targetPart(sourcePart, r.target))
            return part;
    }
    return std::nullopt;
}

} // namespace vitaro::workbook

/*
 * Reads the styles part of a workbook into a list that tells, for each cell style, its number
 * format and whether that shows a date. readCellStyles first collects format codes and the format
 * id of each style, then joins the two; CellStyles answers lookups by style index.
 */
#include "CellStyles.h"

#include "NumberFormats.h"
#include "XmlPart.h"

#include <QHash>

namespace vitaro::workbook {
namespace {

// A missing or unreadable id counts as 0.
int formatId(const XmlPart& xml)
{
    bool ok = false;
    const int id = xml.attribute(u"numFmtId").toInt(&ok);
    return ok ? id : 0;
}

} // namespace

CellStyles::CellStyles() : general_{QStringLiteral("General"), false} {}

CellStyles::CellStyles(std::vector<NumberStyle> styles) : CellStyles()
{
    styles_ = std::move(styles);
}

// An index outside the list, negative ones included, gets the General style. The reference is to a
// member, so it must not outlive this object.
const NumberStyle& CellStyles::at(qint64 index) const
{
    return index >= 0 && index < qint64(styles_.size()) ? styles_[size_t(index)] : general_;
}

CellStyles readCellStyles(const QByteArray& part)
{
    XmlPart xml(part);
    xml.openRoot(u"styleSheet");
    QHash<int, QString> codes;
    std::vector<int> formatOfStyle;
    while (xml.nextChild()) {
        if (xml.is(u"numFmts")) {
            while (xml.nextChild()) {
                if (xml.is(u"numFmt"))
                    codes.insert(formatId(xml), xml.attribute(u"formatCode"));
                xml.skip();
            }
        } else if (xml.is(u"cellXfs")) {
            while (xml.nextChild()) {
                // Position in this list is the style index that at() takes, so the order of the
                // elements must be kept.
                if (xml.is(u"xf"))
                    formatOfStyle.push_back(formatId(xml));
                xml.skip();
            }
        } else {
            xml.skip();
        }
    }
    xml.finish();
    // Each format is looked at once, however many styles share it.
    QHash<int, NumberStyle> formats;
    std::vector<NumberStyle> styles;
    styles.reserve(formatOfStyle.size());
    // Joined only after the whole part is read, so it doesn't matter whether the codes or the
    // styles come first.
    for (const int id : formatOfStyle) {
        auto it = formats.constFind(id);
        if (it == formats.constEnd()) {
            const QString own = codes.value(id);
            // A code from the workbook wins over the built-in one of the same id; an empty or
            // absent one falls back to it.
            const QString code = own.isEmpty() ? builtinFormatCode(id) : own;
            it = formats.insert(id, NumberStyle{code, isDateFormat(code)});
        }
        styles.push_back(*it);
    }
    return CellStyles(std::move(styles));
}

} // namespace vitaro::workbook

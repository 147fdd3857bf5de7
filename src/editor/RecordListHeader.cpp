/*
 * Works out the room a column label needs: the model's own size hint when it has one, otherwise
 * the text, font, icon and sort arrow as the widget's style measures them.
 */
#include "RecordListHeader.h"

#include <QIcon>
#include <QStyleOptionHeader>

namespace vitaro {

RecordListHeader::RecordListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

QSize RecordListHeader::sectionSizeFromContents(int logicalIndex) const
{
    ensurePolished();
    const QAbstractItemModel* m = model();
    if (const QVariant hint = m->headerData(logicalIndex, orientation(), Qt::SizeHintRole);
        hint.isValid())
        return hint.toSize();
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.section = logicalIndex;
    const QVariant font = m->headerData(logicalIndex, orientation(), Qt::FontRole);
    opt.fontMetrics = QFontMetrics(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
    opt.text = m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant decoration = m->headerData(logicalIndex, orientation(), Qt::DecorationRole);
    // The model may hold the decoration as an icon or as a pixmap, so the pixmap is tried when no
    // icon comes out.
    opt.icon = decoration.value<QIcon>();
    if (opt.icon.isNull())
        opt.icon = decoration.value<QPixmap>();
    // Only a size is wanted here, so the arrow's direction need not match the real sort order.
    if (isSortIndicatorShown())
        opt.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this);
}

} // namespace vitaro

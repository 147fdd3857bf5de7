/*
 * Decides whether a cell's value ticks a phase; readRecord sets a role from it, and
 * continuesHeading takes such a cell as a sign that records have begun.
 */
#include "RoleMarks.h"

#include "LabelText.h"

namespace vitaro::sheetimport {

bool isRoleMark(const workbook::Cell& cell)
{
    if (cell.kind == workbook::ValueKind::Number || cell.kind == workbook::ValueKind::Boolean)
        return cell.number == 1;
    if (cell.kind != workbook::ValueKind::Text)
        return false;
    const QString mark = normalisedLabel(cell.text);
    for (const QStringView known : {u"○", u"●", u"◯", u"〇", u"◎", u"✓", u"✔", u"レ", u"1"})
        if (mark == known)
            return true;
    return false;
}

} // namespace vitaro::sheetimport

#include "TForm2.h"

namespace vitaro {
namespace {

// Characters the cell writer never stores; each becomes a blank.
constexpr QStringView kRefusedInCells = u"`!@$%^*{}[]\\|;><";

struct Cleaned {
    QString value;
    QString lastRemembered; // the value just before the last replacement
    bool replaced = false;
};

Cleaned cleanCellValue(const QString& value)
{
    Cleaned c{value, {}, false};
    for (QChar ch : kRefusedInCells) {
        if (!c.value.contains(ch))
            continue;
        c.lastRemembered = c.value;
        c.value.replace(ch, u' ');
        c.replaced = true;
    }
    return c;
}

QString cellText(int col0, int row)
{
    return column_letters(col0) + QString::number(row);
}

void reportCleaning(Dialogs& dialogs, const Cleaned& c)
{
    if (!c.replaced)
        return;
    dialogs.showMessage(QStringLiteral("不正な文字が入力されました\r以下の不正文字列：") +
                        c.lastRemembered + QStringLiteral("\r修正後の文字列:") + c.value);
}

template <class Target>
bool putout(Dialogs& dialogs, const Target& target, int Row, int Col, const QString& Value)
{
    const Cleaned c = cleanCellValue(Value);
    // User text is always stored as text: a value beginning with "=" never becomes a formula.
    target->range(cellText(Col, Row)).setValue(c.value);
    reportCleaning(dialogs, c);
    return false;
}

} // namespace

QString column_letters(int Index)
{
    return xl::columnName(Index + 1);
}

bool TForm2::text_excel_putout(const xl::SheetRef& sheet, int Row, int Col, const QString& Value)
{
    return putout(dialogs_, sheet, Row, Col, Value);
}

bool TForm2::text_excel_putout(const xl::AppRef& app, int Row, int Col, const QString& Value)
{
    return putout(dialogs_, app, Row, Col, Value);
}

QString TForm2::text_excel_putin(const xl::SheetRef& sheet, int Row, int Col)
{
    return sheet->range(cellText(Col - 1, Row)).value();
}

} // namespace vitaro

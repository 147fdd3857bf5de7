/*
 * Walks a worksheet row by row and, for each known label outside the project tables, finds the
 * value beside or below it and stores it in the imported sheet. readAll marks a label read and
 * hands it to readLabel, which collects cells through linesOf for items of several lines and
 * through valueOf for the rest. The grid's read marks keep a cell from serving two labels, and a
 * field's origin, once set, keeps later values out. Values that cannot be stored are left over
 * with a reason, except ages, which go back to the caller.
 */
#include "HeaderFields.h"

#include "CellText.h"
#include "HeaderLabels.h"
#include "ImportDates.h"
#include "LabelText.h"

#include <QRegularExpression>

#include <climits>

namespace vitaro::sheetimport {
namespace {

using workbook::Cell;

// Empty cells between a label and its value in a form of narrow columns.
constexpr int kMostGaps = 4;

// The whole text must match once normalised: 「氏 名：」 is a label, 「氏名：A」 is not.
bool isLabel(const Cell& cell)
{
    if (cell.kind != workbook::ValueKind::Text)
        return false;
    const QString label = normalisedLabel(cell.text);
    return headerItem(label) || isTitle(label);
}

struct HeaderReader {
    SheetGrid& grid;
    const std::vector<ProjectTable>& tables;
    ImportedSheet& imported;
    const QDate& today;
    HeaderRead read;

    bool inTable(int row, int column) const
    {
        for (const ProjectTable& table : tables)
            if (table.contains(row, column))
                return true;
        return false;
    }

    // The cells of row from column first to before bound, up to the first label.
    std::vector<const Cell*> run(int row, int first, int bound) const
    {
        std::vector<const Cell*> cells;
        for (const Cell* cell : grid.row(row)) {
            // Table cells are passed over before the label test, so a heading inside a table does
            // not end the run.
            if (cell->column < first || cell->column >= bound || inTable(row, cell->column))
                continue;
            if (isLabel(*cell))
                break;
            if (!grid.isRead(*cell))
                cells.push_back(cell);
        }
        return cells;
    }

    // The column of the next label right of the label's area on its first row.
    int boundRightOf(const workbook::Area& area) const
    {
        for (const Cell* cell : grid.row(area.firstRow))
            if (cell->column > area.lastColumn && isLabel(*cell))
                return cell->column;
        return INT_MAX;
    }

    // The nearest cell right of the label, past a few empty cells but not past an empty
    // merged box (the label's own value, left blank), or else the nearest below it.
    std::vector<const Cell*> valueOf(const workbook::Area& area) const
    {
        int gaps = 0;
        // Five places are tried at most: a label ending in column 2 looks at columns 3 to 7.
        for (int column = area.lastColumn + 1; gaps <= kMostGaps;) {
            const workbook::Area box = grid.areaAt(area.firstRow, column);
            if (const Cell* cell = grid.valueAt(box.firstRow, box.firstColumn)) {
                // A label, a table cell or a cell already read ends the whole search; the rows
                // below are not tried either.
                if (isLabel(*cell) || inTable(cell->row, cell->column) || grid.isRead(*cell))
                    return {};
                return {cell};
            }
            if (box.lastColumn > box.firstColumn || box.lastRow > box.firstRow)
                break;
            ++gaps;
            column = box.lastColumn + 1;
        }
        // A label ending in row 3 looks at rows 4 and 5, within its own columns only.
        for (int row = area.lastRow + 1; row <= area.lastRow + 2; ++row) {
            for (const Cell* cell : grid.row(row)) {
                if (cell->column < area.firstColumn || cell->column > area.lastColumn)
                    continue;
                if (isLabel(*cell) || inTable(row, cell->column) || grid.isRead(*cell))
                    return {};
                return {cell};
            }
        }
        return {};
    }

    // One line a row: a row of one cell gives its lines, a row of several one line of them all.
    QStringList linesOf(const workbook::Area& area, std::vector<const Cell*>& taken) const
    {
        // The bound found on the label's first row holds for the rows below too, which keeps a
        // neighbouring label's column out. With 資格 in column 1 and 技術 in column 5, columns 2 to 4
        // are read beside the label and 1 to 4 below it.
        const int bound = boundRightOf(area);
        QStringList lines;
        const auto add = [&](const std::vector<const Cell*>& cells) {
            QStringList texts;
            for (const Cell* cell : cells) {
                taken.push_back(cell);
                texts << cellLines(*cell, grid.date1904());
            }
            // One cell holding "A" and "B" on two lines gives two lines; two cells "A" and "B" in
            // a row give the one line "A B".
            if (cells.size() == 1)
                lines << texts;
            else if (!texts.isEmpty())
                lines << texts.join(u' ');
        };
        for (int row = area.firstRow; row <= area.lastRow; ++row)
            add(run(row, area.lastColumn + 1, bound));
        int blank = 0;
        for (int row = area.lastRow + 1; row <= grid.lastRow(); ++row) {
            if (inTable(row, area.firstColumn))
                break;
            bool cells = false;
            // Only the first cell met in these columns is tested. A label there ends the whole
            // value, while one further right just cuts that row short in run.
            for (const Cell* cell : grid.row(row))
                if (cell->column >= area.firstColumn && cell->column < bound) {
                    if (isLabel(*cell))
                        return lines;
                    cells = true;
                    break;
                }
            if (!cells) {
                // An empty row that mergedIn reports neither counts nor resets the count; a row
                // with cells resets it.
                if (!grid.mergedIn(row, area.firstColumn, bound - 1) && ++blank == 2)
                    break;
                continue;
            }
            blank = 0;
            add(run(row, area.firstColumn, bound));
        }
        return lines;
    }

    // BirthDate and Sex have no text here and give nullptr, so readLabel must handle both before
    // it dereferences the result.
    QString* textOf(Field field) const
    {
        Sheet& s = imported.sheet;
        switch (field) {
        case Field::Title:
            return &s.title;
        case Field::Name:
            return &s.name;
        case Field::Address:
            return &s.address;
        case Field::NearestStation:
            return &s.nearestStation;
        case Field::LastEducation:
            return &s.lastEducation;
        case Field::Qualifications:
            return &s.qualifications;
        case Field::Skills:
            return &s.skills;
        case Field::SelfPresentation:
            return &s.selfPresentation;
        case Field::WorkHistory:
            return &s.workHistory;
        case Field::BirthDate:
        case Field::Sex:
            break;
        }
        return nullptr;
    }

    std::optional<QDate> birthDate(const std::vector<const Cell*>& cells, const QString& text) const
    {
        if (cells.size() == 1)
            if (const std::optional<QDate> date = cellDate(*cells.front(), grid.date1904(), today))
                return date;
        // 「1985年4月1日（39歳）」, 「1985/4/1 満39歳」: the age beside the date.
        static const QRegularExpression age(QStringLiteral(R"(\([^)]*\)?|満?\d+歳)"));
        // NFKC has to come first, because the age pattern knows only the ASCII parenthesis and
        // digits.
        QString date = text.normalized(QString::NormalizationForm_KC);
        date.remove(age);
        return readImportDate(date, today);
    }

    static std::optional<QString> sexOf(const QString& text)
    {
        const QString sex = normalisedLabel(text);
        if (sex == u"男" || sex == u"男性")
            return QStringLiteral("男");
        if (sex == u"女" || sex == u"女性")
            return QStringLiteral("女");
        return std::nullopt;
    }

    void readLabel(const Cell& label, HeaderItem item)
    {
        const workbook::Area area = grid.areaAt(label.row, label.column);
        std::vector<const Cell*> cells;
        QString text;
        if (takesLines(item)) {
            text = joinedLines(linesOf(area, cells));
        } else {
            cells = valueOf(area);
            QStringList texts;
            for (const Cell* cell : cells)
                texts << cellLines(*cell, grid.date1904());
            text = texts.join(u' ');
        }
        if (cells.empty())
            return;
        // Marked before the value is judged, so that even a value that cannot be read is not taken
        // again by a later label.
        for (const Cell* cell : cells)
            grid.markRead(*cell);
        const Cell& first = *cells.front();

        // Empty only for Reading and Age, which both return before the field is dereferenced.
        const std::optional<Field> field = fieldOf(item);
        if (item == HeaderItem::Reading) {
            grid.leave(first, text, QStringLiteral("シートにふりがなの欄がありません"));
            return;
        }
        // An age is set aside, not left over at once, since a later label or worksheet may still
        // give the birth date.
        if (item == HeaderItem::Age) {
            read.ages.push_back(
                {first.row,
                 first.column,
                 {grid.origin(first), text, QStringLiteral("年齢だけで生年月日がありません")}});
            return;
        }
        // A set origin means the field is filled. As imported is shared by all worksheets of the
        // book, a 氏名 on the second one is left over when the first has given a name.
        if (!imported.origin(*field).isEmpty()) {
            grid.leave(first, text,
                       QStringLiteral("「%1」は %2 から読んであります")
                           .arg(normalisedLabel(label.text), imported.origin(*field)));
            return;
        }
        if (item == HeaderItem::BirthDate) {
            const std::optional<QDate> date = birthDate(cells, text);
            if (!date) {
                grid.leave(first, text, QStringLiteral("日付として読めません"));
                return;
            }
            imported.sheet.birthDate = *date;
        } else if (item == HeaderItem::Sex) {
            const std::optional<QString> sex = sexOf(text);
            if (!sex) {
                grid.leave(first, text, QStringLiteral("性別として読めません"));
                return;
            }
            imported.sheet.sex = *sex;
        } else {
            *textOf(*field) = text;
        }
        // Set only on success: after an unreadable date or sex the field stays open for a later
        // label.
        imported.origin(*field) = grid.origin(first);
    }

    void readAll()
    {
        for (const int row : grid.rows()) {
            for (const Cell* cell : grid.row(row)) {
                if (!isLabel(*cell) || inTable(row, cell->column) || grid.isRead(*cell))
                    continue;
                ++read.labels;
                grid.markRead(*cell);
                const QString label = normalisedLabel(cell->text);
                if (const std::optional<HeaderItem> item = headerItem(label)) {
                    readLabel(*cell, *item);
                } else if (imported.origin(Field::Title).isEmpty()) {
                    // The title is the label cell's own text, with the inner blanks that
                    // normalisedLabel ignored when matching.
                    imported.sheet.title = cell->text.trimmed();
                    imported.origin(Field::Title) = grid.origin(*cell);
                }
            }
        }
    }
};

} // namespace

// The tables must have been found on this same grid beforehand, since their places decide which
// labels and cells the header may use.
HeaderRead readHeader(SheetGrid& grid, const std::vector<ProjectTable>& tables,
                      ImportedSheet& imported, const QDate& today)
{
    HeaderReader reader{grid, tables, imported, today, {}};
    reader.readAll();
    return reader.read;
}

} // namespace vitaro::sheetimport

#include "SubmissionLayoutImport.h"

#include "ImportCells.h"
#include "ImportDates.h"
#include "PeriodText.h"
#include "formats/RecordTable.h"

#include <QStringList>

namespace vitaro::sheetimport {
namespace {

// The layout's grid: 34 columns from A; every box starts in a column of this grid.
constexpr int kLastColumn = 33;
constexpr int kTitleRow = 1;
constexpr int kHeaderRow = 3;
constexpr int kValueColumn = 4; // a header value's box starts in the grid's fifth column
// The project table's columns from the left: No., 期間, 業務内容; the environment, the
// language and the roles stand from the right.
constexpr int kPeriodColumn = 2;
constexpr int kWorkColumn = 7;
constexpr int kRoleCount = Record::kRoleCount;

// A row of the layout's text: one box across the whole width.
bool isWholeRow(const workbook::Worksheet& worksheet, int row)
{
    const workbook::Area* area = Cells(worksheet).mergeAt(row, 0);
    return area && area->lastColumn == kLastColumn && area->lastRow == row;
}

class SubmissionReader {
public:
    SubmissionReader(const workbook::Worksheet& worksheet, const Sheet& base, const QDate& today)
        : worksheet_(worksheet), cells_(worksheet), today_(today)
    {
        result_.shape = ImportedSheet::Shape::VitaroSubmission;
        result_.sheet = base;
    }

    ImportedSheet read()
    {
        int row = readHeader();
        row = readTexts(row);
        row = skipExperience(row);
        readProjects(row);
        return std::move(result_);
    }

private:
    void take(Field field, QString& item, int row, int column)
    {
        item = cells_.text(row, column);
        if (cells_.at(row, column))
            result_.origin(field) = cells_.name(row, column);
    }

    void leftOver(int row, int column, const QString& why)
    {
        result_.leftovers.append(Leftover{cells_.name(row, column), cells_.text(row, column), why});
    }

    // The value beside a label of the header's first row: the next cell to its right.
    int valueAfter(const QString& label) const
    {
        const auto row = cells_.row(kHeaderRow, 0);
        for (std::size_t i = 0; i + 1 < row.size(); ++i)
            if (row[i]->text == label)
                return row[i + 1]->column;
        return -1;
    }

    // Title, the date line, then 氏名 / 年齢 / 性別, 最寄駅, 最終学歴 and perhaps 住所, then
    // a gap. Returns the row after the gap.
    int readHeader()
    {
        Sheet& sheet = result_.sheet;
        take(Field::Title, sheet.title, kTitleRow, 0);
        take(Field::Name, sheet.name, kHeaderRow, kValueColumn);
        sheet.sex.clear();
        if (const int sex = valueAfter(QStringLiteral("性別")); sex >= 0)
            take(Field::Sex, sheet.sex, kHeaderRow, sex);
        if (const int age = valueAfter(QStringLiteral("年齢")); age >= 0 && cells_.at(kHeaderRow, age))
            leftOver(kHeaderRow, age, QStringLiteral("年齢だけで生年月日がありません"));
        take(Field::NearestStation, sheet.nearestStation, kHeaderRow + 1, kValueColumn);
        take(Field::LastEducation, sheet.lastEducation, kHeaderRow + 2, kValueColumn);
        int row = kHeaderRow + 3;
        if (cells_.text(row, 0) == QStringLiteral("住所")) {
            take(Field::Address, sheet.address, row, kValueColumn);
            ++row;
        }
        return row + 1;
    }

    // The four texts: each a heading, its lines a whole row each (an empty text one empty
    // row), and a gap.
    int readTexts(int row)
    {
        Sheet& sheet = result_.sheet;
        const std::tuple<int, Field, QString*> sections[] = {
            {1, Field::Qualifications, &sheet.qualifications},
            {2, Field::Skills, &sheet.skills},
            {4, Field::SelfPresentation, &sheet.selfPresentation},
            {5, Field::WorkHistory, &sheet.workHistory}};
        for (const auto& [tab, field, text] : sections) {
            if (!isWholeRow(worksheet_, row))
                break;
            sheet.tabCaptions.at(std::size_t(tab - 1)) = cells_.text(row, 0);
            ++row;
            QStringList lines;
            const int first = row;
            for (; isWholeRow(worksheet_, row); ++row)
                lines << cells_.text(row, 0);
            // An empty text is one empty row.
            *text = rowLinesText(lines);
            if (!text->isEmpty())
                result_.origin(field) = cells_.name(first, 0);
            ++row; // the gap
        }
        return row;
    }

    // 技術要素・経験年数 is worked out from the records, not kept: it is passed over, up to
    // the gap below it.
    int skipExperience(int row) const
    {
        if (cells_.text(row, 0) != QStringLiteral("技術要素・経験年数"))
            return row;
        while (row <= lastRow() && cells_.row(row, 0).size() > 0)
            ++row;
        return row + 1;
    }

    int lastRow() const
    {
        return worksheet_.cells.empty() ? 0 : worksheet_.cells.back().row;
    }

    // The projects' heading, the table's headings (one row, or two with the roles), then a
    // block a record.
    void readProjects(int row)
    {
        Sheet& sheet = result_.sheet;
        if (!isWholeRow(worksheet_, row))
            return;
        sheet.tabCaptions.at(2) = cells_.text(row, 0);
        ++row;
        const workbook::Area* no = cells_.mergeAt(row, 0);
        if (cells_.text(row, 0) != QStringLiteral("No.") || !no)
            return;
        const bool roles = no->lastRow > row;
        const int end = roles ? kLastColumn - kRoleCount : kLastColumn;
        const int environment = end - 7;
        const int language = end - 3;
        const int firstRole = end + 1;
        sheet.fieldNames.at(0) = cells_.text(row, kPeriodColumn);
        sheet.fieldNames.at(2) = cells_.text(row, environment);
        sheet.fieldNames.at(3) = cells_.text(row, language);
        sheet.roleGroupShown = roles;
        if (roles) {
            sheet.roleGroupTitle = cells_.text(row, firstRole);
            for (int k = 0; k < kRoleCount; ++k)
                sheet.roleLabels.at(std::size_t(k)) = cells_.text(row + 1, firstRole + k);
        }
        row = no->lastRow + 1;
        while (const workbook::Area* block = cells_.mergeAt(row, 0)) {
            if (cells_.text(row, 0) != QString::number(result_.records.size() + 1))
                break;
            ImportedRecord imported;
            imported.cell = cells_.name(row, 0);
            Record& record = imported.record;
            readPeriod(record, row);
            record.summary = cells_.text(row, kWorkColumn);
            QStringList details;
            for (int line = row + 1; line <= block->lastRow; ++line)
                details << cells_.text(line, kWorkColumn);
            record.details = rowLinesText(details);
            record.environment = cells_.text(row, environment);
            record.language = cells_.text(row, language);
            if (roles)
                for (int k = 0; k < kRoleCount; ++k)
                    record.roles.at(std::size_t(k)) = !cells_.text(row, firstRole + k).isEmpty();
            result_.records.append(imported);
            row = block->lastRow + 1;
        }
    }

    // 「2019年4月～\n2021年3月\n（2年0ヶ月）」: the first day of the start's month, the last of
    // the end's; 「現在」 is today.
    void readPeriod(Record& record, int row)
    {
        const PeriodText period = splitPeriod(cells_.text(row, kPeriodColumn), today_);
        const auto start = readImportDate(period.start, today_);
        const auto end = readImportDate(period.end, today_, MonthDay::Last);
        record.startDate = start ? records::dateText(*start) : period.start;
        record.endDate = end ? records::dateText(*end) : period.end;
        if ((!start && !period.start.isEmpty()) || (!end && !period.end.isEmpty()))
            leftOver(row, kPeriodColumn, QStringLiteral("日付として読めません"));
    }

    const workbook::Worksheet& worksheet_;
    Cells cells_;
    QDate today_;
    ImportedSheet result_;
};

} // namespace

bool isSubmissionLayout(const workbook::Worksheet& worksheet)
{
    const Cells cells(worksheet);
    return cells.text(kHeaderRow, 0) == QStringLiteral("氏名") &&
           cells.text(kHeaderRow + 1, 0) == QStringLiteral("最寄駅") &&
           cells.text(kHeaderRow + 2, 0) == QStringLiteral("最終学歴") &&
           isWholeRow(worksheet, kTitleRow);
}

ImportedSheet importSubmissionLayout(const workbook::Worksheet& worksheet, const Sheet& base,
                                     const QDate& today)
{
    return SubmissionReader(worksheet, base, today).read();
}

} // namespace vitaro::sheetimport

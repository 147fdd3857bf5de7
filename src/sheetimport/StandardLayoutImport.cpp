#include "StandardLayoutImport.h"

#include "ImportCells.h"
#include "RoleLabelOrder.h"
#include "formats/RecordTable.h"
#include "sheet/TypedDate.h"

#include <QStringList>

namespace vitaro::sheetimport {
namespace {

// Where the export puts the header's items: (row, column), columns from A = 0.
constexpr int kTitleRow = 1, kTitleColumn = 11;
constexpr int kHeaderRow = 3;
constexpr int kNameColumn = 5, kBirthColumn = 19, kAgeColumn = 25, kSexColumn = 29;
constexpr int kEducationRow = 4, kEducationColumn = 5, kStationColumn = 17;
constexpr int kLeft = 1, kRight = 30;
constexpr int kWorkHistoryHeadingRow = 5;
constexpr int kRecordColumn = 6; // G: the summary lines and the roles

const QString kColon = QStringLiteral("：");

QString withoutColon(const QString& heading)
{
    return heading.endsWith(kColon) ? heading.chopped(kColon.size()) : heading;
}

// The text of the lines from row first to row last of column B, one to a row.
QString linesText(const Cells& cells, int first, int last)
{
    QStringList lines;
    for (int row = first; row <= last; ++row)
        lines << cells.text(row, kLeft);
    return rowLinesText(lines);
}

// "概要：text" as its name and its value; a line without the colon is all value.
std::pair<QString, QString> namedLine(const QString& line)
{
    const qsizetype colon = line.indexOf(kColon);
    if (colon < 0)
        return {QString(), line};
    return {line.left(colon), line.mid(colon + kColon.size())};
}

// The self-presentation block: the first merge across the used width below the header.
const workbook::Area* selfPresentationBlock(const workbook::Worksheet& worksheet)
{
    const workbook::Area* found = nullptr;
    for (const workbook::Area& area : worksheet.merges) {
        if (area.firstColumn == kLeft && area.lastColumn == kRight &&
            area.firstRow > kWorkHistoryHeadingRow && (!found || area.firstRow < found->firstRow))
            found = &area;
    }
    return found;
}

class StandardReader {
public:
    StandardReader(const workbook::Worksheet& worksheet, const Sheet& base)
        : worksheet_(worksheet), cells_(worksheet)
    {
        result_.shape = ImportedSheet::Shape::VitaroStandard;
        result_.sheet = base;
    }

    ImportedSheet read()
    {
        readHeader();
        const workbook::Area* block = selfPresentationBlock(worksheet_);
        if (!block) {
            leftOver(worksheet_.name, QString(), QStringLiteral("文章の欄が見つかりません"));
            return std::move(result_);
        }
        readTexts(*block);
        readRecords(block->lastRow);
        return std::move(result_);
    }

private:
    void take(Field field, QString& item, int row, int column)
    {
        if (const workbook::Cell* cell = cells_.at(row, column)) {
            item = cell->text;
            result_.origin(field) = cells_.name(row, column);
        } else {
            item.clear();
        }
    }

    void leftOver(const QString& cell, const QString& text, const QString& why)
    {
        result_.leftovers.append(Leftover{cell, text, why});
    }

    void readHeader()
    {
        Sheet& sheet = result_.sheet;
        take(Field::Title, sheet.title, kTitleRow, kTitleColumn);
        take(Field::Name, sheet.name, kHeaderRow, kNameColumn);
        take(Field::Sex, sheet.sex, kHeaderRow, kSexColumn);
        take(Field::LastEducation, sheet.lastEducation, kEducationRow, kEducationColumn);
        take(Field::NearestStation, sheet.nearestStation, kEducationRow, kStationColumn);

        QString birth = cells_.text(kHeaderRow, kBirthColumn);
        if (birth.endsWith(u'生'))
            birth.chop(1);
        if (const auto date = readTypedDate(birth)) {
            sheet.birthDate = *date;
            result_.origin(Field::BirthDate) = cells_.name(kHeaderRow, kBirthColumn);
        } else if (!birth.isEmpty()) {
            leftOver(cells_.name(kHeaderRow, kBirthColumn), birth,
                     QStringLiteral("日付として読めません"));
        } else if (const workbook::Cell* age = cells_.at(kHeaderRow, kAgeColumn)) {
            // An anonymised copy shows an age in place of the birth date.
            leftOver(cells_.name(kHeaderRow, kAgeColumn), age->text,
                     QStringLiteral("年齢だけで生年月日がありません"));
        }
    }

    void takeCaption(int tab, int row)
    {
        const QString heading = cells_.text(row, kLeft);
        if (!heading.isEmpty())
            result_.sheet.tabCaptions.at(std::size_t(tab - 1)) = withoutColon(heading);
    }

    void takeText(Field field, QString& item, int first, int last)
    {
        item = linesText(cells_, first, last);
        if (!item.isEmpty())
            result_.origin(field) = cells_.name(first, kLeft);
    }

    // Work history from row 6, then the qualifications' and the skills' headings, then the
    // skills, an empty row and the self-presentation's heading right above its block.
    void readTexts(const workbook::Area& block)
    {
        Sheet& sheet = result_.sheet;
        const int selfHeading = block.firstRow - 1;
        const int skillsLast = selfHeading - 2;
        const auto [qualifications, skills] = textHeadings(skillsLast);
        takeCaption(5, kWorkHistoryHeadingRow);
        takeCaption(1, qualifications);
        takeCaption(2, skills);
        takeCaption(4, selfHeading);
        takeText(Field::WorkHistory, sheet.workHistory, kWorkHistoryHeadingRow + 1,
                 qualifications - 1);
        takeText(Field::Qualifications, sheet.qualifications, qualifications + 1, skills - 1);
        takeText(Field::Skills, sheet.skills, skills + 1, skillsLast);
        if (const workbook::Cell* text = cells_.at(block.firstRow, kLeft)) {
            sheet.selfPresentation = text->text;
            result_.origin(Field::SelfPresentation) = cells_.name(block.firstRow, kLeft);
        } else {
            sheet.selfPresentation.clear();
        }
    }

    // The rows of the qualifications' and the skills' headings between the work history's
    // heading and the last skills row: the rows of column B that end with the heading colon.
    // A line of text may end with one too; the captions of the sheet before settle that, and
    // otherwise the first such row and the last one are taken.
    std::pair<int, int> textHeadings(int skillsLast) const
    {
        QList<int> rows;
        for (int row = kWorkHistoryHeadingRow + 1; row <= skillsLast; ++row)
            if (cells_.text(row, kLeft).endsWith(kColon))
                rows << row;
        if (rows.size() < 2)
            return {kWorkHistoryHeadingRow + 2, kWorkHistoryHeadingRow + 4};
        const Sheet& sheet = result_.sheet;
        int qualifications = rows.first();
        int skills = rows.last();
        for (int row : rows) {
            const QString caption = withoutColon(cells_.text(row, kLeft));
            if (caption == sheet.tabCaption(1) && qualifications == rows.first())
                qualifications = row;
            if (caption == sheet.tabCaption(2) && row > qualifications)
                skills = row;
        }
        return {qualifications, skills};
    }

    // The project heading under the self-presentation block, then one block a record:
    // 「No.n」 two rows below its base row, the period and the named lines, the roles, and
    // the details merged below them.
    void readRecords(int base)
    {
        takeCaption(3, base + 1);
        RoleLabelOrder roles(result_.sheet.roleLabels);
        bool rolesSeen = false;
        QList<QStringList> shownRoles;
        int r = base;
        for (int n = 1;; ++n) {
            if (cells_.text(r + 2, kLeft) != QStringLiteral("No.") + QString::number(n))
                break;
            ImportedRecord imported;
            imported.cell = cells_.name(r + 2, kLeft);
            Record& record = imported.record;
            record.startDate = cells_.text(r + 3, kLeft);
            record.endDate = cells_.text(r + 5, kLeft);
            record.summary = namedValue(r + 3, 1);
            record.environment = namedValue(r + 4, 2);
            record.language = namedValue(r + 5, 3);
            QStringList labels;
            for (const workbook::Cell* cell : cells_.row(r + 6, kRecordColumn))
                labels << cell->text;
            rolesSeen = rolesSeen || !labels.isEmpty();
            shownRoles << labels;
            // The details are written one row into their block, which the merge then shows
            // from its first cell: a workbook may hold them in either.
            QString details = cells_.text(r + 7, kLeft);
            if (details.isEmpty())
                details = cells_.text(r + 8, kLeft);
            if (details.endsWith(QStringLiteral("\r\n")))
                details.chop(2);
            record.details = details;
            result_.records.append(imported);
            const workbook::Area* detailsBlock = cells_.mergeAt(r + 7, kLeft);
            const int extra = detailsBlock ? std::max(0, detailsBlock->lastRow - (r + 9)) : 0;
            r += 8 + extra;
        }
        const RoleLabelOrder::Placed placed = roles.place(shownRoles);
        result_.sheet.roleLabels = placed.labels;
        for (qsizetype i = 0; i < result_.records.size(); ++i)
            result_.records[i].record.roles = placed.roles.at(i);
        for (const QString& label : placed.unplaced)
            leftOver(worksheet_.name, label, QStringLiteral("担当範囲の欄が足りません"));
        if (rolesSeen)
            result_.sheet.roleGroupShown = true;
    }

    // The value of a named record line; its name (field name index 1 to 3) is taken as the
    // sheet's from the first record that has it.
    QString namedValue(int row, int fieldName)
    {
        const auto [name, value] = namedLine(cells_.text(row, kRecordColumn));
        if (!name.isEmpty() && !fieldNamesTaken_[fieldName - 1]) {
            result_.sheet.fieldNames.at(std::size_t(fieldName)) = name;
            fieldNamesTaken_[fieldName - 1] = true;
        }
        return value;
    }

    const workbook::Worksheet& worksheet_;
    Cells cells_;
    ImportedSheet result_;
    std::array<bool, 3> fieldNamesTaken_{};
};

} // namespace

bool isStandardLayout(const workbook::Worksheet& worksheet)
{
    const Cells cells(worksheet);
    return cells.text(kHeaderRow, kLeft) == QStringLiteral("名前：") &&
           cells.text(kHeaderRow, 15) == QStringLiteral("生年月日：") &&
           cells.text(kHeaderRow, 27) == QStringLiteral("性別：") &&
           cells.text(kEducationRow, kLeft) == QStringLiteral("最終学歴：");
}

ImportedSheet importStandardLayout(const workbook::Worksheet& worksheet, const Sheet& base)
{
    return StandardReader(worksheet, base).read();
}

} // namespace vitaro::sheetimport

/*
 * Shows an imported workbook for correction and turns the edited widgets back into a sheet. The
 * constructor builds three pages from found_: header items and texts, a table of records, and a
 * list of values that found no place. Pressing the import button runs accept, which has shown()
 * read the widgets over a copy of found_. Either a complete sheet comes back and becomes answer_,
 * or the first problem is displayed and the dialog stays open with the user's entries intact.
 */
#include "ImportReviewDialog.h"

#include "DialogControls.h"
#include "formats/Clock.h"
#include "formats/LinesFile.h"
#include "formats/RecordTable.h"
#include "sheet/TypedDate.h"
#include "sheetimport/ImportDates.h"
#include "sheetimport/WorkbookImport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vitaro {
namespace {

using sheetimport::Field;

// Joins the role labels in a table cell and splits them again when the cell is read back, so both
// directions must use the same text.
const QString kRoleSeparator = QStringLiteral("・");

struct FieldRow {
    Field field;
    const char16_t* caption;
};

// The header's items in the order of the main window.
constexpr FieldRow kHeaderRows[] = {
    {Field::Title, u"タイトル"},       {Field::Name, u"名前"},
    {Field::BirthDate, u"生年月日"},   {Field::Sex, u"性別"},
    {Field::Address, u"住所"},         {Field::NearestStation, u"最寄駅"},
    {Field::LastEducation, u"最終学歴"},
};

// The four texts and the tab (1 to 5) whose caption names each.
constexpr std::pair<Field, int> kTextRows[] = {
    {Field::WorkHistory, 5},
    {Field::Qualifications, 1},
    {Field::Skills, 2},
    {Field::SelfPresentation, 4},
};

// Gives the text member behind a field, for reading or for assignment. BirthDate is a date and has
// no such text: callers must handle it before coming here, because reaching the end is undefined
// behaviour.
QString& item(Sheet& sheet, Field field)
{
    switch (field) {
    case Field::Title: return sheet.title;
    case Field::Name: return sheet.name;
    case Field::Sex: return sheet.sex;
    case Field::Address: return sheet.address;
    case Field::NearestStation: return sheet.nearestStation;
    case Field::LastEducation: return sheet.lastEducation;
    case Field::Qualifications: return sheet.qualifications;
    case Field::Skills: return sheet.skills;
    case Field::SelfPresentation: return sheet.selfPresentation;
    case Field::WorkHistory: return sheet.workHistory;
    case Field::BirthDate: break;
    }
    Q_UNREACHABLE();
}

QString shownDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// A stored text that does not read as a date is shown unchanged rather than blanked, so the user
// sees what was found and can correct it.
QString shownDate(const QString& stored)
{
    const auto date = records::readDateText(stored);
    return date ? shownDate(*date) : stored;
}

QString cellShown(const QString& cell)
{
    return cell.isEmpty() ? QStringLiteral("―") : cell;
}

// The numbers in roleList are positions in the sheet's roleLabels. shown() does the reverse,
// finding each label's position to set the role again.
QString rolesShown(const Sheet& sheet, const Record& record)
{
    QStringList labels;
    for (int k : record.roleList())
        labels << sheet.roleLabels.at(std::size_t(k));
    return labels.join(kRoleSeparator);
}

// The details of a record are edited as lines, not as one line of a table cell.
class LinesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override
    {
        auto* editor = new QPlainTextEdit(parent);
        editor->setAccessibleName(QStringLiteral("詳細"));
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The cast here and in setModelData relies on createEditor, which makes nothing but a
        // QPlainTextEdit.
        static_cast<QPlainTextEdit*>(editor)->setPlainText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QPlainTextEdit*>(editor)->toPlainText(), Qt::EditRole);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override
    {
        QRect area = option.rect;
        // The editor is at least six text lines high and may cover the rows below. With a line
        // height of 16 and a row of 30 it becomes 96 high; a row of 120 keeps its 120.
        area.setHeight(std::max(area.height(), 6 * option.fontMetrics.height()));
        editor->setGeometry(area);
    }
};

QString shapeText(sheetimport::ImportedSheet::Shape shape)
{
    switch (shape) {
    case sheetimport::ImportedSheet::Shape::VitaroStandard:
        return QStringLiteral("このプログラムが出力したブック（従来の形式）として読み取りました。");
    case sheetimport::ImportedSheet::Shape::VitaroSubmission:
        return QStringLiteral("このプログラムが出力したブック（提出用）として読み取りました。");
    case sheetimport::ImportedSheet::Shape::Labelled:
        break;
    }
    return QStringLiteral("見出しの語から項目を探して読み取りました。");
}

} // namespace

// The page builders read found_ and create the widgets that shown() reads later, so all three
// pages have to exist before accept can run.
ImportReviewDialog::ImportReviewDialog(const sheetimport::ImportedSheet& found,
                                       const QString& fileName, QWidget* parent)
    : QDialog(parent), found_(found)
{
    setObjectName(QStringLiteral("ImportReviewDialog"));
    setWindowTitle(QStringLiteral("取り込みの確認"));
    // Both values go into a single arg call, so a file name that happens to contain %2 is not
    // filled in a second time.
    auto* intro = new QLabel(
        QStringLiteral("「%1」から読み取った内容です。%2\n直すところを直して「取り込む」を押すと、"
                       "新しいシートになります。")
            .arg(QFileInfo(fileName).fileName(), shapeText(found.shape)),
        this);
    intro->setWordWrap(true);
    pages_ = new QTabWidget(this);
    pages_->setAccessibleName(QStringLiteral("取り込む内容"));
    pages_->addTab(fieldsPage(), QStringLiteral("基本情報と文章(&B)"));
    pages_->addTab(recordsPage(),
                   QStringLiteral("案件 %1 件(&P)").arg(found.records.size()));
    pages_->addTab(leftoversPage(),
                   QStringLiteral("取り込めなかった値 %1 件(&L)").arg(found.leftovers.size()));
    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00020;"));
    problem_->hide();

    auto* buttons = new QDialogButtonBox(this);
    import_ = named(new QPushButton(QStringLiteral("取り込む(&I)"), this));
    cancel_ = named(new QPushButton(QStringLiteral("キャンセル"), this));
    // As the default button it also answers Enter pressed in a line edit.
    import_->setDefault(true);
    buttons->addButton(import_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportReviewDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ImportReviewDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(pages_, 1);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    resize(860, 620);
}

// Chooses the kind of widget for a field, and shown() depends on that choice: it reads sex from
// sex_, the birth date and other header items through lineEdit(), and the four texts through
// textEdit().
QWidget* ImportReviewDialog::editorFor(Field field)
{
    const Sheet& sheet = found_.sheet;
    if (field == Field::Sex) {
        sex_ = new QComboBox(this);
        sex_->addItems({QString(), QStringLiteral("男"), QStringLiteral("女")});
        // findText gives -1 for a text that is not in the list, which max turns into 0, the blank
        // entry. 男 gives 1 and 女 gives 2. Any other text therefore appears as blank, and blank is
        // what an accepted sheet gets.
        sex_->setCurrentIndex(std::max(0, int(sex_->findText(sheet.sex))));
        return sex_;
    }
    if (field == Field::BirthDate) {
        // Without a source cell the date in the sheet was not read from the workbook, so the box
        // starts empty. An empty box leaves that date as it is when the dialog is accepted.
        auto* edit = new QLineEdit(
            found_.origin(Field::BirthDate).isEmpty() ? QString() : shownDate(sheet.birthDate),
            this);
        edit->setPlaceholderText(QStringLiteral("例: 1990/05/15"));
        return edit;
    }
    // item() hands out a reference that can be written through, so it needs a sheet that is not
    // const; the copy serves only this lookup.
    Sheet copy = sheet;
    const QString text = item(copy, field);
    // The comparison rests on the order of the Field values: the four long texts must come at or
    // after Qualifications and the header items before it. A field on the wrong side would get the
    // wrong widget, and lineEdit() or textEdit() would return null for it.
    if (field >= Field::Qualifications) {
        auto* edit = new QPlainTextEdit(text, this);
        // Tab moves on to the next field instead of entering a tab character.
        edit->setTabChangesFocus(true);
        return edit;
    }
    return new QLineEdit(text, this);
}

QWidget* ImportReviewDialog::fieldsPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("項目"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("読み取った値"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("セル"), page), 0, 2);
    int row = 1;
    // Stores each editor under its field's number, where lineEdit() and textEdit() look it up. The
    // row counter starts at 1 because row 0 holds the headings.
    const auto addRow = [&](Field field, const QString& caption) {
        QWidget* editor = editorFor(field);
        editors_.at(std::size_t(field)) = editor;
        grid->addWidget(labelFor(editor, caption, page), row, 0, Qt::AlignTop);
        grid->addWidget(editor, row, 1);
        auto* cell = new QLabel(cellShown(found_.origin(field)), page);
        cell->setAccessibleName(caption + QStringLiteral("のセル"));
        cell->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(cell, row, 2, Qt::AlignTop);
        // Only the long texts share the spare height; the single-line rows keep their natural
        // size.
        grid->setRowStretch(row, field >= Field::Qualifications ? 1 : 0);
        ++row;
    };
    for (const FieldRow& header : kHeaderRows)
        addRow(header.field, QString::fromUtf16(header.caption));
    for (const auto& [field, tab] : kTextRows)
        addRow(field, found_.sheet.tabCaption(tab));
    grid->setColumnStretch(1, 1);
    return page;
}

// Builds one table row for each found record, in the same order. shown() uses the row number as
// the index into the records, so rows must not be sorted, added or removed.
QWidget* ImportReviewDialog::recordsPage()
{
    const Sheet& sheet = found_.sheet;
    records_ = new QTableWidget(int(found_.records.size()), ColumnCount, this);
    records_->setAccessibleName(QStringLiteral("案件"));
    records_->setHorizontalHeaderLabels({QStringLiteral("開始"), QStringLiteral("終了"),
                                         sheet.recordFieldName(0), sheet.recordFieldName(1),
                                         sheet.recordFieldName(2), sheet.roleGroupTitle,
                                         QStringLiteral("詳細"), QStringLiteral("セル")});
    records_->setItemDelegateForColumn(Details, new LinesDelegate(records_));
    for (int row = 0; row < found_.records.size(); ++row) {
        const sheetimport::ImportedRecord& found = found_.records.at(row);
        const Record& record = found.record;
        // These texts stand in the order of the column constants and of the header labels above; a
        // new column has to be placed alike in all three.
        const QString texts[ColumnCount] = {
            shownDate(record.startDate), shownDate(record.endDate), record.summary,
            record.environment,          record.language,           rolesShown(sheet, record),
            record.details,              found.cell};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* cell = new QTableWidgetItem(texts[column]);
            // The source cell is there for information: it cannot be edited, and shown() does not
            // read it.
            if (column == Cell)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            records_->setItem(row, column, cell);
        }
    }
    records_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    records_->resizeColumnsToContents();
    // After fitting to the contents, long texts are held to 220 pixels so that they don't push the
    // other columns out of view: a width of 500 becomes 220, while 120 stays.
    for (int column : {Summary, Environment, Language, Details})
        records_->setColumnWidth(column, std::min(records_->columnWidth(column), 220));
    records_->horizontalHeader()->setStretchLastSection(true);
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* hint = new QLabel(
        QStringLiteral("日付は 2019/04/01 のように、%1は「%2」で区切って書きます。")
            .arg(sheet.roleGroupTitle, kRoleSeparator),
        page);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addWidget(records_);
    return page;
}

// This page is for reading only. The list has no influence on the accepted sheet, and the hint
// differs when nothing was left over.
QWidget* ImportReviewDialog::leftoversPage()
{
    leftovers_ = new QListWidget(this);
    leftovers_->setAccessibleName(QStringLiteral("取り込めなかった値"));
    for (const sheetimport::Leftover& leftover : found_.leftovers)
        leftovers_->addItem(sheetimport::leftoverLine(leftover));
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* hint = new QLabel(found_.leftovers.isEmpty()
                                ? QStringLiteral("シートに入らなかった値はありません。")
                                : QStringLiteral("次の値はシートに入りません。必要なら取り込んだ後で"
                                                 "書き写してください。"),
                            page);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addWidget(leftovers_);
    return page;
}

// Gives null when the field's editor is of another kind, as for Sex or the long texts; the callers
// use the result unchecked, so they must ask only for line-edit fields.
QLineEdit* ImportReviewDialog::lineEdit(Field field) const
{
    return qobject_cast<QLineEdit*>(editors_.at(std::size_t(field)));
}

QPlainTextEdit* ImportReviewDialog::textEdit(Field field) const
{
    return qobject_cast<QPlainTextEdit*>(editors_.at(std::size_t(field)));
}

// Reads every widget into a copy of found_, so a refused attempt changes nothing and the user can
// try again. The checks run in order, birth date first and then record by record, and the first
// failure ends the reading with its message and no sheet.
ImportReviewDialog::Shown ImportReviewDialog::shown() const
{
    sheetimport::ImportedSheet sheet = found_;
    Sheet& s = sheet.sheet;
    for (const FieldRow& header : kHeaderRows) {
        // Sex sits in a combo box and the birth date needs parsing, so both are read separately
        // below.
        if (header.field == Field::Sex || header.field == Field::BirthDate)
            continue;
        item(s, header.field) = lineEdit(header.field)->text();
    }
    for (const auto& [field, tab] : kTextRows)
        item(s, field) = lines::normaliseLineEnds(textEdit(field)->toPlainText());
    s.sex = sex_->currentText();
    const QString birth = lineEdit(Field::BirthDate)->text().trimmed();
    // An empty box is no error: the copy keeps the birth date it came with.
    if (!birth.isEmpty()) {
        const auto date = readTypedDate(birth);
        if (!date)
            return {std::nullopt, QStringLiteral("生年月日が日付として読めません：") + birth};
        s.birthDate = *date;
    }
    for (int row = 0; row < records_->rowCount(); ++row) {
        Record& record = sheet.records[row].record;
        const auto text = [&](int column) { return records_->item(row, column)->text(); };
        // Reads one period cell into the stored text. An empty cell clears the date and counts as
        // success, so a record may lack a start or an end. A text that cannot be read returns
        // false and leaves the stored value alone.
        const auto date = [&](int column, QString& stored) -> bool {
            const QString typed = text(column).trimmed();
            if (typed.isEmpty()) {
                stored.clear();
                return true;
            }
            const auto read = sheetimport::readImportDate(
                typed, clock::today(),
                column == End ? sheetimport::MonthDay::Last : sheetimport::MonthDay::First);
            if (read)
                stored = records::dateText(*read);
            return read.has_value();
        };
        // The start is tried before the end, and one message covers both. Rows count from 0 but
        // the message from 1, so row 0 is reported as 案件 1.
        if (!date(Start, record.startDate) || !date(End, record.endDate))
            return {std::nullopt, QStringLiteral("案件 %1 の期間が日付として読めません").arg(row + 1)};
        record.summary = text(Summary);
        record.environment = text(Environment);
        record.language = text(Language);
        record.details = lines::normaliseLineEnds(text(Details));
        // All roles are cleared first, so a label the user deleted from the cell is dropped from
        // the record too.
        record.roles = {};
        // Empty pieces are skipped and blanks around a label ignored, so a doubled or trailing
        // separator does no harm. A label must otherwise match one of the sheet's exactly;
        // repeating one merely sets the same role twice.
        for (const QString& label : text(Roles).split(kRoleSeparator, Qt::SkipEmptyParts)) {
            const auto at = std::find(s.roleLabels.begin(), s.roleLabels.end(), label.trimmed());
            if (at == s.roleLabels.end())
                return {std::nullopt,
                        QStringLiteral("案件 %1 の%2「%3」はシートの%2にありません")
                            .arg(row + 1)
                            .arg(s.roleGroupTitle, label)};
            // The distance from the start is the role's number: a match on the third label gives 2
            // and sets roles[2].
            record.roles.at(std::size_t(at - s.roleLabels.begin())) = true;
        }
    }
    return {std::move(sheet), QString()};
}

// Closes the dialog only when everything could be read. answer_ is filled before QDialog::accept,
// so it is ready once the dialog reports acceptance; after a problem it stays untouched.
void ImportReviewDialog::accept()
{
    Shown now = shown();
    if (!now.sheet) {
        problem_->setText(now.problem);
        problem_->show();
        return;
    }
    answer_ = std::move(now.sheet);
    QDialog::accept();
}

} // namespace vitaro

#pragma once

#include "sheetimport/ImportedSheet.h"

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace vitaro {

// 取り込みの確認: what an import found, before anything changes. The header's items and the four
// texts each with the cell it came from, the records as a table (one row a record, the cell
// of its block at the end), and the values left over. Every item can be corrected here;
// 取り込む checks the dates and gives the sheet as shown, キャンセル and closing give nothing.
class ImportReviewDialog : public QDialog {
    Q_OBJECT
public:
    ImportReviewDialog(const sheetimport::ImportedSheet& found, const QString& fileName,
                       QWidget* parent = nullptr);

    // The sheet as the dialog shows it, or the reason it cannot be taken (a date that does
    // not read, a role label the sheet does not have).
    struct Shown {
        std::optional<sheetimport::ImportedSheet> sheet;
        QString problem;
    };
    Shown shown() const;
    // What the dialog was closed with: the sheet after 取り込む, nullopt otherwise.
    const std::optional<sheetimport::ImportedSheet>& answer() const { return answer_; }

    // The record table's columns.
    enum Column { Start, End, Summary, Environment, Language, Roles, Details, Cell, ColumnCount };

    QLineEdit* lineEdit(sheetimport::Field field) const;
    QPlainTextEdit* textEdit(sheetimport::Field field) const;
    QComboBox* sexBox() const { return sex_; }
    QTableWidget* recordTable() const { return records_; }
    QListWidget* leftoverList() const { return leftovers_; }
    QTabWidget* pages() const { return pages_; }
    QLabel* problemLabel() const { return problem_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* cancelButton() const { return cancel_; }

    void accept() override;

private:
    QWidget* fieldsPage();
    QWidget* recordsPage();
    QWidget* leftoversPage();
    QWidget* editorFor(sheetimport::Field field);

    sheetimport::ImportedSheet found_;
    std::array<QWidget*, sheetimport::kFieldCount> editors_{};
    QComboBox* sex_ = nullptr;
    QTableWidget* records_ = nullptr;
    QListWidget* leftovers_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::optional<sheetimport::ImportedSheet> answer_;
};

} // namespace vitaro

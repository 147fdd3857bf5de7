#pragma once

#include "service/OutputChoice.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace vitaro {

// Asks the layout of an output: 従来の形式, the workbook's own layout, or 提出用, laid out for
// the reader, which may also print the address. OK takes the choice; キャンセル and closing
// decline.
class OutputLayoutDialog : public QDialog {
    Q_OBJECT
public:
    explicit OutputLayoutDialog(const OutputChoice& shown, QWidget* parent = nullptr);

    // The choice, or nullopt when declined.
    std::optional<OutputChoice> choice() const;

    QRadioButton* standardButton() const { return standard_; }
    QRadioButton* submissionButton() const { return submission_; }
    QCheckBox* addressBox() const { return address_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QRadioButton* standard_;
    QRadioButton* submission_;
    QCheckBox* address_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace vitaro

#pragma once

#include "service/Dialogs.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vitaro {

// 出力設定: the layout of an output and what its copy holds (the records, whether the person
// is hidden, which terms are replaced), under a profile's name. Choosing a profile shows its
// settings; OK gives the settings shown, kept under the profile name shown (a new name makes
// a new profile); キャンセル and closing decline.
class OutputSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OutputSettingsDialog(const OutputDialogInput& input, QWidget* parent = nullptr);

    std::optional<OutputProfile> answer() const;
    // The settings the dialog shows now.
    OutputProfile shown() const;
    void showProfile(const OutputProfile& profile);

    QComboBox* profileBox() const { return profile_; }
    QRadioButton* standardButton() const { return standard_; }
    QRadioButton* submissionButton() const { return submission_; }
    QCheckBox* addressBox() const { return address_; }
    QRadioButton* allRecordsButton() const { return allRecords_; }
    QRadioButton* pickedRecordsButton() const { return pickedRecords_; }
    QRadioButton* recentRecordsButton() const { return recentRecords_; }
    QListWidget* recordList() const { return recordList_; }
    QSpinBox* yearsBox() const { return years_; }
    QGroupBox* anonymousBox() const { return anonymous_; }
    QLineEdit* initialsEdit() const { return initials_; }
    QRadioButton* decadeButton() const { return decade_; }
    QCheckBox* sexBox() const { return showSex_; }
    QLineEdit* stationEdit() const { return station_; }
    QLineEdit* educationEdit() const { return education_; }
    QPlainTextEdit* replacementsEdit() const { return replacements_; }
    QLabel* summaryLabel() const { return summary_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void update();

    OutputDialogInput input_;
    QComboBox* profile_;
    QRadioButton* standard_;
    QRadioButton* submission_;
    QCheckBox* address_;
    QRadioButton* allRecords_;
    QRadioButton* pickedRecords_;
    QRadioButton* recentRecords_;
    QListWidget* recordList_;
    QSpinBox* years_;
    QGroupBox* anonymous_;
    QLineEdit* initials_;
    QRadioButton* age_;
    QRadioButton* decade_;
    QCheckBox* showSex_;
    QLineEdit* station_;
    QLineEdit* education_;
    QPlainTextEdit* replacements_;
    QLabel* summary_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace vitaro

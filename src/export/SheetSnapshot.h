#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace vitaro::sheetexport {

// Every value of the main window that the workbook export reads, taken at one moment.
// Texts of several lines separate them by CR LF, as the sheet carries them.
struct SheetSnapshot {
    QString title;          // Edit2
    QString name;           // Edit1
    QDate birthDate;        // DateTimePicker1
    QString sex;            // ComboBox1: "男", "女" or ""
    QString lastEducation;  // Edit3
    QString nearestStation; // Edit9

    QString qualifications;   // Memo1
    QString skills;           // Memo2
    QString selfPresentation; // Memo4
    QString workHistory;      // Memo5

    std::array<QString, 5> tabCaptions; // TabSheet1 to TabSheet5
    std::array<QString, 3> fieldNames;  // Label5 (summary), Label6 (environment), Label7 (language)
    std::array<QString, 8> roleLabels;  // CheckBox1 to CheckBox8
    bool roleGroupShown = true;         // GroupBox1

    QString tabCaption(int n) const { return tabCaptions.at(std::size_t(n - 1)); }
};

} // namespace vitaro::sheetexport

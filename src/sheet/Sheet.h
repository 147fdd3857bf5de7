#pragma once

#include "formats/SheetDocument.h"
#include "formats/TextCodec.h"

#include <QDate>
#include <QString>

#include <array>

namespace vitaro {

// The sheet apart from its records: what the save, the workbook export and every later output
// take, whether it was read from the window's controls (each item names the control that
// shows it) or opened from a document without a window. Texts of several lines separate them
// by CR LF, as the sheet carries them. The records are not here: they live in the record table
// of the working folder (RecordStore).
struct Sheet {
    QString title;          // Edit2
    QString name;           // Edit1
    QDate birthDate;        // DateTimePicker1
    QString sex;            // ComboBox1: "男", "女" or ""
    QString address;        // Edit8
    QString nearestStation; // Edit9
    QString lastEducation;  // Edit3

    QString qualifications;   // Memo1
    QString skills;           // Memo2
    QString selfPresentation; // Memo4
    QString workHistory;      // Memo5
    // The encoding each of the four texts is saved in, in the order above.
    std::array<text::Encoding, sheetdoc::kSectionCount> sectionEncodings{
        text::Encoding::Cp932, text::Encoding::Cp932, text::Encoding::Cp932,
        text::Encoding::Cp932};

    std::array<QString, sheetdoc::kTabCount> tabCaptions; // TabSheet1 to TabSheet5
    // Label4 (period), Label5 (summary), Label6 (environment), Label7 (language).
    std::array<QString, sheetdoc::kFieldNameCount> fieldNames;
    std::array<QString, 8> roleLabels; // CheckBox1 to CheckBox8
    QString roleGroupTitle;            // GroupBox1
    bool roleGroupShown = true;        // GroupBox1 and Button4

    // n = 1..5.
    const QString& tabCaption(int n) const { return tabCaptions.at(std::size_t(n - 1)); }
    // The name of a record's summary (0), environment (1) or language (2) line.
    const QString& recordFieldName(int line) const { return fieldNames.at(std::size_t(line + 1)); }
};

// The parts of a document that are made from the sheet.
sheetdoc::SavedSheet toSavedSheet(const Sheet& sheet);

} // namespace vitaro

#pragma once

#include "service/OutputChoice.h"

#include <QDate>
#include <QString>

namespace vitaro {

// The name a layout goes by on the command line ("standard", "submission") and back;
// nullopt-like: ok is false for a name that is none of them.
QString layoutKey(OutputLayout layout);
OutputLayout layoutFromKey(const QString& key, bool* ok = nullptr);

namespace submission {

// What a submitted copy is made with besides the sheet.
struct Options {
    QDate date;               // the output date: the age and 「現在」 are reckoned on it
    bool showAddress = false; // 住所 is printed only when asked for
    bool showSex = true;
    QString ageText;          // when not empty, the age shown instead of the one reckoned
};

} // namespace submission
} // namespace vitaro

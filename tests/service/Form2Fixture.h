#pragma once

#include "service/RecordEditor.h"
#include "service/TForm2.h"
#include "sheet/RecordStore.h"

#include <array>

namespace vitaro::test {

// Record input controls without a window.
class PlainRecordEditor : public RecordEditor {
public:
    QDate date(Date which) const override { return dates[int(which)]; }
    void setDate(Date which, const QDate& value) override { dates[int(which)] = value; }
    QString text(Text which) const override { return texts[int(which)]; }
    void setText(Text which, const QString& value) override { texts[int(which)] = value; }
    bool checked(int box) const override { return boxes.at(size_t(box - 1)); }
    void setChecked(int box, bool value) override { boxes.at(size_t(box - 1)) = value; }

    std::array<QDate, 2> dates;
    std::array<QString, 4> texts;
    std::array<bool, 8> boxes{};
};

// A service form over a record store, with a plain record editor.
struct Form2Fixture {
    PlainRecordEditor editor;
    RecordStore records;
    TForm2 form2{records, editor};
};

} // namespace vitaro::test

#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace vitaro::sheetimport {

// A project's period as written: its start and its end, each as its text (empty when not
// written). Whatever stands in parentheses (a length, 「(2年)」) is left out.
//   2019年4月～2021年3月   自 2019/04 至 2021/03   2019/04 - 2021/03   2019.04〜現在
//   2019/04 (line break) 2021/03
struct PeriodText {
    QString start;
    QString end;
};

PeriodText splitPeriod(QStringView text, const QDate& today);

} // namespace vitaro::sheetimport

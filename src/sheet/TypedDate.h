#pragma once

#include <QDate>
#include <QStringView>

#include <optional>

namespace vitaro {

// The date a user typed into a date box, or nothing when the text is not a date the box can
// hold (fieldtext::dateBoxDate). Read after NFKC (full-width digits and punctuation count as
// their ASCII forms) with blanks around the text and its separators ignored:
//   1990/05/15  1990/5/15  1990-05-15  1990.5.15  19900515  1990年5月15日
//   H2.5.15  h2/5/15  平成2年5月15日  平成元年5月15日  (eras M T S H R, 明治 大正 昭和 平成 令和)
// An era date must fall within its era: H31.5.1 and 令和1年4月1日 are not dates.
std::optional<QDate> readTypedDate(QStringView text);

} // namespace vitaro

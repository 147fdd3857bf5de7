#pragma once

#include "OutputFinding.h"
#include "TailoredCopy.h"

#include <QList>

namespace vitaro {

// What may still give the person or a client away in an anonymised copy, as findings of the
// checks before an output: the person's name (whole, or its family or given name of two
// characters or more), telephone numbers, e-mail addresses, postcodes, web addresses, and
// company designators (株式会社, (株), ㈱, 有限会社, 合同会社, Inc., Co., Ltd.) that no
// replacement took away. name is the sheet's own name, before it was hidden. Nothing for a
// copy that is not anonymised.
QList<OutputFinding> scanForLeaks(const TailoredCopy& copy, const QString& name);

} // namespace vitaro

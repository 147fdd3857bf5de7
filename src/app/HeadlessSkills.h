#pragma once

#include <QString>

namespace vitaro {

// vitaro --skills DOC: DOC is opened with the open command on forms never shown (Qt's
// offscreen platform, no display needed) and the experience totals of its records are
// printed on standard output as CSV in UTF-8: the heading 区分,項目,経験月数,経験年数,案件数,
// 最終年月, then one line per item, longest first, each line ending with a line feed.
// Messages go to standard error. Returns 0 when the totals were printed, 1 otherwise. Call
// it before any QApplication exists.
int runHeadlessSkills(int argc, char** argv, const QString& document);

} // namespace vitaro

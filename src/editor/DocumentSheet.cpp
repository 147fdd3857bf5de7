/*
 * Copies an opened document into the main window's controls. The parts go in one after another,
 * and counts or missing values in the opened sheet decide how far each part reaches. The arrays of
 * controls are matched to the document's lists purely by position, so reordering either side puts
 * texts in the wrong boxes.
 */
#include "DocumentSheet.h"

#include "ControlText.h"
#include "TForm1.h"
#include "formats/RoleLabelsFile.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vitaro {

namespace {

// Index i here is index i in both s.sections and SectionEncodings; Memo3 has no place in it.
std::array<QPlainTextEdit*, sheetdoc::kSectionCount> sectionMemos(const TForm1& f)
{
    return {f.Memo1, f.Memo2, f.Memo4, f.Memo5};
}

std::array<QLineEdit*, sheetdoc::kFieldNameCount> fieldNameBoxes(const TForm1& f)
{
    // Label8, the fifth box, is not part of a document.
    return {f.Label4, f.Label5, f.Label6, f.Label7};
}

// Sets the first items of seven: five texts, then birth date, then sex. With items = 3 the loop
// sets title, name and address and returns at the fourth; with 6 the date is set and sex keeps its
// value.
void applyHeader(TForm1& f, const sheetdoc::Header& h, int items)
{
    const std::pair<QLineEdit*, const QString*> texts[] = {
        {f.Edit2, &h.title},   {f.Edit1, &h.name},      {f.Edit8, &h.address},
        {f.Edit9, &h.station}, {f.Edit3, &h.education},
    };
    int item = 0;
    for (const auto& [edit, text] : texts) {
        if (item++ >= items)
            return;
        edit->setText(*text);
    }
    if (item++ >= items)
        return;
    f.DateTimePicker1->setDate(h.birthDate);
    if (item >= items)
        return;
    f.setSexText(h.sex);
}

} // namespace

void applySheet(TForm1& f, const sheetdoc::OpenedSheet& s)
{
    const auto memos = sectionMemos(f);
    for (size_t i = 0; i < memos.size(); ++i) {
        if (!s.sections[i])
            continue;
        setMemoText(memos[i], s.sections[i]->text);
        f.SectionEncodings[i] = s.sections[i]->encoding;
    }
    applyHeader(f, s.header, s.headerItems);
    for (int n = 1; n <= int(s.tabCaptions.size()); ++n)
        f.setTabCaption(n, s.tabCaptions[n - 1]);
    const auto boxes = fieldNameBoxes(f);
    for (qsizetype i = 0; i < s.fieldNames.size(); ++i)
        boxes[size_t(i)]->setText(s.fieldNames[i]);
    if (s.roleGroupShown)
        f.setRoleGroupShown(*s.roleGroupShown);
    // The first kRoleCount labels go to the check boxes, numbered from 1; one after them is the
    // group's title.
    for (qsizetype i = 0; i < s.roleLabels.size(); ++i) {
        if (i < rolelabels::kRoleCount)
            f.CheckBox(int(i) + 1)->setText(s.roleLabels[i]);
        else
            f.GroupBox1->setTitle(s.roleLabels[i]);
    }
}

} // namespace vitaro

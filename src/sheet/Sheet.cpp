/*
 * Copies a Sheet value into the form the document writer takes, matching fields by position.
 */
#include "Sheet.h"

namespace vitaro {

sheetdoc::SavedSheet toSavedSheet(const Sheet& s)
{
    sheetdoc::SavedSheet saved;
    // The order must be that of sectionEncodings, since one index picks both the text and its
    // encoding.
    const QString* texts[] = {&s.qualifications, &s.skills, &s.selfPresentation, &s.workHistory};
    for (std::size_t i = 0; i < saved.sections.size(); ++i)
        saved.sections[i] = {*texts[i], s.sectionEncodings[i]};
    saved.header = {s.title,         s.name,      s.address, s.nearestStation,
                    s.lastEducation, s.birthDate, s.sex};
    for (const QString& caption : s.tabCaptions)
        saved.tabCaptions << caption;
    for (const QString& name : s.fieldNames)
        saved.fieldNames << name;
    saved.roleGroupShown = s.roleGroupShown;
    return saved;
}

} // namespace vitaro

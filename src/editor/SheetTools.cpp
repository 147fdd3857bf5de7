/*
 * Runs the skill totals window and the steps that lead to an output. prepareOutput() asks for the
 * profile and settings, builds the tailored copy from the sheet and its records, and lets the user
 * review findings; it gives a job only if none of these steps was declined. chooseOutputFile()
 * then takes that job to propose a file name. Both work from the same request, so the copy, the
 * checks and the name agree on settings and date.
 */
#include "SkillTotalsWindow.h"
#include "TForm1.h"
#include "FileToWrite.h"
#include "RecordListModel.h"
#include "service/LeakScan.h"
#include "service/OutputProfiles.h"
#include "service/RecentFiles.h"
#include "service/Dialogs.h"
#include "WindowSnapshot.h"
#include "formats/Clock.h"
#include "service/OutputChecks.h"
#include "service/SheetFacts.h"
#include "service/FilePlaces.h"

#include <QDir>
#include <QDateEdit>
#include <QLineEdit>

namespace vitaro {

// The totals are worked out afresh on every call, so the window always shows the records as
// they stand; one window serves every call.
void TForm1::SkillTotalsClick()
{
    // Made on the first call as a child of the form, which deletes it; later calls only give it
    // new totals.
    if (!skillTotals_)
        skillTotals_ = new SkillTotalsWindow(dialogs_, this);
    skillTotals_->setTotals(
        std::make_shared<const ExperienceTotals>(sheetExperience(readSnapshot(*this), *records_)));
    skillTotals_->show();
    // A window that is already open may lie behind others, where show() alone would leave it.
    skillTotals_->raise();
    skillTotals_->activateWindow();
}

std::optional<OutputRequest> TForm1::chooseOutput()
{
    if (!outputProfiles_)
        outputProfiles_ = std::make_unique<OutputProfiles>(recentFiles().settingsStore());
    OutputProfiles& profiles = *outputProfiles_;
    OutputDialogInput input;
    input.profiles = profiles.names();
    input.shown = profiles.profile(profiles.lastFor(DocumentFile));
    // The size is read before the row is appended, so the first record is No.1 and the numbers
    // follow the order of the store.
    for (const Record& r : records_->all())
        input.records << QStringList{QStringLiteral("No.%1").arg(input.records.size() + 1),
                                     RecordListModel::periodText(r), r.summary};
    input.proposedInitials = proposedInitials(Edit1->text().trimmed());
    // The reference stays good while the dialog runs, as outputProfiles_ owns the object and
    // outlives the call.
    input.profile = [&profiles](const QString& name) { return profiles.profile(name); };
    const auto answer = dialogs_.chooseOutput(input);
    if (!answer)
        return std::nullopt;
    // The settings are kept under the profile's name, and it is the document's from now on.
    profiles.save(*answer);
    profiles.noteUsed(DocumentFile, answer->name);
    // The date is read once here and carried along, so an output prepared across midnight does not
    // mix two days.
    return OutputRequest{answer->choice, answer->settings, clock::today()};
}

std::optional<TForm1::OutputJob> TForm1::prepareOutput()
{
    auto request = chooseOutput();
    if (!request)
        return std::nullopt;
    // Built before the checks because the leak scan reads the copy itself; the job returned holds
    // the very copy that was scanned.
    OutputJob job{*request, copyFor(readSnapshot(*this), records_->all(), *request)};
    if (!sheetReadyForOutput(job.request, job.copy))
        return std::nullopt;
    return job;
}

std::optional<QString> TForm1::chooseOutputFile(const QString& filter, const QString& ext,
                                                const OutputJob& job)
{
    const QString proposed = QDir(recentFiles().lastFolder())
                                 .filePath(copyName(job.copy, job.request.date) + ext);
    // The first callback leaves the chosen name as it is; the second notes the name, then has it
    // checked against the working folder and the open document.
    return chooseFileToWrite(
        dialogs_, {filter, ext, proposed}, [](const QString& name) { return name; },
        [this](const QString& name) {
            recentFiles().noteChosenFile(name);
            refuseOutputOver(name, AppDir, DocumentFile);
        });
}

bool TForm1::sheetReadyForOutput(const OutputRequest& request, const TailoredCopy& copy)
{
    OutputCheckInput input = outputCheckInput(readSnapshot(*this), *records_, request.date);
    // The address counts as printed only when all three conditions hold: a Submission layout with
    // showAddress set still gives false if the settings are anonymous.
    input.printsAddress = request.choice.layout == OutputLayout::Submission &&
                          request.choice.showAddress && !request.settings.anonymous;
    QList<OutputFinding> findings = checkBeforeOutput(input);
    findings += scanForLeaks(copy, input.name);
    if (findings.isEmpty())
        return true;
    // Any answer but Proceed stops the output; the callback lets the user go to a finding's place
    // from the list.
    return dialogs_.reviewFindings(findings, [this](const OutputFinding& f) { showPlace(f); }) ==
           FindingsChoice::Proceed;
}

// A finding's record is shown in the record editor; a header item gets the focus, which it
// keeps once the list of findings has closed.
void TForm1::showPlace(const OutputFinding& finding)
{
    // Record numbers start at 1, so 0 or less means the finding belongs to a header item.
    if (finding.record > 0) {
        ShowRecord(finding.record);
        return;
    }
    QWidget* field = nullptr;
    switch (finding.item) {
    case HeaderItem::Name: field = Edit1; break;
    case HeaderItem::BirthDate: field = DateTimePicker1; break;
    case HeaderItem::NearestStation: field = Edit9; break;
    case HeaderItem::LastEducation: field = Edit3; break;
    case HeaderItem::Address: field = Edit8; break;
    case HeaderItem::None: break;
    }
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

} // namespace vitaro

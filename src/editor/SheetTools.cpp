#include "SkillTotalsWindow.h"
#include "TForm1.h"
#include "service/Dialogs.h"
#include "WindowSnapshot.h"
#include "formats/Clock.h"
#include "service/OutputChecks.h"
#include "service/SheetFacts.h"

namespace vitaro {

// The totals are worked out afresh on every call, so the window always shows the records as
// they stand; one window serves every call.
void TForm1::SkillTotalsClick()
{
    if (!skillTotals_)
        skillTotals_ = new SkillTotalsWindow(dialogs_, this);
    skillTotals_->setTotals(
        std::make_shared<const ExperienceTotals>(sheetExperience(readSnapshot(*this), *records_)));
    skillTotals_->show();
    skillTotals_->raise();
    skillTotals_->activateWindow();
}

bool TForm1::sheetReadyForOutput()
{
    const QList<OutputFinding> findings = checkBeforeOutput(outputCheckInput(readSnapshot(*this), *records_, clock::today()));
    if (findings.isEmpty())
        return true;
    return dialogs_.reviewFindings(findings, [this](int n) { ShowRecord(n); }) ==
           FindingsChoice::Proceed;
}

} // namespace vitaro

#include "HeadlessSkills.h"

#include "ConsoleText.h"
#include "HeadlessApp.h"
#include "HeadlessSheet.h"
#include "VitaroApp.h"
#include "service/ExperienceTable.h"
#include "service/SheetFacts.h"


#include <cstdio>
#include <optional>
#include <utility>

namespace vitaro {

int runHeadlessSkills(int argc, char** argv, const QString& document)
{
    const HeadlessApp app(argc, argv, HeadlessApp::Kind::Core);
    ConsoleReport report;
    std::optional<ExperienceTotals> totals;
    {
        HeadlessSheet sheet(programFolder(), report);
        if (sheet.open(document))
            report.run([&] { totals.emplace(sheetExperience(sheet.sheet(), sheet.records())); });
    }
    if (!totals)
        return 1;
    // Line by line, some lines at a time: the whole CSV is never held. A terminal shows it as
    // standard error shows messages: every control character in an item as an escape.
    constexpr qsizetype kBatch = 1 << 16; // characters
    QString batch;
    writeExperienceCsv(
        totals->size(), [&totals](qsizetype i) { return totals->row(i); }, u"\n",
        [&batch](const QString& line) {
            batch += line;
            if (batch.size() >= kBatch)
                printToConsole(stdout, std::exchange(batch, {}));
        });
    printToConsole(stdout, batch);
    return 0;
}

} // namespace vitaro

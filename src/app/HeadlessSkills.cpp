#include "HeadlessSkills.h"

#include "ConsoleText.h"
#include "HeadlessSheet.h"
#include "VitaroApp.h"
#include "service/ExperienceTable.h"
#include "service/SheetFacts.h"

#include <QCoreApplication>

#include <cstdio>

namespace vitaro {

int runHeadlessSkills(int argc, char** argv, const QString& document)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vitaro"));
    ConsoleReport report;
    QString csv;
    bool done = false;
    {
        HeadlessSheet sheet(programFolder(), report);
        if (sheet.open(document)) {
            done = report.run([&] {
                csv = experienceCsv(sheetExperience(sheet.sheet(), sheet.records()), u"\n");
            });
        }
    }
    if (!done)
        return 1;
    // A terminal shows it as standard error shows messages: every control character in an
    // item as an escape.
    printToConsole(stdout, csv);
    return 0;
}

} // namespace vitaro

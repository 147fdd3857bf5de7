#include "HeadlessSkills.h"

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
    QByteArray csv;
    bool done = false;
    {
        HeadlessSheet sheet(programFolder(), report);
        if (sheet.open(document)) {
            done = report.run([&] {
                csv = experienceCsv(sheetExperience(sheet.sheet(), sheet.records()), u"\n")
                          .toUtf8();
            });
        }
    }
    if (!done)
        return 1;
    std::fwrite(csv.constData(), 1, std::size_t(csv.size()), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace vitaro

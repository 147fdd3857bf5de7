#pragma once

#include "DocumentFixture.h"
#include "CaseName.h"
#include "formats/LinesFile.h"
#include "formats/RecordTable.h"

#include <QElapsedTimer>

#include <sys/resource.h>

#include <iostream>
#include <string>

namespace vitaro::test {

// What one case cost, shown with the test's output: wall time and the peak resident memory
// of the test's process (each test runs in a process of its own).
class Cost {
public:
    Cost() { timer_.start(); }
    static long peakMiB()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024;
    }
    void report(const std::string& what) const
    {
        std::cout << "[ cost ] " << what << ": " << timer_.elapsed() << " ms, peak memory "
                  << peakMiB() << " MiB" << std::endl;
    }

private:
    QElapsedTimer timer_;
};

// Names of temporary files a writer leaves beside its target (".name.tmpXXXX").
inline QStringList temporaryFiles(const QString& folder)
{
    QStringList out;
    for (const QString& name : treeListing(folder)) {
        const QString file = name.section(u'/', -1);
        if (file.startsWith(u'.') && file.contains(QStringLiteral(".tmp")))
            out << name;
    }
    return out;
}

// The working folder's record table and counter agree: line 1 of the counter is the number
// of records the table holds.
inline ::testing::AssertionResult recordFilesAgree(const QString& appDir)
{
    const QByteArray table = readAll(appDir + QStringLiteral("set.csv"));
    const QStringList counter =
        lines::split(text::decode(readAll(appDir + QStringLiteral("count.ini"))).text);
    const qsizetype rows = records::decodeTable(table).size();
    if (counter.isEmpty() || counter.first() != QString::number(rows))
        return ::testing::AssertionFailure()
               << "count.ini line 1 is \"" << counter.value(0).toStdString()
               << "\" but set.csv holds " << rows << " records";
    return ::testing::AssertionSuccess();
}

} // namespace vitaro::test

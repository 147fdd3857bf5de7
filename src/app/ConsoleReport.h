#pragma once

#include "service/OutputFinding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace vitaro {

// What a run without a window tells: every message, error and finding goes to a stream
// (standard error), one per line, with each CR shown as a line break and every other control
// character as a visible escape (consoleText()). Findings before an output are warnings, and
// the output goes on.
class ConsoleReport {
public:
    explicit ConsoleReport(std::FILE* stream = stderr) : stream_(stream) {}

    void message(const QString& text);
    void messages(const QStringList& texts);
    void error(const QString& text);
    void warnings(const QList<OutputFinding>& findings);
    // Runs step; an error it throws is told and ends it. False when that happened.
    bool run(const std::function<void()>& step);

private:
    std::FILE* stream_;
};

} // namespace vitaro

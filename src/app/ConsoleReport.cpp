/*
 * Sends a windowless run's messages, errors and warnings through message(), which ends each with a
 * line feed.
 */
#include "ConsoleReport.h"

#include "ConsoleText.h"
#include "service/CommandBoundary.h"

namespace vitaro {

void ConsoleReport::message(const QString& text)
{
    printToConsole(stream_, text + u'\n');
}

void ConsoleReport::messages(const QStringList& texts)
{
    for (const QString& text : texts)
        message(text);
}

void ConsoleReport::error(const QString& text)
{
    message(text);
}

void ConsoleReport::warnings(const QList<OutputFinding>& findings)
{
    for (const OutputFinding& finding : findings)
        message(QStringLiteral("警告: ") + finding.text);
}

bool ConsoleReport::run(const std::function<void()>& step)
{
    // commandError() turns a failure of step into its text; no text means step finished, so the
    // result is the negated optional.
    const std::optional<QString> failure = commandError(step);
    if (failure)
        error(*failure);
    return !failure;
}

} // namespace vitaro

/*
 * Stands in for a window's dialogs: answers come from queues filled beforehand, taken from the
 * front and used once, and texts go to the stream through print().
 */
#include "ConsoleDialogs.h"

#include "ConsoleText.h"
#include "service/ScriptedDialogs.h"

namespace vitaro {
namespace {

std::optional<QString> next(std::deque<QString>& answers)
{
    // front() on an empty deque is undefined, so an exhausted queue gives nullopt, which the file
    // dialogs pass on as a cancel.
    if (answers.empty())
        return std::nullopt;
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

void ConsoleDialogs::print(const QString& text)
{
    printToConsole(stream_, text + u'\n');
}

void ConsoleDialogs::showMessage(const QString& text)
{
    print(text);
}

QString ConsoleDialogs::inputBox(const QString&, const QString&, const QString& defaultText)
{
    return defaultText;
}

std::optional<QString> ConsoleDialogs::openFileName(const FileDialogRequest&)
{
    return next(opens_);
}

std::optional<QString> ConsoleDialogs::saveFileName(const FileDialogRequest& request)
{
    const auto path = next(saves_);
    if (!path)
        return std::nullopt;
    // A queued name without an extension gets the request's default, as in a real save dialog.
    return withDefaultExtension(*path, request.defaultExt);
}

bool ConsoleDialogs::askYesNo(const QString& question)
{
    if (questions_.empty()) {
        print(question + QStringLiteral(" → いいえ"));
        return false;
    }
    const bool yes = questions_.front();
    questions_.pop_front();
    return yes;
}

void ConsoleDialogs::reportError(const QString& text)
{
    // Kept as well as printed, so errors() can still return it after the run.
    errors_ << text;
    print(text);
}

bool ConsoleDialogs::openUrl(const QUrl&)
{
    return false;
}

FindingsChoice ConsoleDialogs::reviewFindings(const QList<OutputFinding>& findings,
                                              const std::function<void(int record)>&)
{
    for (const OutputFinding& finding : findings)
        print(QStringLiteral("警告: ") + finding.text);
    // Findings never stop the output here, and the callback that shows a record is not called.
    return FindingsChoice::Proceed;
}

} // namespace vitaro

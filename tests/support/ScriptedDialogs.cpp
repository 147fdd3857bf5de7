/*
 * Stands in for the user's dialogs in tests, giving answers that were queued beforehand. A method
 * usually logs its call, then takes the front answer of its queue, or falls back on a default such
 * as Cancel, No or the value shown when the queue is empty. Queues are first in, first out, so
 * answers must be queued in the order the code will ask. The review and output dialogs keep what
 * they were shown in lists of their own, and the text queries filter the common log by kind.
 */
#include "ScriptedDialogs.h"

#include <QFileInfo>

namespace vitaro {

namespace {
// An empty queue answers like Cancel.
std::optional<QString> take(std::deque<std::optional<QString>>& queue)
{
    std::optional<QString> answer;
    if (!queue.empty()) {
        // The swap moves the front answer out before it is popped. A queued nullopt and an empty
        // queue look the same to the caller.
        answer.swap(queue.front());
        queue.pop_front();
    }
    return answer;
}
} // namespace

QStringList ScriptedDialogs::textsOf(Call::Kind kind) const
{
    QStringList out;
    for (const Call& c : calls_)
        if (c.kind == kind)
            out << c.text;
    return out;
}

QStringList ScriptedDialogs::messages() const
{
    return textsOf(Call::Message);
}

QStringList ScriptedDialogs::errors() const
{
    return textsOf(Call::Error);
}

QList<QUrl> ScriptedDialogs::openedUrls() const
{
    // openUrl logs the address as text, so it is parsed back into a QUrl here.
    QList<QUrl> out;
    for (const Call& c : calls_)
        if (c.kind == Call::Url)
            out << QUrl(c.text);
    return out;
}

QStringList ScriptedDialogs::questions() const
{
    // Both kinds of yes/no question are logged as Question. Choices come after all of them, so a
    // mixed list is not in the order asked.
    return textsOf(Call::Question) + textsOf(Call::Choice);
}

int ScriptedDialogs::pendingAnswers() const
{
    return int(inputs_.size() + opens_.size() + saves_.size() + findings_.size() +
               questions_.size() + yesNoCancel_.size() + choices_.size() + printers_.size() +
               imports_.size());
}

void ScriptedDialogs::clear()
{
    calls_.clear();
    inputs_.clear();
    opens_.clear();
    saves_.clear();
    findings_.clear();
    questions_.clear();
    yesNoCancel_.clear();
    choices_.clear();
    printers_.clear();
    reviewed_.clear();
    imports_.clear();
    importsShown_.clear();
}

void ScriptedDialogs::showMessage(const QString& text)
{
    calls_.append({Call::Message, {}, text, {}, {}, {}});
}

QString ScriptedDialogs::inputBox(const QString& caption, const QString& prompt,
                                  const QString& defaultText)
{
    calls_.append({Call::Input, caption, prompt, defaultText, {}, {}});
    // Without a queued text the default comes back, as if the user had pressed OK unchanged.
    const std::optional<QString> answer = take(inputs_);
    return answer ? *answer : defaultText;
}

std::optional<QString> ScriptedDialogs::openFileName(const FileDialogRequest& request)
{
    // File dialogs have no prompt, so the filter takes the place of the text, and the initial path
    // that of the default text.
    calls_.append({Call::Open, {}, request.filter, request.initialPath, request.defaultExt, {}});
    return take(opens_);
}

std::optional<QString> ScriptedDialogs::saveFileName(const FileDialogRequest& request)
{
    calls_.append({Call::Save, {}, request.filter, request.initialPath, request.defaultExt, {}});
    auto answer = take(saves_);
    // Only a given name gets the default extension; a cancelled dialog stays nullopt.
    if (answer)
        return withDefaultExtension(*answer, request.defaultExt);
    return answer;
}

bool ScriptedDialogs::askYesNo(const QString& question)
{
    calls_.append({Call::Question, {}, question, {}, {}, {}});
    if (questions_.empty())
        return false;
    const bool yes = questions_.front();
    questions_.pop_front();
    return yes;
}

void ScriptedDialogs::reportError(const QString& text)
{
    calls_.append({Call::Error, {}, text, {}, {}, {}});
}

bool ScriptedDialogs::openUrl(const QUrl& url)
{
    calls_.append({Call::Url, {}, url.toString(), {}, {}, {}});
    return urlResult_;
}

FindingsChoice ScriptedDialogs::reviewFindings(const QList<OutputFinding>& findings,
                                               const std::function<void(const OutputFinding&)>& showPlace)
{
    reviewed_.append(findings);
    if (findings_.empty())
        return FindingsChoice::Proceed;
    const FindingsAnswer answer = findings_.front();
    findings_.pop_front();
    // An answer can also point at a finding to visit. A record number above 0 takes precedence
    // over the header item, and only the first match is shown.
    if (answer.record > 0 || answer.item != HeaderItem::None) {
        for (const OutputFinding& finding : findings) {
            if (answer.record > 0 ? finding.record == answer.record : finding.item == answer.item) {
                // The callback may be empty, and calling an empty std::function throws.
                if (showPlace)
                    showPlace(finding);
                break;
            }
        }
    }
    return answer.choice;
}

Answer ScriptedDialogs::askYesNoCancel(const QString& question)
{
    calls_.append({Call::Question, {}, question, {}, {}, {}});
    if (yesNoCancel_.empty())
        return Answer::No;
    const Answer answer = yesNoCancel_.front();
    yesNoCancel_.pop_front();
    return answer;
}

std::optional<int> ScriptedDialogs::chooseOne(const QString& question, const QStringList& choices)
{
    calls_.append({Call::Choice, {}, question, {}, {}, choices});
    if (choices_.empty())
        return std::nullopt;
    const std::optional<int> answer = choices_.front();
    choices_.pop_front();
    // An index outside the offered choices counts as Cancel: with three choices, 0 to 2 are valid
    // and 3 gives nullopt.
    if (answer && (*answer < 0 || *answer >= choices.size()))
        return std::nullopt;
    return answer;
}

void ScriptedDialogs::answerLayout(std::optional<OutputChoice> choice)
{
    // The choice is captured by value because the function runs later, inside chooseOutput. It
    // changes only the choice and keeps the rest of the profile shown; nullopt cancels.
    answerOutput([choice](const OutputDialogInput& input) -> std::optional<OutputProfile> {
        if (!choice)
            return std::nullopt;
        OutputProfile p = input.shown;
        p.choice = *choice;
        return p;
    });
}

std::optional<OutputProfile> ScriptedDialogs::chooseOutput(const OutputDialogInput& input)
{
    outputsShown_.append(input);
    if (outputs_.empty())
        return input.shown;
    // Moved out and popped before it is called, so the answer function can itself queue further
    // answers without disturbing the one that is running.
    const auto answer = std::move(outputs_.front());
    outputs_.pop_front();
    return answer(input);
}

std::optional<sheetimport::ImportedSheet>
ScriptedDialogs::reviewImport(const sheetimport::ImportedSheet& found, const QString& /*fileName*/)
{
    importsShown_.append(found);
    // With nothing queued, the import is accepted just as it was found.
    if (imports_.empty())
        return found;
    const auto answer = std::move(imports_.front());
    imports_.pop_front();
    return answer(found);
}

bool ScriptedDialogs::choosePrinter(QPrinter& printer)
{
    calls_.append({Call::Print, {}, {}, {}, {}, {}});
    if (printers_.empty())
        return false;
    const auto answer = std::move(printers_.front());
    printers_.pop_front();
    return answer(printer);
}

void ScriptedDialogs::previewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint)
{
    calls_.append({Call::Preview, {}, {}, {}, {}, {}});
    // Shares its queue with choosePrinter, so the two take answers in the order they are called.
    // Nothing is painted unless a queued function returns true, and that function can set up the
    // printer first.
    if (printers_.empty())
        return;
    const auto answer = std::move(printers_.front());
    printers_.pop_front();
    if (answer(printer))
        paint(printer);
}

} // namespace vitaro

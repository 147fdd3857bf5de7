#pragma once

#include "service/Dialogs.h"

#include <QStringList>

#include <cstdio>
#include <deque>

namespace vitaro {

// The dialogs of a run without a window: every message and error report goes to a stream
// (standard error), one per line with each CR shown as a line break and every other control
// character as a visible escape (consoleText()); file dialogs take the
// answers given beforehand and are cancelled when there is none; input boxes keep their
// default; nothing is ever opened. Findings before an output are printed as warnings, one
// a line, and the output goes on. Questions are answered いいえ, choices declined: a run
// without a window keeps nothing it was not asked to.
class ConsoleDialogs : public Dialogs {
public:
    explicit ConsoleDialogs(std::FILE* stream = stderr) : stream_(stream) {}

    void answerOpen(const QString& path) { opens_.push_back(path); }
    void answerSave(const QString& path) { saves_.push_back(path); }
    // Answers to questions, taken in order; a question without one is printed and answered
    // いいえ.
    void answerYesNo(bool yes) { questions_.push_back(yes); }
    // The texts of the error reports so far.
    const QStringList& errors() const { return errors_; }

    void showMessage(const QString& text) override;
    QString inputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    bool askYesNo(const QString& question) override;
    void reportError(const QString& text) override;
    bool openUrl(const QUrl& url) override;
    FindingsChoice reviewFindings(const QList<OutputFinding>& findings,
                                  const std::function<void(int record)>& showRecord) override;
    Answer askYesNoCancel(const QString&) override { return Answer::No; }
    std::optional<int> chooseOne(const QString&, const QStringList&) override { return {}; }

private:
    void print(const QString& text);

    std::FILE* stream_;
    std::deque<QString> opens_, saves_;
    std::deque<bool> questions_;
    QStringList errors_;
};

} // namespace vitaro

#pragma once

#include "service/Dialogs.h"
#include "service/FilePlaces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <optional>

namespace vitaro {

// The scripted stand-in for the dialogs: tests queue answers, then read what was shown.
// An input box with no queued answer is answered with Cancel; a file dialog with none
// is cancelled; a yes-no-cancel question with none is answered いいえ, so flows written before
// there were questions go on as they did; a choice with none is declined. Every call is
// recorded in order.
class ScriptedDialogs : public Dialogs {
public:
    struct Call {
        enum Kind { Message, Input, Open, Save, Error, Url, Question, Choice, Print, Preview } kind;
        QString caption; // input box caption
        QString text;    // message or error text, input prompt, dialog filter, url, question
        QString defaultText;
        QString defaultExt;
        QStringList choices; // a choice's entries
    };

    // Answers, consumed in order.
    void answerInput(const QString& text) { inputs_.push_back(text); }
    void cancelInput() { inputs_.push_back(std::nullopt); }
    void answerOpen(const QString& path) { opens_.push_back(path); }
    void cancelOpen() { opens_.push_back(std::nullopt); }
    void answerSave(const QString& path) { saves_.push_back(path); }
    void cancelSave() { saves_.push_back(std::nullopt); }
    // A question with no queued answer is answered いいえ.
    void answerYesNo(bool yes) { questions_.push_back(yes); }
    void setUrlResult(bool ok) { urlResult_ = ok; }
    // The next print dialog or preview: answer gets the printer (a test points it at a PDF
    // file) and says whether to print. With none queued the print dialog is cancelled and
    // the preview paints nothing; a preview with an answer paints its pages on the printer.
    void answerPrinter(std::function<bool(QPrinter&)> answer) { printers_.push_back(std::move(answer)); }
    // A list of findings with no queued answer is answered 「このまま出力」, and lists are kept
    // apart from calls(), so flows written before there were checks go on as they did.
    void answerFindings(FindingsChoice choice) { findings_.push_back({choice, 0}); }
    // A double click on the first finding naming the record: showPlace(that finding), then
    // back.
    void answerFindingsShowRecord(int record)
    {
        findings_.push_back({FindingsChoice::GoBack, record});
    }
    // The same for the first finding of that header item.
    void answerFindingsShowItem(HeaderItem item)
    {
        findings_.push_back({FindingsChoice::GoBack, 0, item});
    }

    void answerQuestion(Answer answer) { yesNoCancel_.push_back(answer); }
    // The choice with that index, or いいえ (nullopt).
    void answerChoice(std::optional<int> index) { choices_.push_back(index); }
    // The output settings dialog. Unscripted, it is answered OK with the profile shown (the
    // one remembered), as the many tests of an output that do not ask about it need. A
    // function answers from what the dialog shows; a layout answers with the profile shown
    // in that layout; nullopt cancels.
    void answerOutput(std::function<std::optional<OutputProfile>(const OutputDialogInput&)> answer)
    {
        outputs_.push_back(std::move(answer));
    }
    void answerLayout(std::optional<OutputChoice> choice);
    // The import's review window. Unscripted, it is answered 取り込む with what was found; a
    // function answers from what it shows, nullopt cancels.
    void answerImport(
        std::function<std::optional<sheetimport::ImportedSheet>(const sheetimport::ImportedSheet&)>
            answer)
    {
        imports_.push_back(std::move(answer));
    }
    // What the review window was shown, one per time, in order.
    const QList<sheetimport::ImportedSheet>& importsShown() const { return importsShown_; }
    // What the output settings dialog was given, one per time it was shown, in order.
    const QList<OutputDialogInput>& outputsShown() const { return outputsShown_; }

    // What happened.
    const QList<Call>& calls() const { return calls_; }
    QStringList messages() const; // texts of the message boxes, in order
    QStringList errors() const;   // texts of the general error reports
    QList<QUrl> openedUrls() const;
    QStringList questions() const; // texts of the questions and choices asked, in order
    // Every list of findings shown, in order.
    const QList<QList<OutputFinding>>& reviewedFindings() const { return reviewed_; }
    int pendingAnswers() const;
    void clear();

    void showMessage(const QString& text) override;
    QString inputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    bool askYesNo(const QString& question) override;
    void reportError(const QString& text) override;
    bool openUrl(const QUrl& url) override;
    FindingsChoice reviewFindings(const QList<OutputFinding>& findings,
                                  const std::function<void(const OutputFinding&)>& showPlace) override;
    Answer askYesNoCancel(const QString& question) override;
    std::optional<int> chooseOne(const QString& question, const QStringList& choices) override;
    std::optional<OutputProfile> chooseOutput(const OutputDialogInput& input) override;
    std::optional<sheetimport::ImportedSheet>
    reviewImport(const sheetimport::ImportedSheet& found, const QString& fileName) override;
    bool choosePrinter(QPrinter& printer) override;
    void previewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;

private:
    QStringList textsOf(Call::Kind kind) const;

    struct FindingsAnswer {
        FindingsChoice choice;
        int record; // > 0: a double click on that record's finding
        HeaderItem item = HeaderItem::None; // or on that item's
    };
    std::deque<std::optional<QString>> inputs_, opens_, saves_;
    std::deque<FindingsAnswer> findings_;
    std::deque<bool> questions_;
    std::deque<Answer> yesNoCancel_;
    std::deque<std::optional<int>> choices_;
    std::deque<std::function<std::optional<OutputProfile>(const OutputDialogInput&)>> outputs_;
    QList<OutputDialogInput> outputsShown_;
    std::deque<std::function<std::optional<sheetimport::ImportedSheet>(
        const sheetimport::ImportedSheet&)>>
        imports_;
    QList<sheetimport::ImportedSheet> importsShown_;
    std::deque<std::function<bool(QPrinter&)>> printers_;
    QList<Call> calls_;
    QList<QList<OutputFinding>> reviewed_;
    bool urlResult_ = true;
};


} // namespace vitaro

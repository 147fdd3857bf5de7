#pragma once

#include "OutputProfiles.h"
#include "OutputFinding.h"
#include "sheetimport/ImportedSheet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QPrinter;

namespace vitaro {

// A file dialog as the program describes it: filter "Description|*.ext" and the default
// extension (".vtr"), empty for none.
struct FileDialogRequest {
    QString filter;
    QString defaultExt;
    QString initialPath; // proposed file name or folder; may be empty
};

// The answer to a question with はい, いいえ and キャンセル.
enum class Answer { Yes, No, Cancel };

// Everything the program asks of or tells the user, and the opener of addresses and files.
// Implemented with Qt for the program and by a scripted stand-in for tests and headless runs.
// What the output settings dialog shows.
struct OutputDialogInput {
    QStringList profiles;        // the profiles' names, in order
    OutputProfile shown;         // the profile shown first
    QList<QStringList> records;  // No., 期間 and 概要 of each record, for the list to tick
    QString proposedInitials;    // made from a name written in Latin letters
    // The profile of a name the user picks.
    std::function<OutputProfile(const QString&)> profile;
};

class Dialogs;

// Shows each message in turn: what a layer below the window kept for the user to be told.
void showMessages(Dialogs& dialogs, const QStringList& messages);

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A plain message box with one OK button; returns when it is closed.
    virtual void showMessage(const QString& text) = 0;

    // Input box: OK gives the field's text (possibly empty), Cancel gives defaultText. The
    // field holds one line; callers that store the answer as a line make it one themselves.
    virtual QString inputBox(const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;

    // File dialogs: the chosen path, or nullopt when cancelled. A save dialog adds the
    // default extension to a name typed without one.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;

    // A question with the buttons はい and いいえ: true for はい; closing it answers いいえ.
    virtual bool askYesNo(const QString& question) = 0;

    // The system print dialog, set up with printer: true when the user chose to print, the
    // printer then set as chosen. Where no dialog can be shown, nothing is printed.
    virtual bool choosePrinter(QPrinter& /*printer*/) { return false; }
    // A preview of the pages paint lays on a printer, with zoom, the page count and printing;
    // returns when it is closed. Where no window can be shown, nothing happens.
    virtual void previewPrint(QPrinter& /*printer*/,
                              const std::function<void(QPrinter&)>& /*paint*/)
    {
    }

    // The general error report: an error no step caught, shown with its own text.
    virtual void reportError(const QString& text) = 0;

    // Hands an address (web, mailto:, or a local file) to the desktop; false when nothing
    // could open it.
    virtual bool openUrl(const QUrl& url) = 0;

    // The findings of the checks before an output, listed for the user, who goes on
    // (「このまま出力」) or back (「戻って修正」). Choosing a finding that names a place, a record
    // or a header item (a double click), calls showPlace with it and goes back.
    virtual FindingsChoice reviewFindings(const QList<OutputFinding>& findings,
                                          const std::function<void(const OutputFinding&)>& showPlace) = 0;

    // A question answered with はい, いいえ or キャンセル; closing the box is キャンセル.
    virtual Answer askYesNoCancel(const QString& question) = 0;

    // A question about one or more things to choose from, answered with はい for the chosen
    // one (its index) or いいえ (nullopt). With one choice it is a plain yes-or-no question
    // that names the choice; with several the user picks one from a list.
    virtual std::optional<int> chooseOne(const QString& question, const QStringList& choices) = 0;

    // 出力設定: the layout and what the copy holds, from the profile input shows first. OK
    // gives the settings shown, under the profile name shown; キャンセル and closing nullopt.
    virtual std::optional<OutputProfile> chooseOutput(const OutputDialogInput& input) = 0;

    // 取り込みの確認: what an import found in the workbook fileName, each item editable with the
    // cell it came from, and what was left over. 取り込む gives the sheet as edited;
    // キャンセル and closing nullopt.
    virtual std::optional<sheetimport::ImportedSheet>
    reviewImport(const sheetimport::ImportedSheet& found, const QString& fileName) = 0;
};

} // namespace vitaro

#pragma once

#include "service/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace vitaro {

// The program's dialogs, with Qt's message box, input dialog and file dialogs and the
// desktop's opener. Each dialog is modal to the active window, else to the owner.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    void showMessage(const QString& text) override;
    QString inputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    bool askYesNo(const QString& question) override;
    bool choosePrinter(QPrinter& printer) override;
    void previewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
    void reportError(const QString& text) override;
    bool openUrl(const QUrl& url) override;
    FindingsChoice reviewFindings(const QList<OutputFinding>& findings,
                                  const std::function<void(const OutputFinding&)>& showPlace) override;
    Answer askYesNoCancel(const QString& question) override;
    std::optional<int> chooseOne(const QString& question, const QStringList& choices) override;
    std::optional<OutputProfile> chooseOutput(const OutputDialogInput& input) override;
    std::optional<sheetimport::ImportedSheet>
    reviewImport(const sheetimport::ImportedSheet& found, const QString& fileName) override;

private:
    QWidget* parentWidget() const;
    bool askYesNoBox(const QString& question, Answer enterAnswers);
    QPointer<QWidget> owner_;
};

// "VitaroFile|*.vtr" as Qt writes filters: "VitaroFile (*.vtr)"; pairs become ";;"-separated
// entries and ";"-separated patterns blank-separated ones.
QString qtFileFilter(const QString& filter);

// Line ends of a message (CR LF, lone CR) as the line feeds a Qt label breaks at.
QString displayLines(const QString& text);

} // namespace vitaro

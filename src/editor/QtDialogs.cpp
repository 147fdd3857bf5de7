#include "QtDialogs.h"

#include "ChoiceDialog.h"
#include "ImportReviewDialog.h"
#include "OutputSettingsDialog.h"
#include "OneLineText.h"
#include "OutputChecksDialog.h"
#include "service/FilePlaces.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <utility>

namespace vitaro {

namespace {

const QString kTitle = QStringLiteral("ヴィタロ！");

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, kTitle, displayLines(text), QMessageBox::Ok, parent);
    // User text is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request, bool save)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(qtFileFilter(request.filter));
    QString suffix = request.defaultExt;
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    // The commands ask before replacing a file, about the name they write: the dialog may not
    // add the default extension and the export adds ".xlsx" itself, so the dialog's own
    // question could name another file, or not come. It would also come twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.initialPath.isEmpty()) {
        const QFileInfo initial(request.initialPath);
        if (initial.isDir()) {
            dialog.setDirectory(request.initialPath);
        } else {
            dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    return save ? withDefaultExtension(chosen, request.defaultExt) : chosen;
}

// A question's text as plain text, and its はい and いいえ buttons, each named by its text.
std::pair<QPushButton*, QPushButton*> addYesNo(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    for (QPushButton* button : {yes, no})
        button->setAccessibleName(button->text());
    return {yes, no};
}

} // namespace

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        entries << parts[i] + QStringLiteral(" (") + patterns + u')';
    }
    return entries.isEmpty() ? filter : entries.join(QStringLiteral(";;"));
}

QString displayLines(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

QWidget* QtDialogs::parentWidget() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return owner_.data();
}

void QtDialogs::showMessage(const QString& text)
{
    showBox(parentWidget(), QMessageBox::NoIcon, text);
}

QString QtDialogs::inputBox(const QString& caption, const QString& prompt,
                            const QString& defaultText)
{
    QInputDialog dialog(parentWidget());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(displayLines(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    // The answer is one line: a pasted line break shows, and is given back, as a space.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        keepOneLine(edit);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return defaultText;
    return oneLine(dialog.textValue());
}

std::optional<QString> QtDialogs::openFileName(const FileDialogRequest& request)
{
    return runFileDialog(parentWidget(), request, false);
}

std::optional<QString> QtDialogs::saveFileName(const FileDialogRequest& request)
{
    return runFileDialog(parentWidget(), request, true);
}

// A question with はい and いいえ: true for はい. Escape and the close box answer いいえ; Enter
// answers the default.
bool QtDialogs::askYesNoBox(const QString& question, Answer enterAnswers)
{
    QMessageBox box(QMessageBox::Question, kTitle, displayLines(question), QMessageBox::NoButton,
                    parentWidget());
    const auto [yes, no] = addYesNo(box);
    box.setDefaultButton(enterAnswers == Answer::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool QtDialogs::askYesNo(const QString& question)
{
    // Enter, Escape and the close box all keep what is there.
    return askYesNoBox(question, Answer::No);
}

bool QtDialogs::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, parentWidget());
    dialog.setWindowTitle(QStringLiteral("印刷"));
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::previewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint)
{
    QPrintPreviewDialog dialog(&printer, parentWidget());
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    dialog.setAccessibleName(QStringLiteral("印刷プレビュー"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
}

void QtDialogs::reportError(const QString& text)
{
    showBox(parentWidget(), QMessageBox::Critical, text);
}

bool QtDialogs::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

FindingsChoice QtDialogs::reviewFindings(const QList<OutputFinding>& findings,
                                         const std::function<void(const OutputFinding&)>& showPlace)
{
    OutputChecksDialog dialog(findings, parentWidget());
    dialog.setShowPlace(showPlace);
    dialog.exec();
    return dialog.choice();
}

Answer QtDialogs::askYesNoCancel(const QString& question)
{
    QMessageBox box(QMessageBox::Question, kTitle, displayLines(question), QMessageBox::NoButton,
                    parentWidget());
    const auto [yes, no] = addYesNo(box);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    cancel->setAccessibleName(cancel->text());
    // Enter saves; Escape and the close box keep the sheet open as it is.
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    return box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

std::optional<int> QtDialogs::chooseOne(const QString& question, const QStringList& choices)
{
    if (choices.isEmpty())
        return std::nullopt;
    // Enter takes the copy, as it takes the chosen one from the list below.
    if (choices.size() == 1)
        return askYesNoBox(question + QStringLiteral("\n\n") + choices.first(), Answer::Yes)
                   ? std::optional<int>(0)
                   : std::nullopt;
    ChoiceDialog dialog(kTitle, question, choices, parentWidget());
    dialog.exec();
    return dialog.choice();
}

std::optional<OutputProfile> QtDialogs::chooseOutput(const OutputDialogInput& input)
{
    OutputSettingsDialog dialog(input, parentWidget());
    dialog.exec();
    return dialog.answer();
}

std::optional<sheetimport::ImportedSheet>
QtDialogs::reviewImport(const sheetimport::ImportedSheet& found, const QString& fileName)
{
    ImportReviewDialog dialog(found, fileName, parentWidget());
    dialog.exec();
    return dialog.answer();
}

} // namespace vitaro

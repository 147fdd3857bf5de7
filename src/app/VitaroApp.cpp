/*
 * Builds the forms of a run, wires them to each other and links the spreadsheet engine's opener to
 * the dialogs. The opener holds a reference to the dialogs, so it must be removed before they go.
 */
#include "VitaroApp.h"
#include "about/TForm3.h"
#include "automation/Engine.h"
#include "editor/TForm1.h"
#include "service/Dialogs.h"
#include "service/TForm2.h"
#include "sheet/RecordStore.h"

#include <QCoreApplication>
#include <QUrl>

namespace vitaro {

Forms::Forms(Dialogs& dialogs, const QString& programDir)
{
    Form1 = std::make_unique<TForm1>(dialogs, programDir);
    Form2 = std::make_unique<TForm2>(Form1->records(), *Form1);
    Form2->setAppDir(Form1->AppDir);
    Form3 = std::make_unique<TForm3>(dialogs, Form1.get());
    Form1->Form2 = Form2.get();
    Form1->Form3 = Form3.get();
}

Forms::~Forms()
{
    // Were the main window deleted first, it would delete its child, the About window, and Form3
    // would then delete it again.
    Form3.reset();
    Form2.reset();
    Form1.reset();
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

void installDesktopOpener(Dialogs& dialogs)
{
    xl::setDesktopOpener(
        [&dialogs](const QString& path) { dialogs.openUrl(QUrl::fromLocalFile(path)); });
}

void removeDesktopOpener()
{
    xl::setDesktopOpener({});
}

} // namespace vitaro

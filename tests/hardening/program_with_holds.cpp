// The program itself with places a test can wait at, each named by an environment variable
// that holds the path of a file to make when the place is reached:
// - VITARO_TEST_HOLD_EXPORT: the workbook's temporary file has been written and is about to
//   be synced and renamed; the run stays there until a signal ends it.
// - VITARO_TEST_HOLD_RECOVERY: a recovery copy has been staged and its side file written, and
//   the copy is about to be packed; its writer stays there until a signal ends the run.
// - VITARO_TEST_DIALOG_SHOWN: a message box has been shown.

#include "app/Program.h"
#include "formats/FileIo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMessageBox>

#include <unistd.h>

namespace {

void touch(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.close();
}

class DialogWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched))
            touch(qEnvironmentVariable("VITARO_TEST_DIALOG_SHOWN"));
        return QObject::eventFilter(watched, event);
    }
};

void watchDialogs()
{
    if (qEnvironmentVariableIsSet("VITARO_TEST_DIALOG_SHOWN"))
        qApp->installEventFilter(new DialogWatch(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchDialogs)

[[noreturn]] void holdAt(const QString& marker)
{
    touch(marker);
    for (;;)
        ::pause();
}

int main(int argc, char** argv)
{
    const QString exportMarker = qEnvironmentVariable("VITARO_TEST_HOLD_EXPORT");
    const QString recoveryMarker = qEnvironmentVariable("VITARO_TEST_HOLD_RECOVERY");
    if (!exportMarker.isEmpty() || !recoveryMarker.isEmpty()) {
        vitaro::io::setFaultInjector([=](vitaro::io::Step step, const QString& path) {
            if (!exportMarker.isEmpty() && step == vitaro::io::Step::Sync &&
                path.contains(QStringLiteral(".xlsx.tmp")))
                holdAt(exportMarker);
            // The packed copy's temporary file, the first step of packing.
            if (!recoveryMarker.isEmpty() && step == vitaro::io::Step::Create &&
                path.contains(QStringLiteral("/Vitaro/recovery/")) &&
                path.contains(QStringLiteral(".vtr.tmp")))
                holdAt(recoveryMarker);
            return false;
        });
    }
    return vitaro::runProgram(argc, argv);
}

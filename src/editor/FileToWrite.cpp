/*
 * Runs the save dialog in a loop until a name is usable or the user cancels. The refusal comes
 * before the question about replacing, so nobody is asked to overwrite a file the command would
 * then reject.
 */
#include "FileToWrite.h"

#include "formats/VisibleText.h"

#include <QFileInfo>

namespace vitaro {

QString replaceQuestion(const QString& path)
{
    return u'「' + text::visibleName(QFileInfo(path).fileName()) +
           QStringLiteral("」は既に存在します。\r上書きしますか？");
}

std::optional<QString> chooseFileToWrite(Dialogs& dialogs, FileDialogRequest request,
                                         const std::function<QString(const QString&)>& written,
                                         const std::function<void(const QString&)>& refuse)
{
    for (;;) {
        const auto chosen = dialogs.saveFileName(request);
        if (!chosen)
            return std::nullopt;
        refuse(*chosen);
        const QString target = written(*chosen);
        // The question concerns the file really written, but the caller gets the name as chosen:
        // it must apply the same extension rule again.
        const QFileInfo existing(target);
        // A folder of that name is not replaced: writing there fails with its own message.
        if (!existing.exists() || existing.isDir() || dialogs.askYesNo(replaceQuestion(target)))
            return chosen;
        request.initialPath = *chosen;
    }
}

} // namespace vitaro

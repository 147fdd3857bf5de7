#pragma once

#include "service/Dialogs.h"

#include <QString>

#include <functional>
#include <optional>

namespace vitaro {

// The question before an existing file is replaced: 「name」は既に存在します。上書きしますか？
QString replaceQuestion(const QString& path);

// The name of a file a command writes, asked with a save dialog. written: the file that the
// chosen name makes the command write (an extension may be added); refuse: the command's
// refusal of a name it must not use, which throws. When the file to be written exists, the
// user is asked whether to replace it, once; いいえ shows the dialog again at that name.
// nullopt when the user cancels a dialog.
std::optional<QString> chooseFileToWrite(Dialogs& dialogs, FileDialogRequest request,
                                         const std::function<QString(const QString&)>& written,
                                         const std::function<void(const QString&)>& refuse);

} // namespace vitaro

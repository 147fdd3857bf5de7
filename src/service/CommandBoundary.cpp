/*
 * Turns whatever a command throws into a text, so that callers get an error to show instead of an
 * exception, and shows lists of messages one box after another.
 */
#include "CommandBoundary.h"

#include <QString>

#include <exception>
#include <new>

namespace vitaro {

void showMessages(Dialogs& dialogs, const QStringList& messages)
{
    for (const QString& message : messages)
        dialogs.showMessage(message);
}

std::optional<QString> commandError(const std::function<void()>& command)
{
    try {
        command();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        // bad_alloc is also a std::exception, so its handler has to come first.
        return QStringLiteral("メモリが不足しています。");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("不明なエラーが発生しました。");
    }
}

bool runCommand(Dialogs& dialogs, const std::function<void()>& command)
{
    const std::optional<QString> error = commandError(command);
    if (error)
        dialogs.reportError(*error);
    return !error;
}

} // namespace vitaro

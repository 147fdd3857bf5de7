#include "CommandBoundary.h"

#include <QString>

#include <exception>
#include <new>

namespace vitaro {

bool runCommand(Dialogs& dialogs, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
        dialogs.reportError(QStringLiteral("メモリが不足しています。"));
    } catch (const std::exception& e) {
        dialogs.reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        dialogs.reportError(QStringLiteral("不明なエラーが発生しました。"));
    }
    return false;
}

} // namespace vitaro

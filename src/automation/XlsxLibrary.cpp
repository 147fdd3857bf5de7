#include "automation/XlsxLibrary.h"

#include "automation/Engine.h"

#include <dlfcn.h>

#include <mutex>

namespace xl::detail {
namespace {

// The shared object of the libxlsxwriter the engine is built against (Debian's package).
constexpr const char* kSonames[] = {"libxlsxwriter.so.4", "libxlsxwriter.so"};

struct Loaded {
    XlsxLibrary functions;
    QString failure;
};

Loaded load()
{
    Loaded loaded;
    void* handle = nullptr;
    QString reason;
    for (const char* soname : kSonames) {
        handle = dlmopen(LM_ID_NEWLM, soname, RTLD_NOW | RTLD_LOCAL);
        if (handle)
            break;
        reason = QString::fromLocal8Bit(dlerror());
    }
    if (!handle) {
        loaded.failure = QStringLiteral("libxlsxwriter を読み込めません (%1)").arg(reason);
        return loaded;
    }
    // The handle stays open for the life of the process: the functions are used from it.
#define VITARO_XLSX_RESOLVE(name)                                                                  \
    loaded.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));             \
    if (!loaded.functions.name && loaded.failure.isEmpty())                                        \
        loaded.failure =                                                                           \
            QStringLiteral("libxlsxwriter に %1 がありません").arg(QLatin1String(#name));
    VITARO_XLSX_FUNCTIONS(VITARO_XLSX_RESOLVE)
#undef VITARO_XLSX_RESOLVE
    return loaded;
}

} // namespace

const XlsxLibrary& xlsxLibrary()
{
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.failure.isEmpty())
        throw Error(loaded.failure);
    return loaded.functions;
}

} // namespace xl::detail

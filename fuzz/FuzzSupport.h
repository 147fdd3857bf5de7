#pragma once

// What the fuzz targets share: a scratch folder per process, checks that stop the run, and
// readers of what the program wrote.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace vitaro::fuzz {

// Stops the run: libFuzzer keeps the input that led here and reports it as a crash.
[[noreturn]] void fail(const char* what, const QString& detail = {});
inline void check(bool ok, const char* what, const QString& detail = {})
{
    if (!ok)
        fail(what, detail);
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A new, empty folder named name in this process's scratch folder (removed at exit); what
// an earlier run left there is gone.
QString freshFolder(const QString& name);

// Every file and folder under root as paths relative to it, sorted; links are listed, not
// followed.
QStringList tree(const QString& root);

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

bool isValidUtf8(const QByteArray& bytes);

} // namespace vitaro::fuzz

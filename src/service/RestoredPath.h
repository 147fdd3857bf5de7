#pragma once

#include <QString>

namespace vitaro {

// The file 上書き保存 writes a restored sheet to: the path its recovery copy's side file
// names, cleaned, when it is absolute and still names a .vtr document (a regular file that is
// a ZIP archive) or a new .vtr file in a folder that exists. Empty for anything else (no
// name, another kind of file, a folder, a link that leads nowhere, a folder that is gone):
// the restored sheet then has no file, and 上書き保存 asks for one.
QString restoredDocumentPath(const QString& named);

} // namespace vitaro

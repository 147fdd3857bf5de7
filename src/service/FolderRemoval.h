#pragma once

#include <QString>

namespace vitaro {

// Removes the folder dirName with everything in it, in byte order of the names; the first
// failure stops all further deleting. Links are removed, never followed, and a top folder that
// is itself a link is left alone (false). True when the folder is gone.
bool removeFolderTree(const QString& dirName);

} // namespace vitaro

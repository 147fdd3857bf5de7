#include "FolderRemoval.h"
#include "TForm2.h"
#include "formats/FileIo.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vitaro {
namespace {

namespace fs = std::filesystem;

// The entry names of a folder in byte order, hidden ones included; empty when it cannot be
// read. "." and ".." are never listed.
std::vector<std::string> sortedEntries(const fs::path& dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().native());
    std::sort(names.begin(), names.end());
    return names;
}

bool isRealFolder(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

QString qtPath(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

bool removeTree(const fs::path& dir)
{
    bool result = true;
    for (const std::string& name : sortedEntries(dir)) {
        if (!result)
            break; // the first failure stops all further deleting
        const fs::path entry = dir / name;
        // A link, to a file or a folder, is an entry like a file: removed, never followed.
        if (isRealFolder(entry))
            result = removeTree(entry);
        else
            result = io::removeFile(qtPath(entry)).ok;
    }
    if (result)
        result = io::removeEmptyDir(qtPath(dir)).ok;
    return result;
}

} // namespace

bool TForm2::ForceRemoveDir(const QString& DirName)
{
    return removeFolderTree(DirName);
}

bool removeFolderTree(const QString& DirName)
{
    QString dir = DirName;
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    const fs::path top(QFile::encodeName(dir).toStdString());
    // A top folder that is itself a link is not entered: its target belongs to someone else.
    std::error_code ec;
    if (fs::symlink_status(top, ec).type() == fs::file_type::symlink)
        return false;
    return removeTree(top);
}

} // namespace vitaro

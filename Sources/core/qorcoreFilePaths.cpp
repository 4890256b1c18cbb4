/*
 * Thin wrappers over the platform file-system services. Only pathExists and folderExists tidy the
 * path first; the other functions pass their arguments on unchanged.
 */
#include "core/qorcoreFilePaths.h"

#include "plat/qorplatFileSystem.h"
#include "utils/qorutilsStrings.h"
#include "win/WinBase.h"

namespace qor {
namespace core {

bool pathExists(const std::string& path)
{
    std::string p = utils::trimWhitespace(path);
    while (!p.empty() && (p.back() == '\\' || p.back() == '/'))
        p.pop_back();
    return plat::pathExists(p);
}

bool folderExists(const std::string& path)
{
    return plat::folderExists(utils::trimWhitespace(path));
}

std::string lastFileErrorText()
{
    // Reads this thread's last Windows error code and lets the platform turn it into text.
    return plat::systemErrorText(GetLastError());
}

bool createFolder(const std::string& path, unsigned int permissions)
{
    return plat::createDirectoryWithPermissions(path, permissions);
}

std::string localAppDataPath(const std::string& subPath, bool create)
{
    return plat::localAppDataPath(subPath, create);
}

}  // namespace core
}  // namespace qor

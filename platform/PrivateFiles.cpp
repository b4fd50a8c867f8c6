/*
 * Creates missing folders with owner-only access and strips group and other permissions from
 * existing regular files.
 */
#include "platform/PrivateFiles.h"

#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace Engine {

bool createPrivateFolders(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    if (folder.empty())
        return true;
    std::vector<std::filesystem::path> missing;
    // Climbs to the nearest existing ancestor, collecting deepest first; the loop below therefore
    // runs backwards, making parents before children. The root is its own parent, hence the extra
    // stop.
    for (std::filesystem::path at = folder; !at.empty(); at = at.parent_path()) {
        if (std::filesystem::exists(at, error))
            break;
        missing.push_back(at);
        if (at == at.parent_path())
            break;
    }
    error.clear();
    // EEXIST is accepted because another process may have created the folder meanwhile; the check
    // below still rejects a non-folder.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            error = std::error_code(errno, std::generic_category());
            return false;
        }
    if (!std::filesystem::is_directory(folder, error)) {
        if (!error)
            error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

void makeFilePrivate(const std::filesystem::path& file) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link is left alone.
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    if ((info.st_mode & 0077) != 0)
        ::chmod(file.c_str(), info.st_mode & 0700);
}

} // namespace Engine

#include "platform/JsonLinesFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::JsonLinesFile {
namespace {

// Writes every byte or, when that fails, cuts the file back to `start`.
bool appendWhole(int fd, const std::string& bytes, off_t start) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int error = n < 0 ? errno : EIO;
            if (::ftruncate(fd, start) != 0) {
                // The cut failed too; the error that counts is the first one.
            }
            errno = error;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool endsInLineBreak(int fd, off_t size) {
    char last = '\n';
    return size == 0 || (::pread(fd, &last, 1, size - 1) == 1 && last == '\n');
}

} // namespace

AppendResult append(const std::filesystem::path& path, std::string_view line) {
    AppendResult result;
    // Non-blocking, so a pipe put in the file's place cannot stall the game.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        result.failure = std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.failure = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.failure = "not a regular file";
    } else {
        std::string bytes;
        result.repairedTail = !endsInLineBreak(fd, info.st_size);
        if (result.repairedTail)
            bytes += '\n';
        bytes.append(line);
        bytes += '\n';
        result.written = appendWhole(fd, bytes, info.st_size);
        if (!result.written)
            result.failure = std::strerror(errno);
    }
    ::close(fd);
    if (!result.written)
        result.repairedTail = false;
    return result;
}

} // namespace Engine::JsonLinesFile

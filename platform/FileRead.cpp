/*
 * Loads a regular file of limited size into a string, or gives a sentence saying why it cannot.
 * readRegularFile opens the path first, checks the open descriptor, then reads to the end of the
 * file into a growing buffer. notARegularFile makes the same type check by path, without opening
 * anything.
 */
#include "platform/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

std::string notAFileSentence(const std::filesystem::path& path, mode_t mode) {
    const std::string kind = kindOf(mode);
    // Avoids a doubled denial: a folder gives "/x is a folder, not a file", while the fallback
    // kind gives just "/x is not a regular file".
    if (kind.rfind("not ", 0) == 0)
        return path.string() + " is " + kind;
    return path.string() + " is " + kind + ", not a file";
}

void say(std::string* error, std::string sentence) {
    if (error != nullptr)
        *error = std::move(sentence);
}

// Closes the descriptor on every way out of the reader. A negative value means the open failed and
// leaves nothing to close; copying is deleted so one descriptor is not closed twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<std::string> notARegularFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return "cannot read " + path.string() + ": " + std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return notAFileSentence(path, info.st_mode);
    return std::nullopt;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string* error) {
    // O_NONBLOCK so that opening a pipe with no writer cannot hang before the check below.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        say(error, "cannot read " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // The check is made on the opened file, so the path cannot be swapped in between.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        say(error, "cannot read " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        say(error, notAFileSentence(path, info.st_mode));
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        say(error, path.string() + " is larger than " + std::to_string(maxBytes) +
                       " bytes, more than such a file ever holds");
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return tooLarge();

    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    // The file may still grow while it is read; one byte past the limit is enough to tell.
    for (;;) {
        // A full buffer must grow before the next read, because a read of zero bytes returns 0 and
        // would look like the end of the file. With a limit of 10000 and a file of 10000 bytes,
        // the buffer grows to 10001 and the next read returns 0, so the file is accepted; once
        // that extra byte is filled, it is refused.
        if (got == text.size()) {
            if (text.size() > maxBytes)
                return tooLarge();
            text.resize(std::min(maxBytes + 1, std::max<std::size_t>(text.size() * 2, 4096)));
        }
        const ssize_t n = ::read(file.get(), text.data() + got, text.size() - got);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            say(error, "cannot read " + path.string() + ": " + std::strerror(errno));
            return std::nullopt;
        }
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes)
        return tooLarge();
    // The buffer can be longer than what was read, and its spare zero bytes must not reach the
    // caller.
    text.resize(got);
    return text;
}

} // namespace Engine

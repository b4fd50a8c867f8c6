#include "platform/StandInAttribution.h"

#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::StandInAttribution {
namespace {

void logFailure(const std::filesystem::path& path, int error) {
    Log::error("StandInAttribution: could not write " + path.string() + ": " +
               std::strerror(error));
}

// Writes every byte or, when that fails, cuts the file back to where it was, so a reader never
// meets half a line.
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

} // namespace

std::string toJsonLine(const StandInAdData& data) {
    Json::Writer out;
    out.beginObject();
    out.field("event", "ad_revenue");
    out.field("network", data.network);
    out.field("currency", data.currency);
    out.field("revenue", data.revenue);
    out.field("adUnitId", data.adUnitId);
    out.field("adUnitName", data.adUnitName);
    out.field("impressionId", data.impressionId);
    out.field("networkName", data.networkName);
    out.field("placementName", data.placementName);
    out.field("adType", data.adType);
    out.field("t", Time::time());
    out.endObject();
    return out.take();
}

bool adRevenue(const StandInAdData& data, const std::filesystem::path& folder) {
    std::filesystem::path path = folder / FileName;
    std::string line = toJsonLine(data) + "\n";
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        logFailure(path, errno);
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && appendWhole(fd, line, info.st_size);
    int error = errno;
    ::close(fd);
    if (!ok)
        logFailure(path, error);
    return ok;
}

bool adRevenue(const StandInAdData& data) {
    return adRevenue(data, Application::persistentDataPath());
}

} // namespace Engine::StandInAttribution

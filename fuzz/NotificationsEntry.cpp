// The stand-in notification service's file: the bytes become "notifications.json" in a scratch
// folder and the service opens it as a launch does. Whatever it kept must be what it writes:
// its own text, opened again, holds the same reminders and channels. A file it could not read
// is set aside, never left in place for the next launch to trip on.

#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzProcess.h"
#include "platform/StandInLocalNotifications.h"

#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace Cardora::Fuzz {
namespace {

namespace fs = std::filesystem;
using Engine::StandInLocalNotifications;

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

std::string notifications(std::string_view bytes) {
    const fs::path folder = scratchFolder() / "notifications";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    const fs::path file = folder / StandInLocalNotifications::FileName;
    writeFile(file, bytes);

    std::unique_ptr<StandInLocalNotifications> service = StandInLocalNotifications::open(folder);
    if (!service)
        return "the service did not open";
    const std::string written = service->toJson();
    if (!StandInLocalNotifications::readPending(folder) && fs::exists(file, error))
        return "an unreadable file was left in place";

    writeFile(file, written);
    std::unique_ptr<StandInLocalNotifications> again = StandInLocalNotifications::open(folder);
    if (!again || again->toJson() != written)
        return "the service's own text opens otherwise: " + written;
    return {};
}

} // namespace Cardora::Fuzz

/*
 * Pins the game's wall clock to a moment given by the script, and starts each run from the
 * machine's time.
 */
#include "app/script/ClockCommands.h"

#include "platform/Json.h"
#include "platform/WallClock.h"

#include <optional>
#include <string>
#include <vector>

namespace Cardora::App {
namespace {

std::string clock(ScriptDriver&, const std::vector<std::string>& words) {
    if (words.size() != 2)
        return ScriptDriver::error("clock takes one moment written YYYY-MM-DDTHH:MM:SS.");
    const std::optional<Engine::WallClock::LocalTime> moment = Engine::WallClock::parse(words[1]);
    if (!moment)
        return ScriptDriver::error("clock takes a moment written YYYY-MM-DDTHH:MM:SS; \"" +
                                   words[1] + "\" is not one.");
    // Set only after the text has parsed, so a bad moment leaves the clock as it was. The answer
    // is read back from the clock and not copied from the command.
    Engine::WallClock::set(*moment);
    Engine::Json::Writer out;
    out.beginObject();
    out.field("clock", std::string_view(Engine::WallClock::format(Engine::WallClock::now())));
    out.endObject();
    return out.take();
}

} // namespace

void registerClockCommands(ScriptDriver& driver) {
    // Every run starts on the machine's clock.
    Engine::WallClock::reset();
    driver.registerCommand("clock", clock);
}

} // namespace Cardora::App

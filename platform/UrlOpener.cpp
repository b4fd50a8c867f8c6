/*
 * Checks, logs and records an address, then passes it to the handler if one is set. Handler and
 * record share one static state, but replacing the handler leaves the record alone.
 */
#include "platform/UrlOpener.h"

#include "platform/Log.h"

#include <algorithm>
#include <cctype>

namespace Engine::UrlOpener {
namespace {

struct OpenerState {
    Handler handler;
    std::vector<std::string> opened;
};

OpenerState& state() {
    static OpenerState instance;
    return instance;
}

// Only the text is lowered, so the prefix must be passed in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool isWebAddress(std::string_view url) {
    std::size_t scheme = 0;
    if (startsWithNoCase(url, "https://"))
        scheme = 8;
    else if (startsWithNoCase(url, "http://"))
        scheme = 7;
    else
        return false;
    if (url.size() == scheme || url[scheme] == '/')
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes would be negative and count as control characters
        // without this cast.
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool open(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warning("Refusing to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    Log::info("Opening address: " + url);
    OpenerState& s = state();
    // Recorded before the handler runs, so an address the system fails to open is listed too.
    s.opened.push_back(url);
    if (!s.handler)
        return true;
    if (s.handler(url))
        return true;
    Log::warning("The system could not open " + url);
    return false;
}

void setHandler(Handler handler) {
    state().handler = std::move(handler);
}

const std::vector<std::string>& opened() {
    return state().opened;
}

void clearOpened() {
    state().opened.clear();
}

} // namespace Engine::UrlOpener

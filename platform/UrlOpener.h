#pragma once

// Opens web addresses in the system (a store page, say). The window installs the handler that
// hands an address to the desktop; headless (the script driver, tests) nothing is opened and
// the address is only recorded. Either way each accepted address is logged as
// "Opening address: <url>". Only http and https addresses are accepted: anything else (a
// file, a custom scheme) is refused with a warning and never reaches the handler.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UrlOpener {

// Answers whether the system took the address.
using Handler = std::function<bool(const std::string& url)>;

// True when the address was accepted (and, with a handler, taken by the system).
bool open(const std::string& url);

// An empty handler goes back to recording only.
void setHandler(Handler handler);

// "http://" or "https://" (any letter case) followed by a host, with no control characters or
// spaces anywhere.
bool isWebAddress(std::string_view url);

// The accepted addresses, oldest first, since the last clear.
const std::vector<std::string>& opened();
void clearOpened();

} // namespace Engine::UrlOpener

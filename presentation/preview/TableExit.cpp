#include "presentation/preview/TableExit.h"

#include <utility>

namespace Cardora::Presentation::TableExit {
namespace {

struct Installed {
    const void* owner = nullptr;
    Handler handler;
};

Installed& installed() {
    static Installed current;
    return current;
}

} // namespace

void install(const void* owner, Handler handler) {
    installed() = {owner, std::move(handler)};
}

void clear(const void* owner) {
    if (installed().owner == owner)
        installed() = {};
}

bool leave() {
    // A copy: the handler may clear itself while it runs.
    Handler handler = installed().handler;
    return handler && handler();
}

} // namespace Cardora::Presentation::TableExit

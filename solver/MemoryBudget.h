#pragma once

// Bookkeeping of the bytes one search holds. Every large allocation of a search (the
// transposition table, the stack of positions) asks the budget first, so a search that would
// outgrow its limit stops with "undecided" instead of exhausting the machine.

#include <algorithm>
#include <cstddef>

namespace Cardora::Solver {

class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t limitBytes) : _limit(limitBytes) {}

    // Takes `bytes` from the budget; false (and nothing taken) when that would pass the limit.
    bool reserve(std::size_t bytes) {
        if (bytes > _limit || _used > _limit - bytes) {
            return false;
        }
        _used += bytes;
        _peak = std::max(_peak, _used);
        return true;
    }
    void release(std::size_t bytes) { _used -= std::min(bytes, _used); }

    std::size_t limit() const { return _limit; }
    std::size_t used() const { return _used; }
    std::size_t peak() const { return _peak; }

private:
    std::size_t _limit;
    std::size_t _used = 0;
    std::size_t _peak = 0;
};

} // namespace Cardora::Solver

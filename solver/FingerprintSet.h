#pragma once

// The transposition table: the set of positions a search has already reached, kept as 128-bit
// fingerprints in an open-addressing table that doubles as it fills, within a memory budget.

#include "solver/Fingerprint.h"
#include "solver/MemoryBudget.h"

#include <cstddef>
#include <memory>

namespace Cardora::Solver {

class FingerprintSet {
public:
    enum class Insert { Added, AlreadyPresent, OutOfMemory };

    // The budget must outlive the set; the set returns its bytes to it when destroyed.
    explicit FingerprintSet(MemoryBudget& budget);
    ~FingerprintSet();
    FingerprintSet(const FingerprintSet&) = delete;
    FingerprintSet& operator=(const FingerprintSet&) = delete;

    // Adds the fingerprint unless it is already there. OutOfMemory means the table is full and
    // the budget allows no larger one; the fingerprint was not stored.
    Insert insert(Fingerprint fingerprint);
    bool contains(Fingerprint fingerprint) const;
    // A hint that `fingerprint` will be inserted soon: starts loading its slot.
    void prefetch(const Fingerprint& fingerprint) const {
        if (_capacity != 0) {
            __builtin_prefetch(&_slots[fingerprint.high & (_capacity - 1)]);
        }
    }

    std::size_t size() const { return _count; }
    std::size_t bytes() const { return _capacity * sizeof(Fingerprint); }

private:
    bool grow();
    static Fingerprint stored(Fingerprint fingerprint);
    void place(Fingerprint fingerprint);

    MemoryBudget& _budget;
    std::unique_ptr<Fingerprint[]> _slots;
    std::size_t _capacity = 0; // a power of two, or 0 before the first insert
    std::size_t _count = 0;
};

} // namespace Cardora::Solver

#include "solver/FingerprintSet.h"

#include <new>

namespace Cardora::Solver {

namespace {

constexpr std::size_t kInitialCapacity = std::size_t{1} << 12;

bool isEmpty(const Fingerprint& slot) {
    return slot.high == 0 && slot.low == 0;
}

// Grows at three quarters full; once the budget refuses a larger table the remaining slots are
// still used up to this fraction, beyond which linear probing would crawl.
bool overGrowthLoad(std::size_t count, std::size_t capacity) {
    return count * 4 >= capacity * 3;
}
bool overHardLoad(std::size_t count, std::size_t capacity) {
    return count * 16 >= capacity * 15;
}

} // namespace

FingerprintSet::FingerprintSet(MemoryBudget& budget) : _budget(budget) {}

FingerprintSet::~FingerprintSet() {
    _budget.release(bytes());
}

// The all-zero word pair marks an empty slot, so a position hashing to it is stored under a
// neighbouring value; that merges two of 2^128 values, which is no practical loss.
Fingerprint FingerprintSet::stored(Fingerprint fingerprint) {
    if (isEmpty(fingerprint)) {
        fingerprint.low = 1;
    }
    return fingerprint;
}

bool FingerprintSet::contains(Fingerprint fingerprint) const {
    if (_capacity == 0) {
        return false;
    }
    fingerprint = stored(fingerprint);
    const std::size_t mask = _capacity - 1;
    for (std::size_t i = fingerprint.high & mask;; i = (i + 1) & mask) {
        const Fingerprint& slot = _slots[i];
        if (isEmpty(slot)) {
            return false;
        }
        if (slot == fingerprint) {
            return true;
        }
    }
}

void FingerprintSet::place(Fingerprint fingerprint) {
    const std::size_t mask = _capacity - 1;
    std::size_t i = fingerprint.high & mask;
    while (!isEmpty(_slots[i])) {
        i = (i + 1) & mask;
    }
    _slots[i] = fingerprint;
}

bool FingerprintSet::grow() {
    const std::size_t newCapacity = _capacity == 0 ? kInitialCapacity : _capacity * 2;
    const std::size_t newBytes = newCapacity * sizeof(Fingerprint);
    if (!_budget.reserve(newBytes)) {
        return false;
    }
    std::unique_ptr<Fingerprint[]> newSlots(new (std::nothrow) Fingerprint[newCapacity]());
    if (!newSlots) {
        _budget.release(newBytes);
        return false;
    }
    std::unique_ptr<Fingerprint[]> oldSlots = std::move(_slots);
    const std::size_t oldCapacity = _capacity;
    _slots = std::move(newSlots);
    _capacity = newCapacity;
    for (std::size_t i = 0; i < oldCapacity; ++i) {
        if (!isEmpty(oldSlots[i])) {
            place(oldSlots[i]);
        }
    }
    _budget.release(oldCapacity * sizeof(Fingerprint));
    return true;
}

FingerprintSet::Insert FingerprintSet::insert(Fingerprint fingerprint) {
    fingerprint = stored(fingerprint);
    if (_capacity == 0 && !grow()) {
        return Insert::OutOfMemory;
    }
    const std::size_t mask = _capacity - 1;
    std::size_t i = fingerprint.high & mask;
    for (;; i = (i + 1) & mask) {
        const Fingerprint& slot = _slots[i];
        if (isEmpty(slot)) {
            break;
        }
        if (slot == fingerprint) {
            return Insert::AlreadyPresent;
        }
    }
    if (overGrowthLoad(_count + 1, _capacity) && !grow() && overHardLoad(_count + 1, _capacity)) {
        return Insert::OutOfMemory;
    }
    if (_capacity - 1 != mask) {
        place(fingerprint); // the table was rebuilt, so the free slot found above moved
    } else {
        _slots[i] = fingerprint;
    }
    ++_count;
    return Insert::Added;
}

} // namespace Cardora::Solver

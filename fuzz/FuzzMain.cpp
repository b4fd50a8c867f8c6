// One libFuzzer target: the entry named by CARDORA_FUZZ_ENTRY at build time gets every input.
// A broken promise the entry reports ends the run like a crash, with the entry's sentence, so
// libFuzzer keeps the input as a reproducer.

#include "fuzz/FuzzEntries.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifndef CARDORA_FUZZ_ENTRY
#error "CARDORA_FUZZ_ENTRY names the entry this target runs"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Cardora::Fuzz::Entry* entry = Cardora::Fuzz::findEntry(CARDORA_FUZZ_ENTRY);
    if (!entry) {
        std::fprintf(stderr, "There is no fuzz entry named '%s'.\n", CARDORA_FUZZ_ENTRY);
        std::abort();
    }
    const std::string problem =
        Cardora::Fuzz::runEntry(*entry, {reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", CARDORA_FUZZ_ENTRY, problem.c_str());
        std::abort();
    }
    return 0;
}

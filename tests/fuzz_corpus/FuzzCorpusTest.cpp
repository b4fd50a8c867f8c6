// The fuzz corpus, replayed: each loader entry gets every seed of fuzz/corpus/NAME and every
// reproducer of fuzz/regressions/NAME, and must come through each without a broken promise
// (and, in the sanitizer build, without a report). A reproducer is an input that once broke a
// loader; keeping it here keeps the fault fixed.

#include "fuzz/FuzzEntries.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace Cardora::Fuzz {
// A failing case names its entry.
void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.name;
}
} // namespace Cardora::Fuzz

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error))
        if (item.is_regular_file() && item.path().filename() != "README.md")
            files.push_back(item.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

class FuzzCorpus : public ::testing::TestWithParam<Cardora::Fuzz::Entry> {};

TEST_P(FuzzCorpus, EverySeedAndReproducerGoesThroughItsLoader) {
    const Cardora::Fuzz::Entry& entry = GetParam();
    const fs::path root = CARDORA_FUZZ_FOLDER;
    const std::vector<fs::path> seeds = filesIn(root / "corpus" / entry.name);
    EXPECT_FALSE(seeds.empty()) << "no seeds for " << entry.name;
    std::vector<fs::path> inputs = seeds;
    for (const fs::path& reproducer : filesIn(root / "regressions" / entry.name))
        inputs.push_back(reproducer);
    for (const fs::path& input : inputs)
        EXPECT_EQ(Cardora::Fuzz::runEntry(entry, bytesOf(input)), "")
            << fs::relative(input, root).string();
}

std::string entryName(const ::testing::TestParamInfo<Cardora::Fuzz::Entry>& param) {
    return std::string(param.param.name);
}

INSTANTIATE_TEST_SUITE_P(Loaders, FuzzCorpus,
                         ::testing::ValuesIn(Cardora::Fuzz::entries().begin(),
                                             Cardora::Fuzz::entries().end()),
                         entryName);

} // namespace

// Joins the translation fragments into the shipped table:
//     cardora_merge_localization --in assets/localization --out
//     <tree>/StreamingAssets/Localization.json
// Any fault is printed with its file and key, and the exit code fails the build.

#include "tools/localization/LocalizationMerge.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    std::filesystem::path in;
    std::filesystem::path out;
    // Takes arguments in pairs of name and value: with "--in A --out B", i is 1 and then 3. A pair
    // with another name is passed over.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--in") == 0)
            in = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0)
            out = argv[i + 1];
    }
    if (in.empty() || out.empty()) {
        std::cerr << "usage: cardora_merge_localization --in FOLDER --out FILE\n";
        return 2;
    }
    std::vector<std::string> problems;
    std::vector<Cardora::Localization::Fragment> fragments =
        Cardora::Localization::readFragments(in, problems);
    // Runs even when reading reported problems, so both kinds are printed together, those from
    // reading first.
    Cardora::Localization::MergeResult result = Cardora::Localization::merge(fragments);
    problems.insert(problems.end(), result.problems.begin(), result.problems.end());
    // This comes before the output is opened, so a failed merge leaves an existing table
    // untouched.
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            std::cerr << "localization: " << problem << "\n";
        std::cerr << "localization: the texts were not merged\n";
        return 1;
    }
    std::error_code error;
    // The error is not looked at: a bare file name has no parent to create, and a folder that is
    // still missing makes the write below fail.
    std::filesystem::create_directories(out.parent_path(), error);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << result.table;
    // Flushing pushes out buffered text, so a failed write is noticed before success is reported;
    // a file that did not open fails here too.
    if (!file.flush()) {
        std::cerr << "localization: cannot write " << out.string() << "\n";
        return 1;
    }
    std::cout << "localization: " << result.items << " texts from " << fragments.size()
              << " files\n";
    return 0;
}

// The `cardora` command. `cardora solve` runs here, in a process that loads only the C++
// runtime: the full program links the window, sound, image and font libraries, and loading them
// costs more than most solves. Every other mode replaces this process with the full program
// installed beside it (cardora-app), so the process id, arguments and exit code are unchanged.

#include "solver/SolveCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "solve") {
        return Cardora::Solver::runSolveCommand({argv + 2, argv + argc}, std::cout, std::cerr);
    }
    std::error_code error;
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        self = std::filesystem::absolute(argv[0], error);
    }
    const std::string program = (self.parent_path() / "cardora-app").string();
    execv(program.c_str(), argv);
    std::cerr << "cardora: cannot start " << program << ": " << std::strerror(errno) << '\n';
    return 127;
}

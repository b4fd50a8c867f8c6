#pragma once

// Deal permutations as the tests build them, and the driver's `deal` line for one.

#include <cstddef>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace CardoraTest {

inline std::vector<int> identityPermutation(int cards) {
    std::vector<int> p(static_cast<std::size_t>(cards));
    std::iota(p.begin(), p.end(), 0);
    return p;
}

// A permutation of `cards` numbers whose given positions hold the given card numbers; the
// other numbers fill the remaining positions in increasing order.
inline std::vector<int> permutationWith(int cards, const std::vector<std::pair<int, int>>& fixed) {
    std::vector<int> p(static_cast<std::size_t>(cards), -1);
    std::vector<bool> used(static_cast<std::size_t>(cards), false);
    for (auto [position, number] : fixed) {
        p[static_cast<std::size_t>(position)] = number;
        used[static_cast<std::size_t>(number)] = true;
    }
    int next = 0;
    for (int& value : p) {
        if (value >= 0)
            continue;
        while (used[static_cast<std::size_t>(next)])
            ++next;
        value = next++;
    }
    return p;
}

inline std::string dealLine(const std::vector<int>& p) {
    std::ostringstream line;
    line << "deal";
    for (int n : p)
        line << ' ' << n;
    return line.str();
}

} // namespace CardoraTest

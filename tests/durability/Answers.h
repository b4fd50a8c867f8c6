#pragma once

// Reading the program's answers: a preferences value, and the parts of a table's state object
// the durability runs steer by and compare.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace CardoraTest {

// One value of the preferences store, as `prefs get` shows it.
struct StoredValue {
    enum class Kind { Int, Float, String };
    Kind kind = Kind::Int;
    long long number = 0; // Int
    float real = 0;       // Float
    std::string text;     // String

    bool operator==(const StoredValue&) const = default;
};

// The value in a `prefs get`/`prefs set`/`prefs delete` answer about `key`: none inside when
// the key does not exist. Nothing at all when the answer is no such answer (an error, another
// key, broken text).
std::optional<std::optional<StoredValue>> readPrefsAnswer(const std::string& answer,
                                                          const std::string& key);
// How a value reads in a failure message (large texts shortened).
std::string describe(const std::optional<StoredValue>& value);

struct TableAnswer {
    std::string scene;
    bool started = false;
    int moves = 0;
    int rule = 0; // Klondike's draw rule
    std::vector<std::string> windows;
    std::vector<std::pair<int, int>> hints; // card, destination pile
    // The "piles" member as text: what a continued game must show again exactly.
    std::string piles;
    // Cards anywhere but on a foundation; a game is won when it reaches 0.
    int cardsInPlay = 0;

    bool shows(const std::string& window) const;
};

// The state object in an answer; nothing when the answer is not one (an error, {"ok":true}).
std::optional<TableAnswer> readTableAnswer(const std::string& answer);

} // namespace CardoraTest

/*
 * Keeps the game descriptors in the order they were added and answers lookups by scanning them.
 * add refuses a name that find already knows, so a name leads to one game. find returns a pointer
 * into the vector, which a later add may invalidate, so register the games before keeping such
 * pointers.
 */
#include "table/GameRegistry.h"

#include <algorithm>

namespace Cardora::App {

const GameOption* GameDescriptor::option(std::string_view optionName) const {
    auto found = std::find_if(options.begin(), options.end(),
                              [optionName](const GameOption& o) { return o.name == optionName; });
    return found == options.end() ? nullptr : &*found;
}

bool GameRegistry::add(GameDescriptor game) {
    if (game.name.empty() || !game.build || find(game.name))
        return false;
    _games.push_back(std::move(game));
    return true;
}

const GameDescriptor* GameRegistry::find(std::string_view name) const {
    auto found = std::find_if(_games.begin(), _games.end(),
                              [name](const GameDescriptor& game) { return game.name == name; });
    return found == _games.end() ? nullptr : &*found;
}

std::vector<std::string> GameRegistry::savedGameKeys() const {
    std::vector<std::string> keys;
    for (const GameDescriptor& game : _games)
        keys.insert(keys.end(), game.savedGameKeys.begin(), game.savedGameKeys.end());
    return keys;
}

std::string GameRegistry::namesInWords() const {
    std::string words;
    for (std::size_t i = 0; i < _games.size(); ++i) {
        // The last name gets "or", the ones between a comma: three names read "a, b or c", two
        // read "a or b", and one stands alone.
        if (i > 0)
            words += i + 1 == _games.size() ? " or " : ", ";
        words += _games[i].name;
    }
    return words;
}

std::string GameRegistry::titles(std::string_view separator) const {
    std::string joined;
    for (const GameDescriptor& game : _games) {
        if (!joined.empty())
            joined += separator;
        joined += game.title;
    }
    return joined;
}

namespace {

const GameRegistry* installed = nullptr;

} // namespace

const GameRegistry& installedGames() {
    // Gives callers an empty registry before installGames has run, so they need no null check.
    static const GameRegistry none;
    return installed ? *installed : none;
}

void installGames(const GameRegistry& games) {
    installed = &games;
}

} // namespace Cardora::App

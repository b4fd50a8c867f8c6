#pragma once

// Reading the driver's answers in tests: the card numbers a state object shows on a pile, and
// the sentence of an error answer.

#include "platform/Json.h"

#include <string>
#include <vector>

namespace CardoraTest {

// The card numbers on pile `deck` of a state object, bottom first.
inline std::vector<int> numbersOn(Engine::Json::Value state, int deck) {
    std::vector<int> result;
    for (Engine::Json::Value card : state["piles"][deck]["cards"].elements())
        result.push_back(card["n"].asInt());
    return result;
}

// The "error" sentence of an answer; empty when the answer is no error.
inline std::string errorOf(const std::string& answer) {
    return std::string(Engine::Json::Document::parse(answer).root()["error"].asString());
}

} // namespace CardoraTest

#pragma once

// What the table fixtures of the tests share: the harness, the game's rules controller, the
// deal permutations tests build, a dealt card found by its number, drags through the real
// pointer path, the sounds played and the card numbers of a pile. Each game's fixture derives
// from it and builds its own table in its constructor.

#include "core/Card.h"
#include "core/Deck.h"
#include "platform/Harness.h"
#include "platform/Math.h"
#include "tests/support/Permutations.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace CardoraTest {

template <class Logic, int Cards>
struct TableFixture {
    Engine::Harness h;
    Logic* logic = nullptr;

    static std::vector<int> identity() { return identityPermutation(Cards); }
    static std::vector<int> permutationWith(const std::vector<std::pair<int, int>>& fixed) {
        return CardoraTest::permutationWith(Cards, fixed);
    }

    // Every number is dealt exactly once, so the card is always there.
    Cardora::Controller::Card* card(int number) const {
        for (Cardora::Controller::Card* c : logic->CardsArray)
            if (c->CardNumber == number)
                return c;
        std::abort();
    }

    void drag(Cardora::Controller::Card* c, Engine::Vector2 to) { h.drag(c->Position().xy(), to); }
    void dragOnto(Cardora::Controller::Card* c, Cardora::Controller::Deck* deck) {
        drag(c, deck->DropPoint().xy());
    }

    std::vector<std::string> sounds() {
        std::vector<std::string> played;
        for (const Engine::PlayedSound& s : h.runtime().sound().silentBackend()->played())
            played.push_back(s.clip);
        return played;
    }
    void clearSounds() { h.runtime().sound().silentBackend()->clearPlayed(); }

    static std::vector<int> numbers(const Cardora::Controller::Deck* deck) {
        std::vector<int> result;
        for (const Cardora::Controller::Card* c : deck->CardsArray)
            result.push_back(c->CardNumber);
        return result;
    }
};

} // namespace CardoraTest

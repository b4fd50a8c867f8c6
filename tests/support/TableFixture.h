#pragma once

// What the table fixtures of the tests share: the harness, the game's rules controller, the
// deal permutations tests build, a dealt card found by its number, drags through the real
// pointer path, the sounds played and the card numbers of a pile. Each game's fixture derives
// from it and builds its own table in its constructor.

#include "core/Card.h"
#include "core/Deck.h"
#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Sound.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "tests/support/DataFolder.h"
#include "tests/support/Permutations.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace CardoraTest {

// Where a test table's card slots lie: their size, and the point of a slot its position gives.
struct SlotShape {
    Engine::Vector2 size;
    Engine::Vector2 pivot;
};

template <class Logic, int Cards>
struct TableFixture {
    // Whatever the table keeps in the data folder stays out of the player's.
    ScopedDataFolder data;
    Engine::Harness h;
    Logic* logic = nullptr;

    // An empty place of a card's size on the table.
    static Engine::GameObject* addSlot(Engine::GameObject& parent, const std::string& name,
                                       Engine::Vector2 at, const SlotShape& shape) {
        Engine::GameObject* o = parent.addChild(name);
        o->transform().setFixed({0, 0}, shape.pivot, at, shape.size);
        return o;
    }

    // A pile of the game's deck type in such a place, with its empty-slot picture.
    template <class DeckType>
    DeckType* addPile(Engine::GameObject& parent, const std::string& name, Engine::Vector2 at,
                      const SlotShape& shape) {
        Engine::GameObject* o = addSlot(parent, name, at, shape);
        auto* deck = o->addComponent<DeckType>();
        deck->_backgroundImage = o->addComponent<Engine::Image>();
        deck->CardLogicComponent = logic;
        return deck;
    }

    // The managers every test table starts with: audio with its default clips, and the card
    // appearance with the blue back and the classic faces.
    static Cardora::Controller::CardShirtManager*
    addAudioAndAppearance(Engine::GameObject& managers) {
        auto* audio = managers.addComponent<Cardora::Controller::AudioController>();
        audio->_mainSource = managers.addComponent<Engine::AudioSource>();
        audio->LoadDefaultClips();
        auto* appearance = managers.addComponent<Cardora::Controller::CardShirtManager>();
        appearance->CardBackVisual.DefaultName = "back_blue";
        appearance->CardBackVisual.SaveName = "back";
        appearance->CardFrontVisual.DefaultName = "classic";
        appearance->CardFrontVisual.SaveName = "front";
        return appearance;
    }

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

#pragma once

// What the table fixtures of the tests share: the harness, the game's rules controller, the
// deal permutations tests build, a dealt card found by its number, drags through the real
// pointer path, the sounds played and the card numbers of a pile. Each game's fixture derives
// from it and loads the game's table as the program builds it (`loadTable`), then finds the
// parts its tests use on the built table (`part`, `piles`, `button`). A table the scene builders
// cannot make (a controller that exists only in the tests) is put together from `addSlot`,
// `addPile` and `addAudioAndAppearance`.

#include "core/Card.h"
#include "core/Deck.h"
#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Sound.h"
#include "presentation/AudioController.h"
#include "presentation/CardShirtManager.h"
#include "presentation/motion/CardFlights.h"
#include "table/ControlRegistry.h"
#include "tests/support/DataFolder.h"
#include "tests/support/Permutations.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>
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

    // Loads the table `build` makes, runs its first frame (the session wakes, starts and deals)
    // and finds the rules controller; the deal is landed at once. The store must be installed
    // before: the scene reads it while it starts.
    void loadTable(const std::string& name, Engine::SceneManager::Builder build) {
        h.loadScene(name, std::move(build));
        h.frames(1);
        logic = &part<Logic>();
        landFlights();
        clearSounds();
    }

    // The first active component of this type on the built table. A table without it cannot
    // run the test, so it stops here, naming what is missing.
    template <class T>
    T& part() {
        if (T* found = h.runtime().template findObjectOfType<T>())
            return *found;
        missing(typeName<T>().c_str());
    }
    // The piles of one of the rules controller's arrays, as the game's deck type.
    template <class DeckType>
    static std::vector<DeckType*> piles(const std::vector<Cardora::Controller::Deck*>& decks) {
        std::vector<DeckType*> typed;
        for (Cardora::Controller::Deck* deck : decks)
            typed.push_back(&pile<DeckType>(deck));
        return typed;
    }
    template <class DeckType>
    static DeckType& pile(Cardora::Controller::Deck* deck) {
        auto* typed = dynamic_cast<DeckType*>(deck);
        if (!typed)
            missing(typeName<DeckType>().c_str());
        return *typed;
    }
    // The table's first button that runs this handler.
    Engine::Button& button(const std::string& handler) {
        std::vector<Engine::Button*> found = part<Cardora::App::ControlRegistry>().Buttons(handler);
        if (found.empty())
            missing(("button for " + handler).c_str());
        return *found.front();
    }
    // Presses the shown button of the table that runs this handler, as a player would.
    void press(const std::string& handler) {
        for (Engine::Button* button : part<Cardora::App::ControlRegistry>().Buttons(handler))
            if (button->click())
                return;
        missing(("shown button for " + handler).c_str());
    }
    template <class T>
    static std::string typeName() {
        int status = 0;
        char* readable = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && readable ? readable : typeid(T).name();
        std::free(readable);
        return name;
    }
    [[noreturn]] static void missing(const char* what) {
        std::fprintf(stderr, "the built table has no %s where the test needs one\n", what);
        std::abort();
    }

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

    // A gesture finds the table settled: motion that only shows (a deal flying in) lands
    // first, as the player's click that would otherwise land it.
    void drag(Cardora::Controller::Card* c, Engine::Vector2 to) {
        landFlights();
        h.drag(c->Position().xy(), to);
    }
    void dragOnto(Cardora::Controller::Card* c, Cardora::Controller::Deck* deck) {
        drag(c, deck->DropPoint().xy());
    }

    Cardora::Presentation::CardFlights* flights() {
        return h.runtime().template findObjectOfType<Cardora::Presentation::CardFlights>();
    }
    void landFlights() {
        if (Cardora::Presentation::CardFlights* f = flights(); f && f->busy())
            f->skip();
    }
    // Runs frames while cards fly or the win is celebrated (a few seconds at most).
    void finishFlights() {
        for (int frame = 0; frame < 60 * 10; ++frame) {
            Cardora::Presentation::CardFlights* f = flights();
            if (!f || !f->busy())
                return;
            h.frames(1);
        }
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

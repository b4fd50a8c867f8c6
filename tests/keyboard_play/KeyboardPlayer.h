#pragma once

// A player at the keyboard: walks the focus to a card or a pile with the arrows, reading the
// focus back from each state the driver answers with, and plays moves with Enter. It sends
// nothing but `key` commands.

#include "platform/Json.h"

#include <functional>
#include <string>

namespace CardoraTest {

class KeyboardPlayer {
public:
    // `send` runs one driver command and returns its answer.
    explicit KeyboardPlayer(std::function<std::string(const std::string&)> send);

    // The answer to the last key.
    const std::string& state() const { return _state; }
    // Presses a key; the answer becomes the state.
    void press(const std::string& key);
    // Walks the focus onto the card, or onto the pile (any card on it, or the pile itself).
    // False when the arrows do not get there.
    bool focusCard(int card);
    bool focusPile(int deck);
    // Picks the card up and drops it on the pile, or draws from the stock; false with a
    // reason in failure() when the keys could not do it.
    bool move(int card, int deck);
    bool drawFromStock();
    const std::string& failure() const { return _failure; }
    int keysPressed() const { return _keys; }

private:
    void showFocus();
    bool walk(int deck, int card);
    bool fail(const std::string& why);

    std::function<std::string(const std::string&)> _send;
    std::string _state;
    std::string _failure;
    int _keys = 0;
};

// Where the card lies in a state: its pile, or -1.
int pileOf(const Engine::Json::Value& state, int card);

} // namespace CardoraTest

#pragma once

#include "core/HintType.h"

namespace Cardora::Controller {

class Card;

// One hint request: how long the card flies, what asked for it, and the tapped card if any.
struct HintData {
    HintData(float hintTime, HintType type, Controller::Card* card, bool hintButtonPressed)
        : HintTime(hintTime), Type(type), Card(card), HintButtonPressed(hintButtonPressed) {}

    float HintTime;
    HintType Type;
    Controller::Card* Card;
    bool HintButtonPressed;
};

} // namespace Cardora::Controller

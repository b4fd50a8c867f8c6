#pragma once

// The review sheet the stand-in store review service draws over everything: the game's icon,
// "Enjoying <product>?", five stars, "Submit" (usable once a star is chosen) and "Not now", in
// the player's language (Engine::TextCatalog).
// Submitting thanks the player for a moment before the sheet closes. The sheet's buttons are
// named controls ("ReviewSheet.Star1" ... "ReviewSheet.Star5", "ReviewSheet.Submit",
// "ReviewSheet.NotNow"), so a script presses them as a player would.

#include <functional>
#include <vector>

namespace Engine {

class Button;
class GameObject;
class Image;
class Text;

class StandInReviewSheet {
public:
    static constexpr int StarCount = 5;
    static constexpr double ThanksSeconds = 1.5;

    // `onClosed` runs when the sheet goes away: with the stars submitted, 0 for "Not now".
    StandInReviewSheet(GameObject& parent, std::function<void(int stars)> onClosed);

    void show();
    bool isShown() const;
    bool isThanking() const { return _thanksLeft > 0; }
    int chosenStars() const { return _stars; }
    // Counts the thanks down on the unscaled clock; closes the sheet when it runs out.
    void tick(double seconds);

private:
    void choose(int stars);
    void submit();
    void close(int stars);

    GameObject* _root = nullptr;
    GameObject* _choosing = nullptr;
    GameObject* _thanks = nullptr;
    std::vector<Image*> _starImages;
    Button* _submit = nullptr;
    std::function<void(int)> _onClosed;
    int _stars = 0;
    double _thanksLeft = 0;
};

} // namespace Engine

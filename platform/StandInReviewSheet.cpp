/*
 * Builds a star-rating sheet once, hidden, and reuses the same objects each time it is shown.
 * show() resets it, a star click goes to choose(), and submit() swaps the choosing group for the
 * thanks group. The owner must then call tick() with the elapsed time, which counts the thanks
 * down and closes the sheet; "Not now" closes it at once. Both ways end in close(), which reports
 * the stars through the callback. A positive _thanksLeft is what marks the thanks phase.
 */
#include "platform/StandInReviewSheet.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CatalogTexts.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NamedControl.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/TextCatalog.h"

#include <string>

namespace Engine {
namespace {

constexpr Color Backdrop = Color::rgba8(10, 14, 20, 200);
constexpr Color Ink = Color::rgba8(38, 46, 58);
constexpr Color SoftInk = Color::rgba8(98, 108, 122);
constexpr float StarSize = 132;
// Measured from centre to centre: with stars 132 wide this leaves a gap of 18.
constexpr float StarSpacing = 150;

// Without a running Runtime the result is an empty SpriteRef rather than a failure.
SpriteRef sprite(const char* path) {
    Runtime* runtime = Runtime::current();
    return runtime ? runtime->resources().loadSprite(path) : SpriteRef{};
}

// `catchesPointer` is false for pure decoration, such as the icon and the check mark, so that it
// does not take clicks.
Image* addImage(GameObject& object, const char* path, bool catchesPointer) {
    auto* image = object.addComponent<Image>();
    image->setSprite(sprite(path));
    image->setRaycastTarget(catchesPointer);
    return image;
}

// The child is centred on its parent, so `at` is an offset from the parent's middle.
GameObject* addPanelChild(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* child = parent.addChild(name);
    child->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    return child;
}

// The button comes back without a click listener; the caller has to add one.
Button* addButton(GameObject& parent, const char* name, Vector2 at, Vector2 size,
                  const char* spritePath, const std::string& handler) {
    GameObject* object = addPanelChild(parent, name, at, size);
    Image* image = addImage(*object, spritePath, true);
    image->setType(Image::Type::Sliced);
    object->addComponent<NamedControl>()->handler = handler;
    return object->addComponent<Button>();
}

// The catalogue's text of `key`, else the English, with "{0}" standing for the product name.
CatalogTexts::Compose catalogText(const char* key, const char* english) {
    // Only the two pointers are captured, so the strings must outlive the composer; the callers
    // pass literals. The text is looked up each time the composer runs, not when it is made.
    return
        [key, english] { return TextCatalog::format(key, english, {Application::productName()}); };
}

void addLabel(CatalogTexts& texts, Button& button, CatalogTexts::Compose text, Color color) {
    // The text component starts empty: its words come from the composer registered with `texts`.
    GameObject* label = button.gameObject().addChild("Label");
    label->transform().setStretch(0, 8, 0, 0);
    texts.add(*addText(*label, "", 46, color, true), std::move(text));
}

} // namespace

StandInReviewSheet::StandInReviewSheet(GameObject& parent, std::function<void(int)> onClosed)
    : _onClosed(std::move(onClosed)) {
    _root = parent.addChild("ReviewSheet");
    _root->transform().setStretch();
    // The backdrop takes every click: nothing below can be played while the sheet is up.
    auto* backdrop = _root->addComponent<Image>();
    backdrop->setColor(Backdrop);
    auto* texts = _root->addComponent<CatalogTexts>();

    GameObject* panel = addPanelChild(*_root, "Panel", {0, 0}, {900, 1080});
    addImage(*panel, "Sprites/UI/panel", true)->setType(Image::Type::Sliced);

    GameObject* icon = addPanelChild(*panel, "AppIcon", {0, 330}, {240, 240});
    addImage(*icon, "Sprites/UI/app_icon", false)->setPreserveAspect(true);

    GameObject* title = addPanelChild(*panel, "Title", {0, 150}, {820, 90});
    texts->add(*addText(*title, "", 62, Ink, true), catalogText("store.enjoying", "Enjoying {0}?"));

    // This group and the thanks group below have the same place and size on the panel, since only
    // one of them is to be seen at a time.
    _choosing = addPanelChild(*panel, "Choosing", {0, -120}, {900, 560});
    GameObject* hint = addPanelChild(*_choosing, "Hint", {0, 180}, {820, 60});
    texts->add(*addText(*hint, "", 38, SoftInk),
               catalogText("store.review.hint", "Tap a star to rate it on the store."));

    for (int i = 0; i < StarCount; ++i) {
        const int stars = i + 1;
        // Centres the row on 0: with five stars, i = 0 gives (0 - 2) * 150 = -300, i = 2 gives 0
        // and i = 4 gives 300.
        const float x = (static_cast<float>(i) - (StarCount - 1) / 2.0f) * StarSpacing;
        const std::string name = "Star" + std::to_string(stars);
        GameObject* object = addPanelChild(*_choosing, name.c_str(), {x, 50}, {StarSize, StarSize});
        Image* image = addImage(*object, "Sprites/UI/rate_star_off", true);
        image->setPreserveAspect(true);
        _starImages.push_back(image);
        object->addComponent<NamedControl>()->handler = "ReviewSheet." + name;
        // `stars` is copied for each button, so each keeps its own number. This listener and those
        // below hold `this`, so the sheet object must stay at its address for as long as the
        // buttons can be pressed.
        object->addComponent<Button>()->onClick().addListener([this, stars] { choose(stars); });
    }

    _submit = addButton(*_choosing, "Submit", {0, -110}, {520, 120}, "Sprites/UI/button_primary",
                        "ReviewSheet.Submit");
    addLabel(*texts, *_submit, catalogText("store.review.submit", "Submit"), Color::white());
    _submit->onClick().addListener([this] { submit(); });

    Button* notNow = addButton(*_choosing, "NotNow", {0, -240}, {360, 100},
                               "Sprites/UI/button_secondary", "ReviewSheet.NotNow");
    addLabel(*texts, *notNow, catalogText("store.review.notnow", "Not now"), SoftInk);
    notNow->onClick().addListener([this] { close(0); });

    _thanks = addPanelChild(*panel, "Thanks", {0, -120}, {900, 560});
    GameObject* check = addPanelChild(*_thanks, "Check", {0, 60}, {160, 160});
    addImage(*check, "Sprites/UI/check_mark", false)->setPreserveAspect(true);
    GameObject* thanksText = addPanelChild(*_thanks, "Text", {0, -110}, {820, 80});
    texts->add(*addText(*thanksText, "", 46, Ink, true),
               catalogText("store.review.thanks", "Thanks for your feedback!"));

    // Hiding the root hides both groups, so the thanks group needs no hiding of its own until
    // show() sets the two apart.
    _root->setActive(false);
}

// Undoes all that an earlier round left behind. The countdown must be cleared too, as choose() and
// submit() do nothing while it is positive. Moving the root last among its siblings puts it over
// them.
void StandInReviewSheet::show() {
    _stars = 0;
    _thanksLeft = 0;
    for (Image* star : _starImages)
        star->setSprite(sprite("Sprites/UI/rate_star_off"));
    _submit->setInteractable(false);
    _choosing->setActive(true);
    _thanks->setActive(false);
    _root->setActive(true);
    _root->setAsLastSibling();
}

bool StandInReviewSheet::isShown() const {
    return _root->activeSelf();
}

// The choice can be changed until it is submitted. A choice of 3 lights the images at 0, 1 and 2
// and turns the others off.
void StandInReviewSheet::choose(int stars) {
    if (isThanking())
        return;
    _stars = stars;
    for (int i = 0; i < StarCount; ++i)
        _starImages[static_cast<std::size_t>(i)]->setSprite(
            sprite(i < stars ? "Sprites/UI/rate_star_on" : "Sprites/UI/rate_star_off"));
    _submit->setInteractable(true);
}

void StandInReviewSheet::submit() {
    // Holds the rule here as well as on the disabled button. The second test keeps a repeated
    // submit from starting the countdown again.
    if (_stars == 0 || isThanking())
        return;
    _choosing->setActive(false);
    _thanks->setActive(true);
    _thanksLeft = ThanksSeconds;
}

// Does nothing outside the thanks phase, so it can be called every frame. From 1.5, steps of 1
// second leave 0.5 and then -0.5, which is set to 0 and closes the sheet.
void StandInReviewSheet::tick(double seconds) {
    if (!isThanking())
        return;
    _thanksLeft -= seconds;
    if (_thanksLeft <= 0) {
        _thanksLeft = 0;
        close(_stars);
    }
}

void StandInReviewSheet::close(int stars) {
    // Makes the callback run at most once for each time the sheet is shown.
    if (!isShown())
        return;
    // Hidden before the callback runs, so the callback finds the sheet closed and may show it
    // again.
    _root->setActive(false);
    if (_onClosed)
        _onClosed(stars);
}

} // namespace Engine

/*
 * Builds the ad widgets once, in the constructor, under the parent it is given, and leaves the
 * banner and both full screens hidden. After that nothing is created: show() picks the full
 * screen, showBanner() places the strip and switches it on or off, and the two setters refresh
 * texts, the bar and the countdown's close button. The screen passed to show() is remembered, and
 * closeButton() answers from it. The setters write to their own screen whether or not it is
 * showing, so the caller pairs them with show().
 */
#include "platform/StandInAdOverlay.h"

#include "platform/Button.h"
#include "platform/CatalogTexts.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/TextCatalog.h"

#include <cmath>
#include <string>

namespace Engine {
namespace {

constexpr Color Backdrop = Color::rgba8(12, 16, 28, 240);
constexpr Color PanelColor = Color::rgba8(38, 52, 92);
constexpr Color TitleColor = Color::rgba8(250, 246, 232);
constexpr Color StatusColor = Color::rgba8(200, 210, 236);
constexpr Color CloseColor = Color::rgba8(214, 64, 58);
constexpr Color BarBackground = Color::rgba8(70, 80, 110);
constexpr Color BarFill = Color::rgba8(246, 196, 62);
constexpr Color BannerColor = Color::rgba8(28, 40, 76);
// Shared by the bar and its fill, so a fraction of 1 fills the bar exactly.
constexpr float ProgressBarWidth = 800;

Image* addImage(GameObject& object, Color color, bool catchesPointer) {
    auto* image = object.addComponent<Image>();
    image->setColor(color);
    image->setRaycastTarget(catchesPointer);
    return image;
}

// Rounds up, so 2.1 seconds reads "3" and "0" cannot appear while time is still left.
std::string wholeSeconds(double seconds) {
    return std::to_string(static_cast<int>(std::ceil(seconds)));
}

// Captures the two pointers, not copies of the text, so both must outlive the returned function;
// string literals do. The catalog is asked on each call rather than once here.
CatalogTexts::Compose catalogText(const char* key, const char* english) {
    return [key, english] { return TextCatalog::get(key, english); };
}

} // namespace

StandInAdOverlay::StandInAdOverlay(GameObject& parent, float bannerHeight,
                                   std::function<void()> onClose)
    : _bannerHeight(bannerHeight) {
    _banner = parent.addChild("Banner");
    addImage(*_banner, BannerColor, true);
    GameObject* bannerLabel = _banner->addChild("Label");
    bannerLabel->transform().setStretch();
    _banner->addComponent<CatalogTexts>()->add(*addText(*bannerLabel, "", 44, TitleColor, true),
                                               catalogText("ads.advertisement", "Advertisement"));
    _banner->setActive(false);

    _interstitial =
        buildFullScreen(parent, "Interstitial", catalogText("ads.advertisement", "Advertisement"));
    _rewarded = buildFullScreen(parent, "RewardedVideo",
                                catalogText("ads.rewarded.title", "Rewarded video"));

    // buildFullScreen() does not hand back its panel, so it is found by name; the name here and
    // the one given there must stay the same.
    GameObject* panel = _rewarded.root->findChild("Panel");
    GameObject* bar = panel->addChild("ProgressBar");
    bar->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {ProgressBarWidth, 48});
    addImage(*bar, BarBackground, false);
    GameObject* fill = bar->addChild("Fill");
    // Anchor and pivot both sit at the left middle, so a wider fill grows to the right from the
    // bar's left end. It starts with no width.
    fill->transform().setFixed({0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 48});
    _progressFill = addImage(*fill, BarFill, false);

    // The rewarded video can be left at any moment; leaving early earns nothing.
    _rewarded.close->gameObject().setActive(true);
    // The first button gets a copy and the second takes the original. Moving it on the first line
    // would leave the rewarded video's button with an emptied function.
    _interstitial.close->onClick().addListener(onClose);
    _rewarded.close->onClick().addListener(std::move(onClose));
}

StandInAdOverlay::FullScreen StandInAdOverlay::buildFullScreen(GameObject& parent, const char* name,
                                                               std::function<std::string()> title) {
    FullScreen screen;
    screen.root = parent.addChild(name);
    screen.root->transform().setStretch();
    // The backdrop catches the pointer, so the table below cannot be played through the ad.
    addImage(*screen.root, Backdrop, true);

    GameObject* panel = screen.root->addChild("Panel");
    panel->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 1400});
    addImage(*panel, PanelColor, false);

    GameObject* titleObject = panel->addChild("Title");
    titleObject->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {900, 160});
    screen.root->addComponent<CatalogTexts>()->add(*addText(*titleObject, "", 96, TitleColor, true),
                                                   std::move(title));

    GameObject* status = panel->addChild("Status");
    status->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -160}, {900, 90});
    screen.status = addText(*status, "", 48, StatusColor);

    GameObject* close = panel->addChild("Close");
    close->transform().setFixed({1, 1}, {1, 1}, {-30, -30}, {140, 140});
    addImage(*close, CloseColor, true);
    screen.close = close->addComponent<Button>();
    GameObject* cross = close->addChild("Label");
    cross->transform().setStretch();
    addText(*cross, "\xE2\x9C\x95", 72, TitleColor, true); // a cross: no word to translate
    // Hidden for both screens at first: setCountdown() reveals the interstitial's, and the
    // constructor switches the rewarded video's back on.
    close->setActive(false);

    screen.root->setActive(false);
    return screen;
}

// At most one root is active afterwards, and Screen::None hides both. Countdown and progress keep
// their last values, so a newly opened ad needs them set again.
void StandInAdOverlay::show(Screen screen) {
    _screen = screen;
    _interstitial.root->setActive(screen == Screen::Interstitial);
    _rewarded.root->setActive(screen == Screen::Rewarded);
}

void StandInAdOverlay::setCountdown(double secondsLeft) {
    // Zero and negative values both count as finished. With 4.2 seconds left the button is hidden
    // and the text reads "Close in 5"; at 0 the button appears and the text is cleared.
    bool closable = secondsLeft <= 0;
    _interstitial.close->gameObject().setActive(closable);
    _interstitial.status->setText(closable ? ""
                                           : TextCatalog::format("ads.interstitial.countdown",
                                                                 "Close in {0}",
                                                                 {wholeSeconds(secondsLeft)}));
}

void StandInAdOverlay::setProgress(double played, double secondsLeft) {
    // Clamped so the fill can neither turn negative nor outgrow the bar: 0.25 gives 200 units of
    // 800, and 1.2 gives 800. The clamped fraction, not secondsLeft, decides when the text changes
    // to "Reward earned".
    double shown = played < 0 ? 0 : (played > 1 ? 1 : played);
    RectTransform& fill = _progressFill->transform();
    fill.setSizeDelta({ProgressBarWidth * static_cast<float>(shown), fill.sizeDelta().y});
    _rewarded.status->setText(shown >= 1
                                  ? TextCatalog::get("ads.rewarded.earned", "Reward earned")
                                  : TextCatalog::format("ads.rewarded.countdown", "Reward in {0} s",
                                                        {wholeSeconds(secondsLeft)}));
}

void StandInAdOverlay::showBanner(bool shown, bool atTop) {
    // The same y serves as anchor and pivot, which keeps the strip inside the canvas: at the top
    // (1) it hangs down from the edge, at the bottom (0) it stands on it. The anchors span the
    // full width, so a width delta of 0 means exactly as wide as the parent.
    float y = atTop ? 1.0f : 0.0f;
    _banner->transform().setAnchors({0, y}, {1, y});
    _banner->transform().setPivot({0.5f, y});
    _banner->transform().setAnchoredPosition({0, 0});
    _banner->transform().setSizeDelta({0, _bannerHeight});
    _banner->setActive(shown);
}

Button* StandInAdOverlay::closeButton() const {
    switch (_screen) {
    case Screen::Interstitial:
        return _interstitial.close;
    case Screen::Rewarded:
        return _rewarded.close;
    case Screen::None:
        break;
    }
    return nullptr;
}

bool StandInAdOverlay::isBannerVisible() const {
    return _banner->activeSelf();
}

} // namespace Engine

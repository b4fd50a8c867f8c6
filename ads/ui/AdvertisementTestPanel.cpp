/*
 * Builds the whole widget tree in code, in one call, and connects each button to the component
 * that does its work. The root carries the AdvertisementTesting component; most buttons reach it
 * through a weak handle and a small action, while the test-screen buttons carry components of
 * their own. Both containers start hidden, and the component receives its handles to them at the
 * end, once they exist. The grid's height is worked out from the number of buttons, so the table
 * of buttons and the ones added after it must agree with that sum.
 */
#include "ads/ui/AdvertisementTestPanel.h"

#include "ads/ui/AdvertisementTestAction.h"
#include "ads/ui/AdvertisementTesting.h"
#include "ads/ui/DrawDummyBanner.h"
#include "ads/ui/LabCaveTest.h"
#include "framework/DebugOnlyObject.h"
#include "framework/DontDestroyOnLoad.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/TableLayout.h"
#include "platform/Text.h"

#include <functional>
#include <string>

namespace Oskel {
namespace {

constexpr Engine::Color BackdropColor = Engine::Color::rgba8(10, 16, 14, 225);
constexpr Engine::Color ButtonColor = Engine::Color::rgba8(58, 84, 72, 240);
constexpr Engine::Color ToggleColor = Engine::Color::rgba8(10, 16, 14, 170);
constexpr Engine::Color LabelColor = Engine::Color::rgba8(236, 240, 230);

// Sizes in canvas units. The toggle sits in the top bar's empty corner; the two containers
// open below it, along the right edge.
constexpr float Margin = 8;
constexpr float ToggleSize = 64;
// 8 + 64 + 8 = 80 units down from the top edge, which leaves one margin between the toggle and an
// open container.
constexpr float ContainerTop = Margin + ToggleSize + Margin;
constexpr int Columns = 2;
constexpr Engine::Vector2 CellSize{244, 68};
constexpr float Spacing = 8;
constexpr float Padding = 12;
// Two columns come to 12 * 2 + 244 * 2 + 8 * 1 = 520 units.
constexpr float ButtonsWidth = Padding * 2 + CellSize.x * Columns + Spacing * (Columns - 1);
constexpr float LogWidth = 528;
constexpr float LogHeight = 472;
constexpr int LabelSize = 26;
constexpr int LogTextSize = 20;

// Adds the text as a child of its own, inset by Padding on all four sides. The component is
// returned so that a caller can still change the rectangle or the name of its object.
Engine::Text* addLabel(Engine::GameObject& parent, std::string text, int size, bool bold,
                       Engine::TextAlignment alignment = Engine::TextAlignment::Center) {
    Engine::GameObject* object = parent.addChild("Label");
    object->transform().setStretch(Padding, Padding, Padding, Padding);
    auto* label = object->addComponent<Engine::Text>();
    label->setText(std::move(text));
    label->setFontSize(size);
    label->setBold(bold);
    label->setColor(LabelColor);
    label->setAlignment(alignment);
    return label;
}

// The name is the object's name in the tree, the label is what the tester reads. The button is
// returned without a listener; the caller adds one, or adds a component that does.
Engine::Button* addButton(Engine::GameObject& parent, const std::string& name, std::string label,
                          Engine::Color color) {
    Engine::GameObject* object = parent.addChild(name);
    object->addComponent<Engine::Image>()->setColor(color);
    auto* button = object->addComponent<Engine::Button>();
    addLabel(*object, std::move(label), LabelSize, true);
    return button;
}

// A container that opens under the toggle, `right` canvas units in from the right edge.
Engine::GameObject* addContainer(Engine::GameObject& root, const char* name, float right,
                                 Engine::Vector2 size) {
    Engine::GameObject* container = root.addChild(name);
    // Both points are the top-right corner and y grows upwards, so the offsets are negated to move
    // the container left and down into the screen.
    container->transform().setFixed({1, 1}, {1, 1}, {-right, -ContainerTop}, size);
    container->addComponent<Engine::Image>()->setColor(BackdropColor);
    // Hidden until a tester opens it; the toggles in AdvertisementTesting flip this same flag.
    container->setActive(false);
    return container;
}

// One row of the button table. The action receives the component as an argument and captures
// nothing, so the check that the component still exists is written once, in the listener that
// calls it.
struct TestButton {
    const char* name;
    const char* label;
    std::function<void(AdvertisementTesting&)> action;
};

} // namespace

Engine::GameObject* addAdvertisementTestPanel(Engine::Scene& scene) {
    if (!Engine::Application::isDevelopmentBuild())
        return nullptr;

    Engine::GameObject* root = scene.createRoot(std::string(AdvertisementTestPanelName));
    root->transform().setStretch();
    root->addComponent<Engine::Canvas>()->setSortingOrder(AdvertisementTestPanelSortingOrder);
    root->addComponent<DontDestroyOnLoad>();
    root->addComponent<DebugOnlyObject>();
    auto* testing = root->addComponent<AdvertisementTesting>();
    // The listeners hold this handle instead of the raw pointer: a click that comes after the
    // component is destroyed finds it empty and does nothing.
    Engine::Handle<AdvertisementTesting> panel(testing);

    // Behind the panel's own widgets, so the buttons stay usable over the placeholders.
    Engine::GameObject* dummyBanners = root->addChild("DummyBanners");
    // The placeholder boxes are placed by anchors that are fractions of the screen, so their
    // parent has to cover the full canvas for them to land in the right spot.
    dummyBanners->transform().setStretch();
    dummyBanners->addComponent<DrawDummyBanner>();
    dummyBanners->setActive(false);

    Engine::GameObject* toggle = root->addChild("ToggleButton");
    toggle->transform().setFixed({1, 1}, {1, 1}, {-Margin, -Margin}, {ToggleSize, ToggleSize});
    toggle->addComponent<Engine::Image>()->setColor(ToggleColor);
    toggle->addComponent<Engine::Button>()->onClick().addListener([panel] {
        if (AdvertisementTesting* t = panel.get())
            t->ToggleButtonsVisibility();
    });
    // Stretches the label a second time, now without insets: Padding on both sides would leave
    // just 40 of the toggle's 64 units for the text.
    addLabel(*toggle, "AD", LabelSize, true)->gameObject().transform().setStretch();

    const TestButton buttons[] = {
        {"LogButton", "Log", [](AdvertisementTesting& t) { t.ToggleLogVisibility(); }},
        {"InterstitialButton", "Interstitial",
         [](AdvertisementTesting& t) { t.TestInterstitial(); }},
        {"RewardedButton", "Rewarded", [](AdvertisementTesting& t) { t.TestRewarded(); }},
        {"ShowBannerButton", "Show banner", [](AdvertisementTesting& t) { t.TestShowBanner(); }},
        {"HideBannerButton", "Hide banner", [](AdvertisementTesting& t) { t.TestHideBanner(); }},
        {"ResetManagerButton", "Reset manager",
         [](AdvertisementTesting& t) { t.ResetAdvertisementManager(); }},
        {"StatusButton", "Status",
         [](AdvertisementTesting& t) { t.TestAdvertisementManagerStatus(); }},
        {"ClearLogButton", "Clear log", [](AdvertisementTesting& t) { t.ClearLog(); }},
    };
    // The 4 stands for the buttons added after the table: two test screens, the LabCave test and
    // the dummy banners. With 8 in the table that is (8 + 4 + 1) / 2 = 6 rows, rounded up for an
    // odd count. A button added outside the table must raise the 4, or the backdrop may end too
    // early.
    const int rows = (static_cast<int>(std::size(buttons)) + 4 + Columns - 1) / Columns;
    // Six rows need 12 * 2 + 68 * 6 + 8 * 5 = 472 units, the same as LogHeight, so the two
    // containers end level; a further row would need a taller log to keep that.
    const float buttonsHeight = Padding * 2 + CellSize.y * static_cast<float>(rows) +
                                Spacing * static_cast<float>(rows - 1);
    Engine::GameObject* container =
        addContainer(*root, "Buttons", Margin, {ButtonsWidth, buttonsHeight});
    auto* grid = container->addComponent<Engine::TableLayout>();
    grid->columns = Columns;
    grid->cellSize = CellSize;
    grid->spacing = {Spacing, Spacing};
    grid->paddingLeft = grid->paddingTop = grid->paddingRight = grid->paddingBottom = Padding;

    for (const TestButton& b : buttons) {
        // Copied because the table is a local array that is gone when this function returns, long
        // before a click can come.
        auto action = b.action;
        addButton(*container, b.name, b.label, ButtonColor)->onClick().addListener([panel, action] {
            if (AdvertisementTesting* t = panel.get())
                action(*t);
        });
    }
    // The adapters' own test screens, by list position.
    for (int index : {0, 1}) {
        std::string name = "TestScreen" + std::to_string(index) + "Button";
        Engine::Button* button =
            addButton(*container, name, "Test screen " + std::to_string(index), ButtonColor);
        auto* action = button->gameObject().addComponent<AdvertisementTestAction>();
        // The handle points at the action on the button itself, and the index is captured by
        // value, so each listener keeps its own position.
        Engine::Handle<AdvertisementTestAction> target(action);
        button->onClick().addListener([target, index] {
            if (AdvertisementTestAction* a = target.get())
                a->ShowMediationTest(index);
        });
    }
    Engine::Button* labCave =
        addButton(*container, "LabCaveTestButton", "LabCave test", ButtonColor);
    // This component adds its own click listener when it starts and looks for a Button on the same
    // object, which addButton has already put there.
    labCave->gameObject().addComponent<LabCaveTest>();
    Engine::Handle<Engine::GameObject> dummies(dummyBanners);
    addButton(*container, "DummyBannersButton", "Dummy banners", ButtonColor)
        ->onClick()
        .addListener([dummies] {
            // Flips the object's own flag, so the first click shows the placeholders and the next
            // hides them.
            if (Engine::GameObject* d = dummies.get())
                d->setActive(!d->activeSelf());
        });

    // The log's right edge lies 8 + 520 + 8 = 536 units in, one margin to the left of the buttons,
    // so both can be open together.
    Engine::GameObject* log =
        addContainer(*root, "Log", Margin + ButtonsWidth + Margin, {LogWidth, LogHeight});
    Engine::Text* logText = addLabel(*log, "", LogTextSize, false, Engine::TextAlignment::TopLeft);
    // Renamed from the shared name "Label", so the log text can be told apart by name.
    logText->gameObject().setName("LogText");

    // Until these are set the component's toggles and log calls find empty handles and do nothing.
    testing->ButtonContainer = container;
    testing->LogContainer = log;
    testing->LogText = logText;
    return root;
}

} // namespace Oskel

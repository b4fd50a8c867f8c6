/*
 * Switches each game to the left hand with the settings window open and checks that the piles move
 * while the window does not. Two snapshots taken before the switch single out the widgets that
 * stand still by themselves. Only those are compared with a third snapshot taken after it.
 */
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "tests/support/DriverRun.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <string>

using Cardora::Controller::CardLogic;
using Cardora::Controller::GameManager;

namespace {

// Every widget of a window by its path, with where its corners lie in the world.
using Placement = std::map<std::string, std::array<Engine::Vector3, 4>>;

// Walks the tree depth first and keys each widget by the names leading to it. Siblings of the same
// name share a key, and the later one's corners remain.
void collect(const Engine::GameObject& object, const std::string& path, Placement& out) {
    out[path] = object.transform().worldCorners();
    for (const auto& child : object.children())
        collect(*child, path + "/" + child->name(), out);
}

Placement placementOf(const Engine::GameObject& window) {
    Placement result;
    collect(window, window.name(), result);
    return result;
}

} // namespace

TEST(HandOrientation, TheLeftHandMovesThePilesAndLeavesTheSettingsWindowAlone) {
    for (const char* game : {"klondike", "spider", "freecell"}) {
        SCOPED_TRACE(game);
        CardoraTest::DriverRun<CardLogic> run;
        run.state(std::string("open ") + game);
        run.state("press OnClickSettingBtn");
        GameManager* session = run.harness.runtime().findObjectOfType<GameManager>();
        ASSERT_NE(session, nullptr);
        ASSERT_NE(session->_settingLayer, nullptr);
        ASSERT_TRUE(session->_settingLayer->activeInHierarchy());
        // The same advance follows the switch below, so both snapshots are taken after an equal
        // wait.
        run("advance 1");
        const Placement rightHanded = placementOf(*session->_settingLayer);
        // The chosen previews wobble on their own; the rest must stand still.
        run("advance 0.37");
        const Placement later = placementOf(*session->_settingLayer);
        // Remembered to prove that the switch had an effect; without that, an unmoved window would
        // show nothing.
        const Engine::Vector3 firstPile = run.logic()->AllDeckArray.front()->Position();

        run.state("press OnClickOrientationSwitch");
        run("advance 1");
        ASSERT_EQ(run.logic()->Orientation, Cardora::Model::Enum::HandOrientation::LEFT);
        EXPECT_NE(run.logic()->AllDeckArray.front()->Position().x, firstPile.x)
            << "the table follows the hand";
        const Placement leftHanded = placementOf(*session->_settingLayer);
        // Equal sizes, together with the lookup of each still widget, catch widgets that appear or
        // vanish with the switch.
        ASSERT_EQ(leftHanded.size(), rightHanded.size());
        int compared = 0;
        for (const auto& [path, corners] : rightHanded) {
            // Any difference between the two right-handed snapshots marks a widget as animated,
            // and it is skipped.
            if (later.at(path) != corners)
                continue;
            ++compared;
            auto found = leftHanded.find(path);
            ASSERT_NE(found, leftHanded.end()) << path;
            // Only x and y are compared; depth may differ.
            for (std::size_t k = 0; k < corners.size(); ++k) {
                EXPECT_FLOAT_EQ(found->second[k].x, corners[k].x) << path << " corner " << k;
                EXPECT_FLOAT_EQ(found->second[k].y, corners[k].y) << path << " corner " << k;
            }
        }
        // Guards against an empty success, where nearly every widget was skipped as moving.
        EXPECT_GT(compared, 20) << "the switches, their captions and the buttons";
    }
}

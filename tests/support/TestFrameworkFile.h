#pragma once

// The framework preferences file of a test process: one file for the whole process, in a
// folder of the test's own, never the player's.

#include "framework/PlayerPrefs.h"
#include "tests/framework/TempFolder.h"

namespace CardoraTest {

inline void useTestFrameworkFile() {
    static CardoraTest::TempFolder folder;
    Norvell::PlayerPrefsOptions options = Norvell::PlayerPrefs::DefaultOptions();
    options.folder = folder.path();
    options.engineStore = nullptr;
    options.keyConstant = "Te5t";
    Norvell::PlayerPrefs::Configure(options);
}

} // namespace CardoraTest

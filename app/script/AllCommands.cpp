// Every command family of the driver, registered the way the program runs them.

#include "app/script/AdsCommands.h"
#include "app/script/ChooserCommands.h"
#include "app/script/ClockCommands.h"
#include "app/script/EventsCommands.h"
#include "app/script/FrameworkCommands.h"
#include "app/script/HintCommands.h"
#include "app/script/LanguageCommands.h"
#include "app/script/NotificationsCommands.h"
#include "app/script/ScriptDriver.h"
#include "app/script/SessionCommands.h"
#include "app/script/TableCommands.h"
#include "app/script/UndoCommands.h"

namespace Cardora::App {

// The order matters for the chooser: it registers `state` again and must come after the table
// commands to take it over. Registering is not free of effects either, as the clock family puts
// the wall clock back to the machine's time and the chooser family sets the driver's state
// provider.
void registerAllCommands(ScriptDriver& driver) {
    registerBasicCommands(driver);
    registerTableCommands(driver);
    registerChooserCommands(driver);
    registerHintCommands(driver);
    registerUndoCommands(driver);
    registerSessionCommands(driver);
    registerFrameworkCommands(driver);
    registerAdsCommands(driver);
    registerClockCommands(driver);
    registerEventsCommands(driver);
    registerNotificationsCommands(driver);
    registerLanguageCommands(driver);
}

} // namespace Cardora::App

/*
 * Puts a greeting into the label and keeps it in the current language. ShowCongratulation() notes
 * the index and the catalogue version it used; update() shows the same index again once the
 * version differs, so a language change does not draw a new greeting.
 */
#include "presentation/CongratulationManager.h"

#include "platform/Random.h"
#include "platform/TextCatalog.h"

namespace Cardora::Controller {

void CongratulationManager::CongratulationTextFill() {
    if (!CongratulationText || CongratsArray.empty())
        return;
    int index = Engine::Random::range(0, static_cast<int>(CongratsArray.size()));
    ShowCongratulation(static_cast<std::size_t>(index));
}

void CongratulationManager::ShowCongratulation(std::size_t index) {
    if (!CongratulationText || index >= CongratsArray.size())
        return;
    _shown = index;
    _shownLanguage = Engine::TextCatalog::version();
    const std::string& english = CongratsArray[index];
    // A key list that is too short, or an empty key, leaves the greeting as written.
    CongratulationText->setText(index < CongratsKeys.size() && !CongratsKeys[index].empty()
                                    ? Engine::TextCatalog::get(CongratsKeys[index], english)
                                    : english);
}

void CongratulationManager::update() {
    if (_shown && _shownLanguage != Engine::TextCatalog::version() && CongratulationText &&
        *_shown < CongratsArray.size())
        ShowCongratulation(*_shown);
}

} // namespace Cardora::Controller

#include "presentation/CongratulationManager.h"

#include "platform/Random.h"

namespace Cardora::Controller {

void CongratulationManager::CongratulationTextFill() {
    if (!CongratulationText || CongratsArray.empty())
        return;
    int index = Engine::Random::range(0, static_cast<int>(CongratsArray.size()));
    CongratulationText->setText(CongratsArray[static_cast<std::size_t>(index)]);
}

} // namespace Cardora::Controller

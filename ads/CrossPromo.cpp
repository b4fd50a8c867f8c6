/*
 * Popup requests are always declined, and the closed callback is discarded uncalled.
 */
#include "ads/CrossPromo.h"

namespace Oskel {

CrossPromo& CrossPromo::Instance() {
    static CrossPromo instance;
    return instance;
}

bool CrossPromo::ShowCrossPromoPopup(ClosedCallback /*onClosed*/) {
    return false;
}

} // namespace Oskel

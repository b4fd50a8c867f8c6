/*
 * Shows or hides a choice button's check mark by switching its whole object; a missing mark is
 * ignored.
 */
#include "presentation/VisualiseElement.h"

#include "platform/GameObject.h"

namespace Cardora::Controller {

void VisualiseElement::ActivateCheckmark() {
    if (CheckMark)
        CheckMark->gameObject().setActive(true);
}

void VisualiseElement::DeactivateCheckmark() {
    if (CheckMark)
        CheckMark->gameObject().setActive(false);
}

} // namespace Cardora::Controller

/*
 * Reduces a preview path to the text after its last slash, the choice's name.
 */
#include "presentation/GameVisual.h"

namespace Cardora::Controller {

std::string GameVisual::NameOfPreview(const std::string& previewPath) {
    std::size_t slash = previewPath.find_last_of('/');
    return slash == std::string::npos ? previewPath : previewPath.substr(slash + 1);
}

} // namespace Cardora::Controller

#pragma once

namespace Cardora::Model::Enum {

// Which hand the table layout is arranged for.
enum class HandOrientation { RIGHT = 0, LEFT = 1 };

} // namespace Cardora::Model::Enum

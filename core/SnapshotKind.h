#pragma once

// Why a snapshot of the table is recorded: before a player move, or as a temporary one when
// the application pauses (dropped again on resume and when the saved game is loaded).

namespace Cardora::Controller {

enum class SnapshotKind { Move, Temporary };

} // namespace Cardora::Controller

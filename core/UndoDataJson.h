#pragma once

// The saved-game text of the undo records: one JSON object whose keys are the field names, the
// common UndoData fields first and then the game's own. Writing and reading are symmetric
// pairs; reading is tolerant (a missing or mistyped key gives the field's default).

#include "core/UndoData.h"
#include "platform/Json.h"

namespace Cardora::Controller::UndoDataJson {

// The common fields as members of the object being written (between beginObject/endObject).
void WriteFields(Engine::Json::Writer& out, const UndoData& data);
void ReadFields(Engine::Json::Value in, UndoData& data);

void Write(Engine::Json::Writer& out, const UndoStates& state);
UndoStates ReadUndoStates(Engine::Json::Value in);

void Write(Engine::Json::Writer& out, const DeckRecord& deck);
DeckRecord ReadDeckRecord(Engine::Json::Value in);

void Write(Engine::Json::Writer& out, const CardRecord& card);
CardRecord ReadCardRecord(Engine::Json::Value in);

} // namespace Cardora::Controller::UndoDataJson

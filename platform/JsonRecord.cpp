/*
 * Keeps the first problem a read meets and builds its path from the inside out: the reader notes
 * the innermost key, and enclosing records put their places in front as the nested reads return.
 */
#include "platform/JsonRecord.h"

#include <cmath>
#include <limits>

namespace Engine::JsonRecord {

std::string ReadProblem::Describe() const {
    if (!Found())
        return {};
    return (_path.empty() ? std::string("the record") : _path) + " " + _what;
}

void ReadProblem::Note(std::string_view key, std::string_view what) {
    if (Found())
        return;
    _path = std::string(key);
    _what = std::string(what);
}

// "IsDraggable" within "CardsRecord[0]" becomes "CardsRecord[0].IsDraggable"; an empty path, left
// by an element that is not an object, becomes the place alone, without a dot.
void ReadProblem::Within(std::string_view place) {
    std::string path;
    path.reserve(place.size() + 1 + _path.size());
    path.append(place);
    if (!_path.empty())
        path.append(".").append(_path);
    _path = std::move(path);
}

const char* FieldReader::unfit(Json::Value v, float*) {
    // Out of float's range reads as the fallback, as does anything that is not a number.
    return std::isfinite(v.asFloat(std::numeric_limits<float>::quiet_NaN())) ? nullptr
                                                                             : "is not a number";
}

// Callers do not tell an absent key from a value of the wrong kind; the lookup here does.
void FieldReader::note(std::string_view key, std::string_view what) {
    if (_problem)
        _problem->Note(key, _in.has(key) ? what : "is missing");
}

std::string FieldReader::indexed(std::string_view key, std::size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

} // namespace Engine::JsonRecord

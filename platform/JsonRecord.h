#pragma once

// Records described once. A record names its fields in order in one function, and the writer
// and the reader below both walk it, so a field written is a field read:
//
//     struct Move { int From = 0; int To = 0; std::vector<int> Cards; };
//
//     template <class Fields, Engine::JsonRecord::RecordOf<Move> R>
//     void Describe(Fields& f, R& move) {
//         f("From", move.From);
//         f("To", move.To);
//         f("Cards", move.Cards);
//     }
//
//     Engine::Json::Writer out;
//     Engine::JsonRecord::Write(out, move);         // {"From":1,"To":4,"Cards":[7,8]}
//     Move back;
//     Engine::JsonRecord::ReadProblem problem;
//     Engine::JsonRecord::Read(doc.root(), back, &problem);
//
// Describe is found next to the record (argument-dependent lookup); it takes the record const
// for writing and mutable for reading, hence the RecordOf constraint. Fields may be bool, int,
// float, enumerations (stored as their number), records, lists of either and (for writing)
// strings and optional values, written as null when empty. A field may carry the values it
// accepts: `f("Rule", r.Rule, OneOf("is not 0 or 1", Rule::One, Rule::Three))`.
//
// Reading never fails outright: a value that is missing or of another kind leaves the field as
// it was, which for a freshly made record is its default. With a ReadProblem the reader also
// reports the first such value by its path ("States[2].DecksRecord[4].CardsRecord[0].IsDraggable
// is not true or false"), so a record can be refused as a whole before anything is built from it.
// A list stops at the first element with a problem: the rest would be refused with it.
//
// A large record (a saved game) is read faster straight from its text, by the one-pass reader
// of platform/JsonRecordText.h, which walks the same Describe.

#include "platform/Json.h"
#include "platform/Math.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::JsonRecord {

// `R` is the record `T`, const (being written) or not (being read).
template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

} // namespace Engine::JsonRecord

namespace Engine {

// A position is a record of its own (beside Vector3, where lookup finds it).
template <class Fields, JsonRecord::RecordOf<Vector3> R>
void Describe(Fields& f, R& v) {
    f("x", v.x);
    f("y", v.y);
    f("z", v.z);
}

} // namespace Engine

namespace Engine::JsonRecord {

// The only values an enumeration field may hold, and what a reader reports for any other.
template <class E, std::size_t N>
struct Choices {
    std::array<E, N> values;
    std::string_view problem;

    constexpr bool accepts(int number) const {
        for (E value : values)
            if (static_cast<int>(value) == number)
                return true;
        return false;
    }
};

template <class E, class... More>
constexpr Choices<E, 1 + sizeof...(More)> OneOf(std::string_view problem, E first, More... more) {
    return {{first, more...}, problem};
}

class ReadProblem {
public:
    bool Found() const { return !_what.empty(); }
    // The path of the value and what is wrong with it.
    std::string Describe() const;

    // Records a problem with the value under `key` of the record being read; only the first
    // problem is kept.
    void Note(std::string_view key, std::string_view what);
    // Puts the record's own place in front of the path of the problem found inside it.
    void Within(std::string_view place);

private:
    std::string _path;
    std::string _what;
};

// Writes the described fields of records as members of the object being written.
class FieldWriter {
public:
    explicit FieldWriter(Json::Writer& out) : _out(out) {}

    template <class T>
    void operator()(std::string_view key, const T& field) {
        _out.key(key);
        value(field);
    }
    // What a field accepts concerns its reader only.
    template <class T, class Accepts>
    void operator()(std::string_view key, const T& field, const Accepts&) {
        (*this)(key, field);
    }

    template <class Record>
    void record(const Record& r) {
        _out.beginObject();
        Describe(*this, r);
        _out.endObject();
    }

private:
    void value(bool v) { _out.value(v); }
    void value(int v) { _out.value(v); }
    void value(float v) { _out.value(v); }
    void value(const std::string& v) { _out.value(std::string_view(v)); }
    template <class E>
    requires std::is_enum_v<E>
    void value(E v) { _out.value(static_cast<int>(v)); }
    template <class T>
    void value(const std::vector<T>& list) {
        _out.beginArray();
        for (const T& item : list)
            value(item);
        _out.endArray();
    }
    template <class T>
    void value(const std::optional<T>& field) {
        if (field)
            value(*field);
        else
            _out.null();
    }
    template <class Record>
    requires std::is_class_v<Record>
    void value(const Record& r) { record(r); }

    Json::Writer& _out;
};

// Reads the described fields of a record from the members of one object.
class FieldReader {
public:
    FieldReader(Json::Value in, ReadProblem* problem) : _in(in), _problem(problem) {}

    void operator()(std::string_view key, bool& field) { scalar(key, field); }
    void operator()(std::string_view key, int& field) { scalar(key, field); }
    void operator()(std::string_view key, float& field) { scalar(key, field); }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(std::string_view key, E& field) { scalar(key, field); }
    template <class E, std::size_t N>
    void operator()(std::string_view key, E& field, const Choices<E, N>& choices) {
        Json::Value value = _in[key];
        if (!value.isInt() || !choices.accepts(value.asInt())) {
            note(key, choices.problem);
            return;
        }
        field = static_cast<E>(value.asInt());
    }
    template <class T>
    void operator()(std::string_view key, std::vector<T>& list) {
        list.clear();
        Json::Value value = _in[key];
        if (!value.isArray()) {
            note(key, "is not a list");
            return;
        }
        list.reserve(value.size());
        std::size_t index = 0;
        for (Json::Value element : value.elements()) {
            if (!item(element, key, index++, list.emplace_back()))
                return;
        }
    }
    template <class Record>
    requires std::is_class_v<Record>
    void operator()(std::string_view key, Record& field) {
        Json::Value value = _in[key];
        if (!value.isObject()) {
            note(key, "is not an object");
            return;
        }
        within(key, [&] { FieldReader(value, _problem).fields(field); });
    }

    // The record's fields; a value that is not an object is a problem of the record itself.
    template <class Record>
    void record(Record& r) {
        if (!_in.isObject()) {
            if (_problem)
                _problem->Note("", "is not an object");
            return;
        }
        fields(r);
    }

private:
    template <class Record>
    void fields(Record& r) {
        Describe(*this, r);
    }

    // Why a value cannot be read as T, or null when it can be.
    static const char* unfit(Json::Value v, bool*) {
        return v.isBool() ? nullptr : "is not true or false";
    }
    static const char* unfit(Json::Value v, int*) {
        return v.isInt() ? nullptr : "is not a whole number";
    }
    static const char* unfit(Json::Value v, float*);
    template <class E>
    requires std::is_enum_v<E>
    static const char* unfit(Json::Value v, E*) { return unfit(v, static_cast<int*>(nullptr)); }

    static void take(Json::Value v, bool& field) { field = v.asBool(); }
    static void take(Json::Value v, int& field) { field = v.asInt(); }
    static void take(Json::Value v, float& field) { field = v.asFloat(); }
    template <class E>
    requires std::is_enum_v<E>
    static void take(Json::Value v, E& field) { field = static_cast<E>(v.asInt()); }

    template <class T>
    void scalar(std::string_view key, T& field) {
        Json::Value value = _in[key];
        if (const char* why = unfit(value, static_cast<T*>(nullptr)))
            note(key, why);
        else
            take(value, field);
    }

    // One list element; false when it holds the first problem, which ends the list.
    template <class T>
    bool item(Json::Value element, std::string_view key, std::size_t index, T& into) {
        if constexpr (std::is_class_v<T>) {
            return within(indexed(key, index),
                          [&] { FieldReader(element, _problem).record(into); });
        } else {
            if (const char* why = unfit(element, static_cast<T*>(nullptr))) {
                if (_problem)
                    _problem->Note(indexed(key, index), why);
            } else {
                take(element, into);
            }
            return true;
        }
    }

    // Runs one nested read and, when it found the first problem, puts `place` in front of its
    // path. True when the read went well (or nobody asked about problems).
    template <class Read>
    bool within(std::string_view place, Read read) {
        bool before = failed();
        read();
        if (before || !failed())
            return true;
        _problem->Within(place);
        return false;
    }

    bool failed() const { return _problem && _problem->Found(); }
    void note(std::string_view key, std::string_view what);
    static std::string indexed(std::string_view key, std::size_t index);

    Json::Value _in;
    ReadProblem* _problem;
};

// The record as one JSON object.
template <class Record>
void Write(Json::Writer& out, const Record& record) {
    FieldWriter(out).record(record);
}

// The record's fields as members of the object being written (between beginObject/endObject),
// for a caller that adds members of its own.
template <class Record>
void WriteFields(Json::Writer& out, const Record& record) {
    FieldWriter writer(out);
    Describe(writer, record);
}

// Reads `in` into `record`, which holds its defaults; see the top of this file.
template <class Record>
void Read(Json::Value in, Record& record, ReadProblem* problem = nullptr) {
    FieldReader(in, problem).record(record);
}

} // namespace Engine::JsonRecord

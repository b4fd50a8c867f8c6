// The JSON reader: the text is parsed as every loader parses it, then the whole value tree is
// walked and every value read through every accessor, and the accessors are held to what
// platform/Json.h promises of each other. A document that parses is also written out again
// with the Writer and parsed back, and must come back the same.

#include "fuzz/FuzzEntries.h"
#include "platform/Json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

namespace Cardora::Fuzz {
namespace {

using Engine::Json::Document;
using Engine::Json::Value;
using Engine::Json::Writer;

// Member lookup walks the members, so it is checked on the first few of each object only: a
// large object would otherwise take quadratic time and hide everything else.
constexpr std::size_t kLookedUpMembers = 64;
constexpr std::size_t kIndexedElements = 256;

enum class Kind { Null, Bool, Number, String, Object, Array, Several };

Kind kindOf(Value v) {
    int kinds = v.isNull() + v.isBool() + v.isNumber() + v.isString() + v.isObject() + v.isArray();
    if (kinds != 1)
        return Kind::Several;
    if (v.isNull())
        return Kind::Null;
    if (v.isBool())
        return Kind::Bool;
    if (v.isNumber())
        return Kind::Number;
    if (v.isString())
        return Kind::String;
    return v.isObject() ? Kind::Object : Kind::Array;
}

bool integral64(Value v) {
    return v.asInt64(0) == v.asInt64(1);
}

// Whether two values read the same through every scalar accessor (not their children).
bool sameScalars(Value a, Value b) {
    if (kindOf(a) != kindOf(b) || a.isInt() != b.isInt() || integral64(a) != integral64(b))
        return false;
    switch (kindOf(a)) {
    case Kind::Bool:
        return a.asBool() == b.asBool();
    case Kind::Number:
        return a.asDouble() == b.asDouble() && a.asInt64() == b.asInt64() && a.asInt() == b.asInt();
    case Kind::String:
        return a.asString() == b.asString();
    case Kind::Object:
    case Kind::Array:
        return a.size() == b.size();
    default:
        return true;
    }
}

std::string numberProblem(Value v) {
    const double d = v.asDouble(std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(d))
        return "a number reads as " + std::to_string(d) + " through asDouble";
    if (v.isInt() && (!integral64(v) || v.asInt64() != v.asInt()))
        return "asInt and asInt64 disagree on " + std::to_string(d);
    if (integral64(v) && static_cast<double>(v.asInt64()) != d)
        return "asInt64 gives " + std::to_string(v.asInt64()) + " for " + std::to_string(d);
    // A number within the float range reads as its nearest float; one just past it may round
    // to the largest float or give the fallback, one beyond that gives the fallback.
    const float f = v.asFloat(std::numeric_limits<float>::quiet_NaN());
    const bool withinFloats =
        std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
    if (std::isnan(f) ? withinFloats : !std::isfinite(f) || f != static_cast<float>(d))
        return "asFloat gives " + std::to_string(f) + " for " + std::to_string(d);
    return {};
}

// Everything asked of a value that is not of the kind answers the fallback.
std::string fallbackProblem(Value v) {
    if (!v.isBool() && (v.asBool(false) || !v.asBool(true)))
        return "asBool of a value that is not true or false ignores the fallback";
    if (v.isInt() != (v.asInt(0) == v.asInt(1)))
        return "isInt disagrees with asInt";
    if (!v.isNumber() && (integral64(v) || !std::isnan(v.asDouble(std::nan("")))))
        return "a value that is not a number reads as one";
    static constexpr std::string_view kFallback = "fallback";
    if (!v.isString() && v.asString(kFallback).data() != kFallback.data())
        return "asString of a value that is not text ignores the fallback";
    if (!v.isObject() &&
        (v.has("a") || !v["a"].isNull() || v.members().begin() != v.members().end()))
        return "a value that is not an object has members";
    if (!v.isArray() && (!v[std::size_t{0}].isNull() || v.elements().begin() != v.elements().end()))
        return "a value that is not a list has elements";
    if (!v.isArray() && !v.isObject() && v.size() != 0)
        return "a scalar has a size";
    return {};
}

std::string walk(Value v) {
    if (kindOf(v) == Kind::Several)
        return "a value is of more than one kind";
    if (std::string problem = fallbackProblem(v); !problem.empty())
        return problem;
    if (v.isNumber())
        return numberProblem(v);
    if (v.isString() && v.asString("x").data() != v.asString("y").data())
        return "asString of text answers the fallback";
    if (v.isArray()) {
        std::size_t index = 0;
        for (Value element : v.elements()) {
            if (index < kIndexedElements && !sameScalars(v[index], element))
                return "element " + std::to_string(index) + " differs from the list's " +
                       std::to_string(index) + "th element";
            if (std::string problem = walk(element); !problem.empty())
                return problem;
            ++index;
        }
        if (index != v.size() || !v[index].isNull() || !v[-1].isNull())
            return "a list's size disagrees with its elements";
    }
    if (v.isObject()) {
        std::size_t count = 0;
        std::set<std::string_view> seen;
        for (Value::Member member : v.members()) {
            if (count < kLookedUpMembers && seen.insert(member.key).second &&
                (!v.has(member.key) || !sameScalars(v[member.key], member.value)))
                return "looking up \"" + std::string(member.key) + "\" misses its first member";
            if (std::string problem = walk(member.value); !problem.empty())
                return problem;
            ++count;
        }
        if (count != v.size())
            return "an object's size disagrees with its members";
    }
    return {};
}

void write(Writer& out, Value v) {
    switch (kindOf(v)) {
    case Kind::Bool:
        out.value(v.asBool());
        break;
    case Kind::Number:
        if (integral64(v))
            out.value(v.asInt64());
        else
            out.value(v.asDouble());
        break;
    case Kind::String:
        out.value(v.asString());
        break;
    case Kind::Object:
        out.beginObject();
        for (Value::Member member : v.members()) {
            out.key(member.key);
            write(out, member.value);
        }
        out.endObject();
        break;
    case Kind::Array:
        out.beginArray();
        for (Value element : v.elements())
            write(out, element);
        out.endArray();
        break;
    default:
        out.null();
        break;
    }
}

bool sameTree(Value a, Value b) {
    if (!sameScalars(a, b))
        return false;
    if (a.isArray()) {
        auto other = b.elements().begin();
        for (Value element : a.elements()) {
            if (!sameTree(element, *other))
                return false;
            ++other;
        }
    }
    if (a.isObject()) {
        auto other = b.members().begin();
        for (Value::Member member : a.members()) {
            if (member.key != (*other).key || !sameTree(member.value, (*other).value))
                return false;
            ++other;
        }
    }
    return true;
}

} // namespace

std::string json(std::string_view bytes) {
    Document doc = Document::parse(bytes);
    if (!doc.ok()) {
        if (doc.error().empty() || !doc.root().isNull())
            return "a failed parse has no reason or a root";
        return {};
    }
    if (!doc.error().empty())
        return "a document that parsed has an error: " + doc.error();
    if (std::string problem = walk(doc.root()); !problem.empty())
        return problem;

    Writer out(bytes.size());
    write(out, doc.root());
    if (!out.complete())
        return "the Writer could not write the document back";
    std::string text = out.take();
    Document back = Document::parse(text);
    if (!back.ok())
        return "the document written back does not parse: " + back.error() + " in " + text;
    if (!sameTree(doc.root(), back.root()))
        return "the document written back reads otherwise: " + text;
    return {};
}

} // namespace Cardora::Fuzz

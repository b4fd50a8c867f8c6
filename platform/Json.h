#pragma once

// JSON for plain records: saved games, localization tables, settings.
//
// Writer streams compact text with keys in the order they are written; Document parses text
// and Value reads it, with object members iterated in document order. Neither ever throws:
// a malformed document gives a Document whose ok() is false and whose error() says what and
// where ("Invalid value at offset 17"), and reading a missing key or a value of another type
// answers the caller's fallback.
//
// A record with more than a few fields is best described once and written and read through
// platform/JsonRecord.h, so no field can be written and forgotten on read. By hand, a writer
// and a reader stand side by side:
//
//     struct Position { float x = 0, y = 0, z = 0; };
//
//     void write(Engine::Json::Writer& out, const Position& p) {
//         out.beginObject();
//         out.field("x", p.x);
//         out.field("y", p.y);
//         out.field("z", p.z);
//         out.endObject();
//     }
//
//     Position readPosition(Engine::Json::Value in) {
//         return {in["x"].asFloat(), in["y"].asFloat(), in["z"].asFloat()};
//     }
//
//     Engine::Json::Writer out;
//     write(out, Position{1, 2, 3});
//     std::string text = out.take();          // {"x":1.0,"y":2.0,"z":3.0}
//     auto doc = Engine::Json::Document::parse(text);
//     Position back = readPosition(doc.root());
//
// A list is written between beginArray()/endArray() and read with `for (Value v : in.elements())`.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::Json {

// Streams one JSON document. Calls must nest properly: a key before every value inside an
// object, one value at the top level. A call out of place is logged once, the document is
// dropped and take() answers "". Floating-point values that JSON cannot hold (NaN, infinity)
// are written as null, and text that is not valid UTF-8 has its broken bytes replaced by
// U+FFFD, so whatever is written can be read back; both are logged once per document.
class Writer {
public:
    // `expectedBytes` reserves the output buffer up front (worth it for large documents).
    explicit Writer(std::size_t expectedBytes = 0);
    ~Writer();
    Writer(Writer&&) noexcept;
    Writer& operator=(Writer&&) noexcept;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view k);

    void value(int v);
    void value(unsigned v);
    void value(std::int64_t v);
    void value(std::uint64_t v);
    void value(double v);
    // Written with the fewest digits that read back as the same float; always with a decimal
    // point or an exponent, so 0 is written as 0.0.
    void value(float v);
    void value(bool v);
    void value(std::string_view v);
    void value(const char* v); // null pointer writes null
    void null();

    // Convenience: key + value.
    template <class T>
    void field(std::string_view k, const T& v) {
        key(k);
        value(v);
    }

    // True while every call so far was in place.
    bool ok() const;
    // True once a whole document has been written.
    bool complete() const;
    // The text written so far; valid until the next call on the writer. Once complete() holds,
    // it lets a caller hand a large document on (to the preferences store, say) without a copy.
    std::string_view text() const;
    // The finished text; the writer is empty again afterwards and keeps its buffer.
    // Answers "" (and logs) when the document is unfinished or a call was out of place.
    std::string take();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A read-only view of one value, valid while its Document lives. A missing value (an absent
// key, an index past the end, anything asked of a value of another type) is a Null view.
class Value {
public:
    struct Member;
    class MemberIterator;
    class ElementIterator;
    template <class Iterator>
    class Range {
    public:
        Range(Iterator first, Iterator last) : first_(first), last_(last) {}
        Iterator begin() const { return first_; }
        Iterator end() const { return last_; }

    private:
        Iterator first_;
        Iterator last_;
    };

    Value() = default;

    bool isNull() const; // JSON null, or missing
    bool isBool() const;
    bool isNumber() const;
    bool isInt() const; // an integral number that fits in int: asInt() gives it
    bool isString() const;
    bool isObject() const;
    bool isArray() const;

    // Numbers read as any numeric type when the value fits it: asInt() takes 7 and 7.0 but not
    // 7.5 or 3000000000; asFloat() takes 1e30 but not 1e300. Everything else gives the fallback.
    bool asBool(bool fallback = false) const;
    int asInt(int fallback = 0) const;
    std::int64_t asInt64(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const;
    // The text is owned by the Document.
    std::string_view asString(std::string_view fallback = {}) const;

    // Objects: the first member with this key. Lookup walks the members, which suits records.
    bool has(std::string_view key) const;
    Value operator[](std::string_view key) const;
    Value operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // Arrays and objects: the number of elements or members; 0 for anything else.
    std::size_t size() const;
    // Arrays: the element at this index.
    Value operator[](std::size_t index) const;
    Value operator[](int index) const;

    // Object members in document order; empty for anything but an object.
    Range<MemberIterator> members() const;
    // Array elements in order; empty for anything but an array.
    Range<ElementIterator> elements() const;

private:
    friend class Document;
    explicit Value(const void* node) : node_(node) {}

    const void* node_ = nullptr; // the parser's value; null when missing
};

struct Value::Member {
    std::string_view key;
    Value value;
};

class Value::MemberIterator {
public:
    MemberIterator() = default;
    Member operator*() const;
    MemberIterator& operator++();
    bool operator==(const MemberIterator& other) const { return member_ == other.member_; }
    bool operator!=(const MemberIterator& other) const { return member_ != other.member_; }

private:
    friend class Value;
    explicit MemberIterator(const void* member) : member_(member) {}

    const void* member_ = nullptr;
};

class Value::ElementIterator {
public:
    ElementIterator() = default;
    Value operator*() const { return Value(element_); }
    ElementIterator& operator++();
    bool operator==(const ElementIterator& other) const { return element_ == other.element_; }
    bool operator!=(const ElementIterator& other) const { return element_ != other.element_; }

private:
    friend class Value;
    explicit ElementIterator(const void* element) : element_(element) {}

    const void* element_ = nullptr;
};

// One parsed document. Moving it keeps every Value taken from it valid.
class Document {
public:
    // Nesting deeper than this is refused rather than risking the stack of whoever walks it.
    static constexpr std::size_t kMaxDepth = 1024;

    static Document parse(std::string_view text);

    Document(); // an empty, failed document
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    bool ok() const;
    // What went wrong and where, e.g. "Invalid value at offset 17"; empty when ok().
    const std::string& error() const;
    // The top-level value; a Null view when !ok().
    Value root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

} // namespace Engine::Json

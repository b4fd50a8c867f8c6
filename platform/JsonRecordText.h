#pragma once

// Records read straight from their text, in one pass and without a document in between: the
// fast way to load a large record (a saved game of a thousand snapshots). It walks the same
// Describe as platform/JsonRecord.h and, when it succeeds, fills the record exactly as
// Json::Document::parse followed by JsonRecord::Read would (numbers through the same
// conversion).
//
// It succeeds only on the ordinary case: one JSON object holding every described field once,
// each value of the kind its field takes, and nothing the document reader would refuse. For
// anything else it answers false without saying why, and the caller reads the text through
// the document reader, which reads it or reports the problem as it always has:
//
//     Record data;
//     if (!Engine::JsonRecord::ReadText(text, data)) {
//         data = Record();
//         auto doc = Engine::Json::Document::parse(text);
//         ...   // JsonRecord::Read(doc.root(), data, &problem) as before
//     }
//
// Being a shortcut, it also gives up on a few texts the document reader takes: a key repeated
// or written with escapes, a text holding a backslash or a byte outside ASCII, members of no
// field that nest more than kMaxDepth levels deep, numbers near the document reader's limits.

#include "platform/JsonNumber.h"
#include "platform/JsonRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine::JsonRecord {

namespace Text {

using Json::ParsedNumber;

// The tokens of a JSON text, read one at a time from the front. Every reading step answers
// false on text it does not take, and the reader stops there.
class Scanner {
public:
    // Nesting the one-pass reader follows, records and skipped values alike. Far below
    // Json::Document::kMaxDepth, so anything it takes the document reader takes too.
    static constexpr std::size_t kMaxDepth = 64;

    explicit Scanner(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    // True (and consumed) when the next character past any space is `c`.
    [[gnu::always_inline]] bool take(char c) {
        skipSpace();
        if (_at != _end && *_at == c) {
            ++_at;
            return true;
        }
        return false;
    }

    // A member's key and the colon after it.
    bool key(std::string_view& out) { return take('"') && plainString(out) && take(':'); }
    // True (and consumed) when the next member's key is `name`; consumes nothing otherwise.
    [[gnu::always_inline]] bool keyIs(std::string_view name) {
        skipSpace();
        const char* const start = _at;
        if (static_cast<std::size_t>(_end - _at) < name.size() + 2 || *_at != '"' ||
            std::memcmp(_at + 1, name.data(), name.size()) != 0 || _at[name.size() + 1] != '"')
            return false;
        _at += name.size() + 2;
        if (take(':'))
            return true;
        _at = start;
        return false;
    }

    // Where the scanner stands, to come back to.
    const char* mark() const { return _at; }
    void backTo(const char* mark) { _at = mark; }

    [[gnu::always_inline]] bool boolean(bool& out) {
        skipSpace();
        if (word("true")) {
            out = true;
            return true;
        }
        if (word("false")) {
            out = false;
            return true;
        }
        return false;
    }

    // A number, converted as parseNumber converts it (which it calls for all but the plainest
    // texts); false for text that is no number or one too big for a double.
    [[gnu::always_inline]] bool number(ParsedNumber& out) {
        skipSpace();
        const char* const start = _at;
        const bool negative = _at != _end && *_at == '-';
        if (negative)
            ++_at;
        if (_at == _end || !isDigit(*_at))
            return false;
        std::uint64_t magnitude = 0;
        int digits = 0;
        if (*_at == '0') {
            ++_at;
            digits = 1;
        } else {
            for (; _at != _end && isDigit(*_at); ++_at, ++digits)
                if (digits < 19)
                    magnitude = magnitude * 10 + static_cast<std::uint64_t>(*_at - '0');
        }
        if (_at == _end || (*_at != '.' && *_at != 'e' && *_at != 'E')) {
            if (digits > 18) // may not fit 64 bits
                return digits <= kMostIntegerDigits && convert(start, out);
            out.kind = ParsedNumber::Int64;
            const auto value = static_cast<std::int64_t>(magnitude);
            out.int64 = negative ? -value : value;
            return true;
        }
        if (digits > kMostIntegerDigits)
            return false;
        int fractionDigits = 0;
        if (*_at == '.') {
            ++_at;
            if (_at == _end || !isDigit(*_at))
                return false;
            for (; _at != _end && isDigit(*_at); ++_at, ++fractionDigits)
                if (digits + fractionDigits < kExactDigits)
                    magnitude = magnitude * 10 + static_cast<std::uint64_t>(*_at - '0');
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            ++_at;
            const bool negativeExponent = _at != _end && *_at == '-';
            if (_at != _end && (*_at == '+' || *_at == '-'))
                ++_at;
            if (_at == _end || !isDigit(*_at))
                return false;
            int exponent = 0;
            for (; _at != _end && isDigit(*_at); ++_at)
                if (exponent <= kLargestExponent)
                    exponent = exponent * 10 + (*_at - '0');
            // The document reader refuses some of these even when the value is small ("0e400").
            if (!negativeExponent && exponent > kLargestExponent)
                return false;
            return convert(start, out);
        }
        if (digits + fractionDigits > kExactDigits)
            return convert(start, out);
        // Both operands are exact doubles, so the one rounding of the division gives the double
        // nearest the decimal value, as std::from_chars does.
        const double value = static_cast<double>(magnitude) / kPowersOfTen[fractionDigits];
        out.kind = ParsedNumber::Double;
        out.real = negative ? -value : value;
        return true;
    }

    // Any one value, checked and dropped; `depth` is its nesting should it be a container.
    bool skipValue(std::size_t depth);

    // True when nothing but space is left.
    bool finished() {
        skipSpace();
        return _at == _end;
    }

private:
    // Beyond these the document reader refuses a number as too big, however small its value
    // (an exponent past 308 on a zero, more than 308 digits before the point and a negative
    // exponent); the reader stays on the safe side of its limits.
    static constexpr int kLargestExponent = 308;
    static constexpr int kMostIntegerDigits = 300;
    // At most 15 digits make an integer below 2^53, which a double holds exactly.
    static constexpr int kExactDigits = 15;
    static constexpr double kPowersOfTen[kExactDigits + 1] = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    [[gnu::always_inline]] void skipSpace() {
        while (_at != _end && isSpace(*_at))
            ++_at;
    }

    [[gnu::always_inline]] bool word(std::string_view w) {
        if (static_cast<std::size_t>(_end - _at) < w.size() ||
            std::memcmp(_at, w.data(), w.size()) != 0)
            return false;
        _at += w.size();
        return true;
    }

    // The rest of a string whose opening quote is read, when it holds printable ASCII only.
    // Escapes and other bytes are left to the document reader, which checks what they decode
    // to.
    bool plainString(std::string_view& out) {
        const char* const start = _at;
        for (; _at != _end; ++_at) {
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                out = {start, static_cast<std::size_t>(_at - start)};
                ++_at;
                return true;
            }
            if (c < 0x20 || c >= 0x80 || c == '\\')
                return false;
        }
        return false;
    }

    // The number from `start` to here, converted in full.
    bool convert(const char* start, ParsedNumber& out) {
        out = Json::parseNumber({start, static_cast<std::size_t>(_at - start)});
        return out.kind != ParsedNumber::TooBig;
    }

    const char* _at;
    const char* _end;
};

} // namespace Text

// Reads one record's text; see the top of this file.
class TextReader {
    using ParsedNumber = Json::ParsedNumber;

public:
    explicit TextReader(std::string_view text) : _text(text), _scan(text) {}

    template <class Record>
    bool read(Record& record) {
        // The document reader counts offsets in 32 bits and refuses longer texts.
        if (_text.size() >= std::numeric_limits<std::uint32_t>::max())
            return false;
        return object(record, 1) && _scan.finished();
    }

private:
    // One member of an object, matched against the described fields.
    class Member {
    public:
        Member(TextReader& reader, std::string_view key, std::size_t depth, std::uint64_t& seen)
            : _reader(reader), _key(key), _depth(depth), _seen(seen) {}

        template <class T, class... Accepts>
        void operator()(std::string_view name, T& field, const Accepts&... accepts) {
            const std::size_t index = _index++;
            if (_found || name != _key)
                return;
            _found = true;
            // A repeated key is left to the document reader, which takes the first.
            const std::uint64_t bit = index < 64 ? std::uint64_t{1} << index : 0;
            _ok = bit != 0 && (_seen & bit) == 0 && _reader.value(field, accepts..., _depth);
            _seen |= bit;
        }

        bool found() const { return _found; }
        bool ok() const { return _ok; }

    private:
        TextReader& _reader;
        std::string_view _key;
        std::size_t _depth;
        std::uint64_t& _seen;
        std::size_t _index = 0;
        bool _found = false;
        bool _ok = false;
    };

    // The members in the order the fields are described, as the writer leaves them: each field
    // in turn is read while the next member has its key. Stops, before the member, at the first
    // that does not.
    class InOrder {
    public:
        InOrder(TextReader& reader, std::size_t depth, std::uint64_t& seen)
            : _reader(reader), _depth(depth), _seen(seen) {}

        template <class T, class... Accepts>
        [[gnu::always_inline]] void operator()(std::string_view name, T& field,
                                               const Accepts&... accepts) {
            const std::size_t index = _index++;
            if (_stopped)
                return;
            Text::Scanner& scan = _reader._scan;
            const char* const before = scan.mark();
            if (index >= 64 || (_read > 0 && !scan.take(',')) || !scan.keyIs(name)) {
                scan.backTo(before);
                _stopped = true;
                return;
            }
            _seen |= std::uint64_t{1} << index;
            ++_read;
            if (!_reader.value(field, accepts..., _depth))
                _stopped = _failed = true;
        }

        // Members read, and whether a value among them was not of its field's kind.
        std::size_t read() const { return _read; }
        bool failed() const { return _failed; }

    private:
        TextReader& _reader;
        std::size_t _depth;
        std::uint64_t& _seen;
        std::size_t _index = 0;
        std::size_t _read = 0;
        bool _stopped = false;
        bool _failed = false;
    };

    struct FieldCount {
        std::size_t count = 0;
        template <class... Field>
        void operator()(std::string_view, Field&...) {
            ++count;
        }
    };

    // A record's object, at `depth` (the top level is 1): every field once, in any order;
    // members of no field are checked and dropped, as the document reader ignores them.
    template <class Record>
    bool object(Record& record, std::size_t depth) {
        if (depth > Text::Scanner::kMaxDepth || !_scan.take('{'))
            return false;
        FieldCount fields;
        Describe(fields, record);
        if (fields.count > 64)
            return false;
        const std::uint64_t all =
            fields.count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << fields.count) - 1;
        std::uint64_t seen = 0;
        InOrder inOrder(*this, depth + 1, seen);
        Describe(inOrder, record);
        if (inOrder.failed())
            return false;
        if (_scan.take('}'))
            return seen == all;
        // Members out of order, or of no field: each is matched by its key.
        if (inOrder.read() > 0 && !_scan.take(','))
            return false;
        do {
            std::string_view key;
            if (!_scan.key(key))
                return false;
            Member member(*this, key, depth + 1, seen);
            Describe(member, record);
            if (member.found() ? !member.ok() : !_scan.skipValue(depth + 1))
                return false;
        } while (_scan.take(','));
        return _scan.take('}') && seen == all;
    }

    [[gnu::always_inline]] bool value(bool& field, std::size_t) { return _scan.boolean(field); }
    [[gnu::always_inline]] bool value(int& field, std::size_t) {
        ParsedNumber number;
        if (!_scan.number(number))
            return false;
        if (number.kind == ParsedNumber::Int64) { // the usual case, spelled out for speed
            if (number.int64 < std::numeric_limits<int>::min() ||
                number.int64 > std::numeric_limits<int>::max())
                return false;
            field = static_cast<int>(number.int64);
            return true;
        }
        const std::optional<int> whole = Json::intOf(number);
        if (!whole)
            return false;
        field = *whole;
        return true;
    }
    [[gnu::always_inline]] bool value(float& field, std::size_t) {
        ParsedNumber number;
        if (!_scan.number(number))
            return false;
        if (number.kind == ParsedNumber::Double) { // the usual case, spelled out for speed
            constexpr double kRoundsToInfinity = 0x1.ffffffp127; // as in Json::finiteFloatOf
            if (!(number.real < kRoundsToInfinity && number.real > -kRoundsToInfinity))
                return false;
            field = static_cast<float>(number.real);
            return true;
        }
        const std::optional<float> real = Json::floatOf(number);
        if (!real)
            return false;
        field = *real;
        return true;
    }
    template <class E>
    requires std::is_enum_v<E>
    bool value(E& field, std::size_t depth) {
        int number = 0;
        if (!value(number, depth))
            return false;
        field = static_cast<E>(number);
        return true;
    }
    template <class E, std::size_t N>
    bool value(E& field, const Choices<E, N>& choices, std::size_t depth) {
        int number = 0;
        if (!value(number, depth) || !choices.accepts(number))
            return false;
        field = static_cast<E>(number);
        return true;
    }
    template <class T>
    bool value(std::vector<T>& list, std::size_t depth) {
        if (depth > Text::Scanner::kMaxDepth || !_scan.take('['))
            return false;
        list.clear();
        if (_scan.take(']'))
            return true;
        do {
            if (!value(list.emplace_back(), depth + 1))
                return false;
        } while (_scan.take(','));
        return _scan.take(']');
    }
    template <class Record>
    requires std::is_class_v<Record>
    bool value(Record& record, std::size_t depth) { return object(record, depth); }

    std::string_view _text;
    Text::Scanner _scan;
};

// Reads `text` into `record`, which holds its defaults. True when the text is an ordinary one
// (see the top of this file) and `record` holds what it says; false otherwise, and `record`
// then holds part of it: read into a record to be dropped on false.
template <class Record>
bool ReadText(std::string_view text, Record& record) {
    return TextReader(text).read(record);
}

} // namespace Engine::JsonRecord

/*
 * Builds one JSON document in memory and guards the order of the calls that make it. A stack of
 * frames tracks the open containers, and a value or a closing call is checked against its top
 * before RapidJSON writes to the shared buffer. The first misplaced call marks the document as
 * failed, and later writes do nothing until the text is taken. Taking it hands out a finished
 * document, or an empty string, and readies the writer for the next one.
 */
#include "platform/Json.h"
#include "platform/JsonUtf8.h"
#include "platform/Log.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <vector>

namespace Engine::Json {
namespace {

// Where the writer stands inside one open container.
enum class Frame : std::uint8_t { ObjectAwaitingKey, ObjectAwaitingValue, Array };

} // namespace

struct Writer::Impl {
    rapidjson::StringBuffer buffer;
    // Holds a reference to `buffer`, so it must be declared after it.
    rapidjson::Writer<rapidjson::StringBuffer> out{buffer};
    std::vector<Frame> frames;
    bool rootStarted = false;
    bool failed = false;
    bool warnedNonFinite = false;
    bool warnedEncoding = false;

    // Failure sticks until reset(), and only the first cause is logged, since later ones would
    // mostly follow from it.
    void fail(std::string_view what) {
        if (failed)
            return;
        failed = true;
        Log::error("Json::Writer: " + std::string(what) + "; the document is dropped");
    }

    // Checks that a value may come here and records that it did. RapidJSON only asserts on
    // misplaced calls, so they are caught before they reach it.
    bool acceptValue() {
        if (failed)
            return false;
        if (frames.empty()) {
            if (rootStarted) {
                fail("a second value at the top level");
                return false;
            }
            rootStarted = true;
            return true;
        }
        Frame& top = frames.back();
        if (top == Frame::ObjectAwaitingKey) {
            fail("a value without a key inside an object");
            return false;
        }
        // The pair is closed as soon as its value starts, even if that value is a container. For
        // {"a":[1]} the object awaits a key again before the array's frame is pushed, so
        // endArray() only has to pop.
        if (top == Frame::ObjectAwaitingValue)
            top = Frame::ObjectAwaitingKey;
        return true;
    }

    bool acceptEnd(Frame expected, std::string_view what) {
        if (failed)
            return false;
        if (frames.empty() || frames.back() != expected) {
            fail(what);
            return false;
        }
        frames.pop_back();
        return true;
    }

    // Text as RapidJSON should see it: well-formed UTF-8 only, with a length it can count.
    template <class Emit>
    void emitText(std::string_view text, Emit emit) {
        // The limit also keeps the casts to SizeType in key() and value() from cutting the length
        // short.
        if (text.size() > std::numeric_limits<rapidjson::SizeType>::max() / 2) {
            fail("a text too long for one JSON string");
            return;
        }
        if (Utf8::isValid(text)) {
            emit(text);
            return;
        }
        if (!warnedEncoding) {
            warnedEncoding = true;
            Log::warning("Json::Writer: text that is not valid UTF-8 was written with "
                         "replacement characters");
        }
        // `fixed` lives only until emit returns, so emit must write the text out at once and not
        // keep the view.
        const std::string fixed = Utf8::repaired(text);
        emit(std::string_view(fixed));
    }

    // A short key of printable ASCII with nothing to escape (every key of a record) is copied
    // as it is, past RapidJSON's escaping, which costs more than the rest of a saved game's
    // writing. The empty raw value lets RapidJSON put the comma and count the key as its own.
    bool writePlainKey(std::string_view key) {
        constexpr std::size_t kShortKey = 64;
        if (key.size() > kShortKey)
            return false;
        // Bytes of 0x80 and up are refused whether char is signed (negative, below 0x20) or
        // unsigned (above 0x7E). Returning false writes nothing, so the caller can still take the
        // slower path.
        for (const char c : key)
            if (c < 0x20 || c > 0x7E || c == '"' || c == '\\')
                return false;
        // Must come before the Push, or the comma would land after the key.
        out.RawValue("", 0, rapidjson::kStringType);
        // Two extra bytes for the quotes: the key "id" takes 4, with the closing quote at index 3.
        char* at = buffer.Push(key.size() + 2);
        at[0] = '"';
        std::memcpy(at + 1, key.data(), key.size());
        at[key.size() + 1] = '"';
        return true;
    }

    // Call it only after acceptValue(), as it writes directly. The null fills the place of the
    // number, so the document stays well-formed.
    bool nonFinite() {
        if (!warnedNonFinite) {
            warnedNonFinite = true;
            Log::warning("Json::Writer: a number that is not finite was written as null");
        }
        return out.Null();
    }

    // Both RapidJSON's own nesting state and the frames are cleared; if either were left over, the
    // next document would start as if inside the old one.
    void reset() {
        buffer.Clear();
        out.Reset(buffer);
        frames.clear();
        rootStarted = false;
        failed = false;
        warnedNonFinite = false;
        warnedEncoding = false;
    }
};

Writer::Writer(std::size_t expectedBytes) : impl_(std::make_unique<Impl>()) {
    if (expectedBytes > 0)
        impl_->buffer.Reserve(expectedBytes);
}

Writer::~Writer() = default;
// Moving passes on the pointer, so the Impl keeps its address and `out` still refers to the right
// buffer. A moved-from Writer has no Impl and may only be assigned to or destroyed.
Writer::Writer(Writer&&) noexcept = default;
Writer& Writer::operator=(Writer&&) noexcept = default;

void Writer::beginObject() {
    if (impl_->acceptValue()) {
        // Pushed after acceptValue(), which has to see the parent's frame and not the new one.
        impl_->frames.push_back(Frame::ObjectAwaitingKey);
        impl_->out.StartObject();
    }
}

void Writer::endObject() {
    // Caught ahead of acceptEnd(), which would report this as a missing object.
    if (!impl_->frames.empty() && impl_->frames.back() == Frame::ObjectAwaitingValue) {
        impl_->fail("an object closed after a key without its value");
        return;
    }
    if (impl_->acceptEnd(Frame::ObjectAwaitingKey, "endObject() without an open object"))
        impl_->out.EndObject();
}

void Writer::beginArray() {
    if (impl_->acceptValue()) {
        impl_->frames.push_back(Frame::Array);
        impl_->out.StartArray();
    }
}

void Writer::endArray() {
    if (impl_->acceptEnd(Frame::Array, "endArray() without an open array"))
        impl_->out.EndArray();
}

void Writer::key(std::string_view k) {
    if (impl_->failed)
        return;
    if (impl_->frames.empty() || impl_->frames.back() != Frame::ObjectAwaitingKey) {
        impl_->fail("a key outside an object, or two keys in a row");
        return;
    }
    // From here only a value is accepted. Key names are not compared, so a repeated one is written
    // twice.
    impl_->frames.back() = Frame::ObjectAwaitingValue;
    if (impl_->writePlainKey(k))
        return;
    impl_->emitText(k, [this](std::string_view text) {
        impl_->out.Key(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    });
}

void Writer::value(int v) {
    if (impl_->acceptValue())
        impl_->out.Int(v);
}

void Writer::value(unsigned v) {
    if (impl_->acceptValue())
        impl_->out.Uint(v);
}

void Writer::value(std::int64_t v) {
    if (impl_->acceptValue())
        impl_->out.Int64(v);
}

void Writer::value(std::uint64_t v) {
    if (impl_->acceptValue())
        impl_->out.Uint64(v);
}

void Writer::value(double v) {
    if (!impl_->acceptValue())
        return;
    if (!std::isfinite(v))
        impl_->nonFinite();
    else
        impl_->out.Double(v);
}

void Writer::value(float v) {
    if (!impl_->acceptValue())
        return;
    if (!std::isfinite(v)) {
        impl_->nonFinite();
        return;
    }
    // Printing the float itself (not the double it widens to) keeps 0.1f as "0.1" instead
    // of "0.10000000149011612".
    char digits[32];
    // Two bytes are held back for the ".0" below. The shortest form of a float fits easily in the
    // other 30, so the error code needs no check.
    const std::to_chars_result printed = std::to_chars(digits, digits + sizeof digits - 2, v);
    char* end = printed.ptr;
    // A whole number gets a fraction so that it still reads as a real: 3.0f prints as "3" and
    // becomes "3.0", while "1e+10" stays as it is.
    if (std::string_view(digits, static_cast<std::size_t>(end - digits)).find_first_of(".e") ==
        std::string_view::npos) {
        *end++ = '.';
        *end++ = '0';
    }
    impl_->out.RawValue(digits, static_cast<std::size_t>(end - digits), rapidjson::kNumberType);
}

void Writer::value(bool v) {
    if (impl_->acceptValue())
        impl_->out.Bool(v);
}

void Writer::value(std::string_view v) {
    if (!impl_->acceptValue())
        return;
    impl_->emitText(v, [this](std::string_view text) {
        impl_->out.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    });
}

// Without this overload a string literal would pick value(bool), because pointer to bool is a
// built-in conversion and string_view is not. Both branches do their own acceptValue(), so calling
// it here would count the value twice.
void Writer::value(const char* v) {
    if (v == nullptr)
        null();
    else
        value(std::string_view(v));
}

void Writer::null() {
    if (impl_->acceptValue())
        impl_->out.Null();
}

// Also true for a document that is unfinished or not yet begun; complete() tells those apart.
bool Writer::ok() const {
    return !impl_->failed;
}

bool Writer::complete() const {
    return !impl_->failed && impl_->rootStarted && impl_->frames.empty();
}

// A view into the live buffer, valid until the next write or take(). It may show a partial
// document, so check complete() first.
std::string_view Writer::text() const {
    return {impl_->buffer.GetString(), impl_->buffer.GetSize()};
}

std::string Writer::take() {
    std::string result;
    // The text is copied out before reset() clears the buffer. A failed document was already
    // logged by fail(), so only an unfinished one is reported here.
    if (complete())
        result.assign(impl_->buffer.GetString(), impl_->buffer.GetSize());
    else if (!impl_->failed)
        Log::error("Json::Writer: the document was taken before it was finished; it is dropped");
    impl_->reset();
    return result;
}

} // namespace Engine::Json

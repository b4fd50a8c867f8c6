#include "platform/Json.h"
#include "platform/JsonNumber.h"
#include "platform/JsonUtf8.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <string>

// Documents are RapidJSON DOMs. Their values live in the document's memory pool and never move
// once parsed, so a Value is a plain pointer to one, and iterators are pointers into the
// contiguous member and element arrays.
//
// Never compare a rapidjson::Value with a scalar (`v == 3`): with this RapidJSON under C++20
// that comparison recurses without end. Read the value (`v.GetInt()`) and compare that.

namespace Engine::Json {
namespace {

using Node = rapidjson::Value;
using NodeMember = Node::Member;

const Node* node(const void* p) {
    return static_cast<const Node*>(p);
}

// The integral value of a number, integer or floating, that fits in 64 bits.
std::optional<std::int64_t> integral(const Node& n) {
    if (n.IsInt64())
        return n.GetInt64();
    if (n.IsDouble())
        return wholeOf(n.GetDouble());
    return std::nullopt; // not a number, or an unsigned integer past the int64 range
}

std::optional<int> integralInt(const Node& n) {
    if (n.IsInt())
        return n.GetInt();
    const std::optional<std::int64_t> wide = integral(n);
    if (wide && *wide >= std::numeric_limits<int>::min() &&
        *wide <= std::numeric_limits<int>::max())
        return static_cast<int>(*wide);
    return std::nullopt;
}

} // namespace

// ---- Value -------------------------------------------------------------------------------

bool Value::isNull() const {
    return node_ == nullptr || node(node_)->IsNull();
}
bool Value::isBool() const {
    return node_ != nullptr && node(node_)->IsBool();
}
bool Value::isNumber() const {
    return node_ != nullptr && node(node_)->IsNumber();
}
bool Value::isInt() const {
    return node_ != nullptr && integralInt(*node(node_)).has_value();
}
bool Value::isString() const {
    return node_ != nullptr && node(node_)->IsString();
}
bool Value::isObject() const {
    return node_ != nullptr && node(node_)->IsObject();
}
bool Value::isArray() const {
    return node_ != nullptr && node(node_)->IsArray();
}

bool Value::asBool(bool fallback) const {
    return isBool() ? node(node_)->GetBool() : fallback;
}

int Value::asInt(int fallback) const {
    return node_ != nullptr ? integralInt(*node(node_)).value_or(fallback) : fallback;
}

std::int64_t Value::asInt64(std::int64_t fallback) const {
    return node_ != nullptr ? integral(*node(node_)).value_or(fallback) : fallback;
}

double Value::asDouble(double fallback) const {
    return isNumber() ? node(node_)->GetDouble() : fallback;
}

float Value::asFloat(float fallback) const {
    if (!isNumber())
        return fallback;
    return finiteFloatOf(node(node_)->GetDouble()).value_or(fallback);
}

std::string_view Value::asString(std::string_view fallback) const {
    if (!isString())
        return fallback;
    return {node(node_)->GetString(), node(node_)->GetStringLength()};
}

bool Value::has(std::string_view key) const {
    return (*this)[key].node_ != nullptr;
}

Value Value::operator[](std::string_view key) const {
    if (!isObject())
        return Value();
    for (const NodeMember& member : node(node_)->GetObject()) {
        if (member.name.GetStringLength() == key.size() &&
            std::char_traits<char>::compare(member.name.GetString(), key.data(), key.size()) == 0)
            return Value(&member.value);
    }
    return Value();
}

std::size_t Value::size() const {
    if (isArray())
        return node(node_)->Size();
    if (isObject())
        return node(node_)->MemberCount();
    return 0;
}

Value Value::operator[](std::size_t index) const {
    if (!isArray() || index >= node(node_)->Size())
        return Value();
    return Value(&(*node(node_))[static_cast<rapidjson::SizeType>(index)]);
}

Value Value::operator[](int index) const {
    if (index < 0)
        return Value();
    return (*this)[static_cast<std::size_t>(index)];
}

Value::Range<Value::MemberIterator> Value::members() const {
    if (!isObject() || node(node_)->MemberCount() == 0)
        return {MemberIterator(), MemberIterator()};
    const NodeMember* first = &*node(node_)->MemberBegin();
    return {MemberIterator(first), MemberIterator(first + node(node_)->MemberCount())};
}

Value::Range<Value::ElementIterator> Value::elements() const {
    if (!isArray())
        return {ElementIterator(), ElementIterator()};
    const auto array = node(node_)->GetArray();
    return {ElementIterator(array.Begin()), ElementIterator(array.End())};
}

// ---- Iterators ---------------------------------------------------------------------------

Value::Member Value::MemberIterator::operator*() const {
    const auto* member = static_cast<const NodeMember*>(member_);
    return {{member->name.GetString(), member->name.GetStringLength()}, Value(&member->value)};
}

Value::MemberIterator& Value::MemberIterator::operator++() {
    member_ = static_cast<const NodeMember*>(member_) + 1;
    return *this;
}

Value::ElementIterator& Value::ElementIterator::operator++() {
    element_ = node(element_) + 1;
    return *this;
}

// ---- Document ----------------------------------------------------------------------------

namespace {

std::string describe(rapidjson::ParseErrorCode code) {
    std::string message = rapidjson::GetParseError_En(code);
    if (!message.empty() && message.back() == '.')
        message.pop_back();
    return message;
}

// Hands the parser's events on to the document being built, refusing what the reader lets
// through but a document must not hold: nesting past the limit (code walking the result
// recursively could run out of stack), a number no double holds, a string that is no UTF-8.
class CheckedBuilder {
public:
    CheckedBuilder(rapidjson::Document& document, std::size_t maxDepth)
        : document_(document), maxDepth_(maxDepth) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned i) { return document_.Uint(i); }
    bool Int64(std::int64_t i) { return document_.Int64(i); }
    bool Uint64(std::uint64_t i) { return document_.Uint64(i); }
    bool Double(double d) { return document_.Double(d); }
    // Every number arrives as its text (see kParseFlags) and is converted here.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        switch (const ParsedNumber number = parseNumber({text, length}); number.kind) {
        case ParsedNumber::Int64:
            return document_.Int64(number.int64);
        case ParsedNumber::Uint64:
            return document_.Uint64(number.uint64);
        case ParsedNumber::Double:
            return document_.Double(number.real);
        case ParsedNumber::TooBig:
            break;
        }
        return refuse(describe(rapidjson::kParseErrorNumberTooBig));
    }
    // This RapidJSON checks the bytes of a string but not what an escape decodes to: "\udca1",
    // a lone low surrogate, would become bytes that are no UTF-8 at all.
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return wellFormed(text, length) && document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return wellFormed(text, length) && document_.Key(text, length, copy);
    }
    bool StartObject() { return deeper() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return deeper() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

    // Why the builder stopped the reader; empty when it did not.
    const std::string& refusal() const { return refusal_; }

private:
    bool refuse(std::string why) {
        refusal_ = std::move(why);
        return false;
    }
    bool deeper() {
        if (++depth_ <= maxDepth_)
            return true;
        return refuse("Nesting deeper than " + std::to_string(maxDepth_) + " levels");
    }

    // The reader has checked the bytes it copied, which leaves the surrogates an escape can
    // decode to, all of them 0xED followed by 0xA0 or more; only a string with one is checked.
    bool wellFormed(const char* text, rapidjson::SizeType length) {
        if (std::memchr(text, 0xED, length) == nullptr || Utf8::isValid({text, length}))
            return true;
        return refuse(describe(rapidjson::kParseErrorStringUnicodeSurrogateInvalid));
    }

    rapidjson::Document& document_;
    std::size_t maxDepth_;
    std::size_t depth_ = 0;
    std::string refusal_;
};

// Iterative parsing keeps the stack flat however deep the text nests; strings must be valid
// UTF-8. Numbers are handed over as text and converted by std::from_chars: this RapidJSON's own
// string-to-double conversion misreads some texts ("0e98" as 4e295) and crashes on others
// (tiny values such as 1.2e-330), so it must never see a number.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseValidateEncodingFlag;

} // namespace

struct Document::Impl {
    rapidjson::Document document;
};

Document::Document() : error_("Nothing was parsed") {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Document Document::parse(std::string_view text) {
    Document result;
    if (text.size() >= std::numeric_limits<rapidjson::SizeType>::max()) {
        result.error_ = "The document is too large";
        return result;
    }
    auto impl = std::make_unique<Impl>();
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::ParseResult parsed;
    std::string refusal;
    auto build = [&](rapidjson::Document& document) {
        CheckedBuilder builder(document, kMaxDepth);
        rapidjson::Reader reader;
        parsed = reader.Parse<kParseFlags>(stream, builder);
        refusal = builder.refusal();
        return !parsed.IsError();
    };
    impl->document.Populate(build);

    if (parsed.IsError()) {
        const std::string what =
            parsed.Code() == rapidjson::kParseErrorTermination && !refusal.empty()
                ? refusal
                : describe(parsed.Code());
        result.error_ = what + " at offset " + std::to_string(parsed.Offset());
        return result;
    }
    // The reader takes a zero byte for the end of the text; anything after one is not JSON.
    if (stream.Tell() < text.size()) {
        result.error_ = describe(rapidjson::kParseErrorDocumentRootNotSingular) + " at offset " +
                        std::to_string(stream.Tell());
        return result;
    }
    result.impl_ = std::move(impl);
    result.error_.clear();
    return result;
}

bool Document::ok() const {
    return impl_ != nullptr;
}

const std::string& Document::error() const {
    return error_;
}

Value Document::root() const {
    if (impl_ == nullptr)
        return Value();
    // Through the base class, so that the pointer read back as a Node is one.
    const Node* rootNode = &impl_->document;
    return Value(rootNode);
}

} // namespace Engine::Json

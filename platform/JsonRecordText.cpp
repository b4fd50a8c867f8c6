/*
 * Checks and drops one JSON value that no described field takes, recursing through containers, so
 * malformed text inside it still makes the one-pass read fail.
 */
#include "platform/JsonRecordText.h"

namespace Engine::JsonRecord::Text {

bool Scanner::skipValue(std::size_t depth) {
    skipSpace();
    if (_at == _end)
        return false;
    switch (*_at) {
    case '{':
        // `depth` is this container's own level: 64 passes, 65 is refused, which also bounds the
        // recursion.
        if (depth > kMaxDepth)
            return false;
        ++_at;
        // Empty objects end here because the loop needs a member after each comma, so a trailing
        // comma is refused.
        if (take('}'))
            return true;
        do {
            std::string_view key;
            if (!this->key(key) || !skipValue(depth + 1))
                return false;
        } while (take(','));
        return take('}');
    case '[':
        if (depth > kMaxDepth)
            return false;
        ++_at;
        if (take(']'))
            return true;
        do {
            if (!skipValue(depth + 1))
                return false;
        } while (take(','));
        return take(']');
    case '"': {
        ++_at;
        std::string_view text;
        return plainString(text);
    }
    case 't':
        return word("true");
    case 'f':
        return word("false");
    case 'n':
        return word("null");
    default: {
        // The value is dropped, but a number too big for a double still fails.
        ParsedNumber number;
        return this->number(number);
    }
    }
}

} // namespace Engine::JsonRecord::Text

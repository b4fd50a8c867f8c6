/*
 * Turns strings into textures, hands the same texture back while it stays in use, and measures
 * strings without drawing them. On a miss, render gets a font, rasterises the text, stores the
 * result and trims the cache to its byte budget; measure uses the same fonts but works out the
 * line breaks itself. Entries are aged by a counter that endFrame advances, so endFrame belongs
 * after each frame's drawing: without it no entry would count as old. Fonts are aged separately,
 * by a count of requests.
 */
#include "app/window/TextCache.h"

#include "platform/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <functional>
#include <system_error>

namespace Cardora::App {
namespace {

constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
constexpr std::string_view kDefaultFont = "DejaVuSans";

std::size_t combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Four bytes a pixel, so 100x20 counts as 8000, and a failed rendering as 0. The same figure is
// added on insertion and taken off on removal, so `rendered` must not change while its entry is
// stored.
std::size_t bytesOf(const TextCache::Rendered& rendered) {
    return rendered.texture ? static_cast<std::size_t>(rendered.width) *
                                  static_cast<std::size_t>(rendered.height) * 4
                            : 0;
}

int ttfAlign(LineAlign align) {
    switch (align) {
    case LineAlign::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case LineAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case LineAlign::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// The longest start of `word` (whole UTF-8 characters, at least one) that fits in `width`.
template <class WidthOf>
std::size_t fittingPrefix(std::string_view word, int width, const WidthOf& widthOf) {
    // Each round adds one character, skipping UTF-8 continuation bytes, whose top bits are 10. The
    // first character is accepted unmeasured, since a result of 0 would leave the caller's loop
    // stuck. With characters 10 wide and a width of 25, the prefixes measure 20, then 30, so two
    // characters fit.
    std::size_t fits = 0;
    std::size_t at = 0;
    while (at < word.size()) {
        std::size_t next = at + 1;
        while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80)
            ++next;
        if (fits > 0 && widthOf(word.substr(0, next)) > width)
            break;
        fits = next;
        at = next;
    }
    return fits;
}

} // namespace

std::size_t TextCache::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h = combine(h, std::hash<std::string_view>{}(k.font));
    // Multiplying by four leaves low bits for the weight: size 20 gives 80 regular and 81 bold.
    h = combine(h, static_cast<std::size_t>(k.pixelSize) * 4 + (k.bold ? 1 : 0));
    h = combine(h, static_cast<std::size_t>(k.wrapWidth) * 4 + static_cast<std::size_t>(k.align));
    return h;
}

// A stored key and a view of the same fields must hash alike, or lookups by view would miss their
// entries.
std::size_t TextCache::Hash::operator()(const Key& k) const {
    return (*this)(Equal::view(k));
}

TextCache::TextCache(RenderDevice& device, std::filesystem::path assets)
    : _renderer(device.renderer()), _lifetime(device.lifetime()), _assets(std::move(assets)) {}

TextCache::~TextCache() {
    _entries.clear();
    for (auto& [key, open] : _fonts)
        if (open.font)
            TTF_CloseFont(open.font);
}

std::filesystem::path TextCache::findFontFile(std::string_view name, bool bold) const {
    const std::string file = std::string(name) + (bold ? "-Bold.ttf" : ".ttf");
    std::error_code error;
    for (const std::filesystem::path& folder :
         {_assets / "Fonts", std::filesystem::path(kSystemFonts)})
        if (std::filesystem::is_regular_file(folder / file, error))
            return folder / file;
    return {};
}

// The cache keeps ownership: a later call for another font may close this one to make room, so
// finish with the pointer before asking again.
TTF_Font* TextCache::font(std::string_view name, bool bold, int pixelSize) {
    ++_fontUses;
    if (auto it = _fonts.find(std::make_tuple(name, bold, pixelSize)); it != _fonts.end()) {
        it->second.lastUsed = _fontUses;
        return it->second.font;
    }
    std::filesystem::path file = findFontFile(name, bold);
    // For a bold "Title" the order is Title-Bold.ttf, DejaVuSans-Bold.ttf, DejaVuSans.ttf, each
    // looked for in the assets before the system folder.
    if (file.empty() && name != kDefaultFont)
        file = findFontFile(kDefaultFont, bold);
    if (file.empty() && bold)
        file = findFontFile(kDefaultFont, false);
    TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (opened)
        ++_fontsOpened;
    if (!opened && !_warnedNoFont) {
        _warnedNoFont = true;
        Engine::Log::error("No font for '" + std::string(name) + "': texts are not drawn");
    }
    if (_fonts.size() >= kMostFonts) {
        // Shrinking to fit tries many sizes once; the sizes drawn with stay in use.
        auto oldest =
            std::min_element(_fonts.begin(), _fonts.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            });
        if (oldest->second.font)
            TTF_CloseFont(oldest->second.font);
        _fonts.erase(oldest);
    }
    // Failures are remembered too, so a missing font is looked for once per size.
    _fonts.emplace(std::make_tuple(std::string(name), bold, pixelSize),
                   OpenFont{opened, _fontUses});
    return opened;
}

const TextCache::Rendered* TextCache::render(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0 || _lifetime.expired())
        return nullptr;
    const KeyView key{text, style.font, style.bold, style.pixelSize, style.wrapWidth, style.align};
    // An entry without a texture is a remembered failure: it answers null without another try
    // until it leaves the cache.
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastUsed = _frame;
        return it->second.rendered.texture ? &it->second.rendered : nullptr;
    }
    Entry entry;
    entry.lastUsed = _frame;
    if (TTF_Font* f = font(style.font, style.bold, style.pixelSize)) {
        TTF_SetFontWrappedAlign(f, ttfAlign(style.align));
        const std::string copy(text); // SDL_ttf wants a terminated string
        // The text is white and the key holds no colour, so one entry can serve different tints.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(f, copy.c_str(), SDL_Color{255, 255, 255, 255},
                                           static_cast<Uint32>(std::max(0, style.wrapWidth)));
        if (surface) {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                entry.rendered = {texture, surface->w, surface->h};
                entry.owner = std::make_unique<OwnedTexture>(texture, _lifetime);
            }
            SDL_FreeSurface(surface);
        }
    }
    _textureBytes += bytesOf(entry.rendered);
    auto [it, inserted] =
        _entries.emplace(Key{std::string(text), std::string(style.font), style.bold,
                             style.pixelSize, style.wrapWidth, style.align},
                         std::move(entry));
    // The pointer leads into the stored entry, which may be removed once a later frame begins, so
    // it should not be kept past the current one.
    const Rendered* rendered = it->second.rendered.texture ? &it->second.rendered : nullptr;
    // The new entry was drawn this frame, so it stays.
    keepWithinBudget();
    return rendered;
}

TextCache::Extent TextCache::measure(std::string_view text, const TextStyle& style) {
    TTF_Font* f = style.pixelSize > 0 ? font(style.font, style.bold, style.pixelSize) : nullptr;
    if (!f)
        return {};
    auto widthOf = [f](std::string_view piece) {
        const std::string copy(piece);
        int w = 0, h = 0;
        return TTF_SizeUTF8(f, copy.c_str(), &w, &h) == 0 ? w : 0;
    };
    const int spaceWidth = widthOf(" ");
    int widest = 0, lines = 0;
    std::size_t from = 0;
    // The `<=` gives empty text one line, and text ending in a newline a last empty line: "a\n"
    // counts as two.
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view paragraph = text.substr(from, end - from);
        ++lines;
        int line = 0;
        bool empty = true;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            std::size_t stop = paragraph.find(' ', at);
            if (stop == std::string_view::npos)
                stop = paragraph.size();
            if (stop > at) {
                std::string_view word = paragraph.substr(at, stop - at);
                int width = widthOf(word);
                // With a wrap width of 100, a space of 10 and words of 40, 50 and 30, the second
                // word brings the line to exactly 100 and stays. The third would make 140, so the
                // line closes at 100 and the word starts the next one.
                if (!empty && style.wrapWidth > 0 && line + spaceWidth + width > style.wrapWidth) {
                    widest = std::max(widest, line);
                    ++lines;
                    line = 0;
                    empty = true;
                }
                // As SDL_ttf does, a word wider than the line is broken where it runs over.
                while (empty && style.wrapWidth > 0 && width > style.wrapWidth && word.size() > 1) {
                    std::size_t cut = fittingPrefix(word, style.wrapWidth, widthOf);
                    widest = std::max(widest, widthOf(word.substr(0, cut)));
                    ++lines;
                    word.remove_prefix(cut);
                    width = widthOf(word);
                }
                line += (empty ? 0 : spaceWidth) + width;
                empty = false;
            }
            at = stop + 1;
        }
        widest = std::max(widest, line);
        from = end + 1;
    }
    return {widest, lines * TTF_FontLineSkip(f)};
}

void TextCache::endFrame() {
    ++_frame;
    // The sweep walks the whole cache, so it runs only on every 60th frame, and a stale entry may
    // wait that long to go.
    if (_frame % 60 != 0)
        return;
    std::erase_if(_entries, [&](const auto& item) {
        const bool stale = _frame - item.second.lastUsed > kKeepFrames;
        if (stale)
            _textureBytes -= bytesOf(item.second.rendered);
        return stale;
    });
}

void TextCache::keepWithinBudget() {
    if (_textureBytes <= kMostTextureBytes)
        return;
    // Entries used this frame are left out because render has handed out pointers to them. The
    // total can therefore stay above the budget when a single frame needs more than it allows.
    std::vector<std::pair<std::uint64_t, const Key*>> byAge;
    for (const auto& [key, entry] : _entries)
        if (entry.lastUsed < _frame)
            byAge.emplace_back(entry.lastUsed, &key);
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Oldest go first, and only as many as needed: with a budget of 100 and 130 held, dropping
    // entries of 20 and 15 gives 95 and ends the loop.
    for (const auto& [age, key] : byAge) {
        if (_textureBytes <= kMostTextureBytes)
            break;
        auto it = _entries.find(*key);
        _textureBytes -= bytesOf(it->second.rendered);
        _entries.erase(it);
    }
}

} // namespace Cardora::App

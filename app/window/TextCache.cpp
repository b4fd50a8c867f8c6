#include "app/window/TextCache.h"

#include "platform/Log.h"

#include <SDL_ttf.h>
#include <functional>
#include <system_error>

namespace Cardora::App {
namespace {

constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
constexpr std::string_view kDefaultFont = "DejaVuSans";

std::size_t combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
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

} // namespace

std::size_t TextCache::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h = combine(h, std::hash<std::string_view>{}(k.font));
    h = combine(h, static_cast<std::size_t>(k.pixelSize) * 4 + (k.bold ? 1 : 0));
    h = combine(h, static_cast<std::size_t>(k.wrapWidth) * 4 + static_cast<std::size_t>(k.align));
    return h;
}

std::size_t TextCache::Hash::operator()(const Key& k) const {
    return (*this)(Equal::view(k));
}

TextCache::TextCache(RenderDevice& device, std::filesystem::path assets)
    : _renderer(device.renderer()), _lifetime(device.lifetime()), _assets(std::move(assets)) {}

TextCache::~TextCache() {
    _entries.clear();
    for (auto& [key, font] : _fonts)
        if (font)
            TTF_CloseFont(font);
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

TTF_Font* TextCache::font(std::string_view name, bool bold, int pixelSize) {
    if (auto it = _fonts.find(std::make_tuple(name, bold, pixelSize)); it != _fonts.end())
        return it->second;
    std::filesystem::path file = findFontFile(name, bold);
    if (file.empty() && name != kDefaultFont)
        file = findFontFile(kDefaultFont, bold);
    if (file.empty() && bold)
        file = findFontFile(kDefaultFont, false);
    TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!opened && !_warnedNoFont) {
        _warnedNoFont = true;
        Engine::Log::error("No font for '" + std::string(name) + "': texts are not drawn");
    }
    // Failures are remembered too, so a missing font is looked for once per size.
    _fonts.emplace(std::make_tuple(std::string(name), bold, pixelSize), opened);
    return opened;
}

const TextCache::Rendered* TextCache::render(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0 || _lifetime.expired())
        return nullptr;
    const KeyView key{text, style.font, style.bold, style.pixelSize, style.wrapWidth, style.align};
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastUsed = _frame;
        return it->second.rendered.texture ? &it->second.rendered : nullptr;
    }
    Entry entry;
    entry.lastUsed = _frame;
    if (TTF_Font* f = font(style.font, style.bold, style.pixelSize)) {
        TTF_SetFontWrappedAlign(f, ttfAlign(style.align));
        const std::string copy(text); // SDL_ttf wants a terminated string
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
    auto [it, inserted] =
        _entries.emplace(Key{std::string(text), std::string(style.font), style.bold,
                             style.pixelSize, style.wrapWidth, style.align},
                         std::move(entry));
    return it->second.rendered.texture ? &it->second.rendered : nullptr;
}

void TextCache::endFrame() {
    ++_frame;
    if (_frame % 60 != 0)
        return;
    std::erase_if(_entries,
                  [&](const auto& item) { return _frame - item.second.lastUsed > kKeepFrames; });
}

} // namespace Cardora::App

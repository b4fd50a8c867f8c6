#pragma once

// Text labels rendered with SDL_ttf into textures, kept while they are drawn. Text is
// rendered in white and tinted when drawn, so a label that changes colour (a highlighted
// score, a fading window) reuses its texture. Entries not drawn for a few seconds are
// dropped, so a ticking clock does not pile up textures, and past kMostTextureBytes the
// least recently drawn go first. Each face is opened once per pixel size and kept for the
// texts that follow; past kMostFonts the least recently used size is closed.
//
// Fonts are looked up as "<assets>/Fonts/<name>.ttf" (bold: "<name>-Bold.ttf"), then in the
// system's DejaVu folder; an unknown name falls back to DejaVuSans.

#include "app/window/RenderDevice.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace Cardora::App {

enum class LineAlign { Left, Center, Right };

struct TextStyle {
    std::string_view font;
    bool bold = false;
    int pixelSize = 36;
    int wrapWidth = 0; // pixels; 0 breaks lines only at newlines
    LineAlign align = LineAlign::Center;
};

class TextCache {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextCache(RenderDevice& device, std::filesystem::path assets);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The white texture of this text; null when it cannot be rendered (no font, empty text).
    const Rendered* render(std::string_view text, const TextStyle& style);
    // The pixel size of a text wrapped at style.wrapWidth the way render() wraps it: between
    // words, a word longer than the line broken where it runs over, and at every newline.
    // Nothing is rendered; {0, 0} without a font.
    struct Extent {
        int width = 0;
        int height = 0;
    };
    Extent measure(std::string_view text, const TextStyle& style);
    // Counts a frame and drops textures that have not been drawn for a while.
    void endFrame();
    std::size_t size() const { return _entries.size(); }
    // The pixels' bytes of the textures kept now.
    std::size_t textureBytes() const { return _textureBytes; }
    // How many faces at a size are open now, and how many times one was opened in all.
    std::size_t fontsOpen() const { return _fonts.size(); }
    std::size_t fontsOpened() const { return _fontsOpened; }

    static constexpr std::uint64_t kKeepFrames = 180;
    static constexpr std::size_t kMostTextureBytes = 8u << 20;
    static constexpr std::size_t kMostFonts = 24;

private:
    struct Key {
        std::string text;
        std::string font;
        bool bold;
        int pixelSize;
        int wrapWidth;
        LineAlign align;
    };
    struct KeyView {
        std::string_view text;
        std::string_view font;
        bool bold;
        int pixelSize;
        int wrapWidth;
        LineAlign align;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const;
    };
    struct Equal {
        using is_transparent = void;
        static KeyView view(const Key& k) {
            return {k.text, k.font, k.bold, k.pixelSize, k.wrapWidth, k.align};
        }
        static KeyView view(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = view(a), y = view(b);
            return x.text == y.text && x.font == y.font && x.bold == y.bold &&
                   x.pixelSize == y.pixelSize && x.wrapWidth == y.wrapWidth && x.align == y.align;
        }
    };
    struct Entry {
        Rendered rendered;
        std::unique_ptr<OwnedTexture> owner;
        std::uint64_t lastUsed = 0;
    };

    struct OpenFont {
        TTF_Font* font = nullptr; // null: no file for it, remembered so it is looked for once
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* font(std::string_view name, bool bold, int pixelSize);
    std::filesystem::path findFontFile(std::string_view name, bool bold) const;
    // Drops the least recently drawn textures, never one drawn this frame, until the kept
    // ones fit kMostTextureBytes.
    void keepWithinBudget();

    SDL_Renderer* _renderer;
    std::weak_ptr<void> _lifetime;
    std::filesystem::path _assets;
    std::unordered_map<Key, Entry, Hash, Equal> _entries;
    std::map<std::tuple<std::string, bool, int>, OpenFont, std::less<>> _fonts;
    std::uint64_t _fontUses = 0;
    std::size_t _fontsOpened = 0;
    std::size_t _textureBytes = 0;
    std::uint64_t _frame = 0;
    bool _warnedNoFont = false;
};

} // namespace Cardora::App

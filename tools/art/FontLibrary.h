#pragma once

// The DejaVu typefaces every picture writes its letters with, read straight from their font
// files (not through the system's font matching) so the same files give the same pixels on
// every machine.

#include <array>
#include <cairo.h>
#include <filesystem>
#include <memory>
#include <string>

namespace Cardora::Tools {

enum class Typeface { Sans, SansBold, Serif, SerifBold };

class FontLibrary {
public:
    // Opens DejaVuSans.ttf, DejaVuSans-Bold.ttf, DejaVuSerif.ttf and DejaVuSerif-Bold.ttf from
    // `folder`. Returns null and sets `error` when one is missing or unreadable.
    static std::unique_ptr<FontLibrary> open(const std::filesystem::path& folder,
                                             std::string& error);

    // Destroy the library only after every cairo object that drew with its faces is gone: it
    // empties cairo's font caches before closing the font files.
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Selects the face on `cr` at `size` pixels, unhinted and antialiased.
    void use(cairo_t* cr, Typeface face, double size) const;

private:
    FontLibrary() = default;

    void* _freetype = nullptr; // FT_Library, kept opaque so users need no FreeType headers
    std::array<cairo_font_face_t*, 4> _faces{};
};

} // namespace Cardora::Tools

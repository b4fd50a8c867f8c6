/*
 * Loads four font files through FreeType, wraps each as a cairo font face and selects one of them
 * on a context when text is to be drawn. Opening is all or nothing: on failure the half-filled
 * library is destroyed on return, and its destructor copes with empty slots. A FreeType face
 * belongs to its cairo wrapper once the close callback is attached, so teardown runs from wrappers
 * to cairo's caches to FreeType itself.
 */
#include "tools/art/FontLibrary.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace Cardora::Tools {

namespace {

// The order must match Typeface, because use() takes the enumerator as an index: Serif is 2 and
// picks DejaVuSerif.ttf.
constexpr std::array<const char*, 4> kFontFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                   "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"};

// Only the address of this key counts; cairo compares it to tell one piece of user data from
// another.
const cairo_user_data_key_t kFaceKey{};

void closeFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

} // namespace

std::unique_ptr<FontLibrary> FontLibrary::open(const std::filesystem::path& folder,
                                               std::string& error) {
    std::unique_ptr<FontLibrary> library(new FontLibrary());
    FT_Library freetype = nullptr;
    if (FT_Init_FreeType(&freetype) != 0) {
        error = "cannot start FreeType";
        return nullptr;
    }
    library->_freetype = freetype;
    for (std::size_t i = 0; i < kFontFiles.size(); ++i) {
        const std::filesystem::path file = folder / kFontFiles[i];
        FT_Face face = nullptr;
        if (FT_New_Face(freetype, file.c_str(), 0, &face) != 0) {
            error = "cannot read font " + file.string();
            return nullptr;
        }
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        // The FreeType face must outlive every cairo font made from it; cairo tells us when.
        if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, closeFace) !=
            CAIRO_STATUS_SUCCESS) {
            // The callback was not attached, so the FreeType face is closed by hand, after the
            // wrapper that refers to it.
            cairo_font_face_destroy(cairoFace);
            FT_Done_Face(face);
            error = "cannot prepare font " + file.string();
            return nullptr;
        }
        library->_faces[i] = cairoFace;
    }
    return library;
}

FontLibrary::~FontLibrary() {
    for (cairo_font_face_t* face : _faces) {
        if (face != nullptr) {
            cairo_font_face_destroy(face);
        }
    }
    // cairo keeps recently used fonts alive in caches; empty them so the faces close before
    // FreeType goes away.
    cairo_debug_reset_static_data();
    if (_freetype != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(_freetype));
    }
}

void FontLibrary::use(cairo_t* cr, Typeface face, double size) const {
    cairo_set_font_face(cr, _faces[static_cast<std::size_t>(face)]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unrounded metrics let advance widths grow in proportion to the size instead of snapping to
    // whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace Cardora::Tools

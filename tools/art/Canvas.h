#pragma once

// An off-screen picture to draw with cairo and save as PNG. The canvas owns its surface and its
// drawing context; opaque canvases are saved without an alpha channel, which keeps the large
// table backgrounds small.

#include <cairo.h>
#include <filesystem>
#include <memory>
#include <string>

namespace Cardora::Tools {

enum class Opacity { Transparent, Opaque };

class Canvas {
public:
    Canvas(int width, int height, Opacity opacity = Opacity::Transparent);

    int width() const { return _width; }
    int height() const { return _height; }
    cairo_t* cr() const { return _cr.get(); }
    cairo_surface_t* surface() const { return _surface.get(); }

    // Pushes pending drawing to the pixels; call before touching pixelData().
    void flush() const;
    // Pixels in cairo's native layout (premultiplied ARGB32 or xRGB32, one uint32 per pixel);
    // call markDirty() after writing them.
    unsigned char* pixelData() const;
    int stride() const;
    void markDirty() const;

    // Writes the picture as PNG, creating missing parent folders; false with a reason on failure.
    bool writePng(const std::filesystem::path& file, std::string& error) const;

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct ContextDeleter {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };

    int _width;
    int _height;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> _surface;
    std::unique_ptr<cairo_t, ContextDeleter> _cr;
};

} // namespace Cardora::Tools

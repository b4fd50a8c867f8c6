/*
 * Holds a cairo image surface together with the context that draws on it, and turns the finished
 * picture into a PNG. Code that touches pixels directly calls flush, then pixelData with stride,
 * then markDirty; writePng flushes by itself.
 */
#include "tools/art/Canvas.h"

#include <system_error>

namespace Cardora::Tools {

// The context is created from the surface, so _surface must stay declared before _cr in the class.
Canvas::Canvas(int width, int height, Opacity opacity)
    : _width(width), _height(height),
      _surface(cairo_image_surface_create(
          opacity == Opacity::Opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface.get())) {
    cairo_set_antialias(_cr.get(), CAIRO_ANTIALIAS_GOOD);
}

void Canvas::flush() const {
    cairo_surface_flush(_surface.get());
}

unsigned char* Canvas::pixelData() const {
    return cairo_image_surface_get_data(_surface.get());
}

int Canvas::stride() const {
    return cairo_image_surface_get_stride(_surface.get());
}

void Canvas::markDirty() const {
    cairo_surface_mark_dirty(_surface.get());
}

bool Canvas::writePng(const std::filesystem::path& file, std::string& error) const {
    // A cairo context keeps its first error and ignores later drawing, so one check here covers
    // every earlier call.
    if (cairo_status(_cr.get()) != CAIRO_STATUS_SUCCESS) {
        error = std::string("drawing failed: ") + cairo_status_to_string(cairo_status(_cr.get()));
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        // A folder that already exists leaves ec clear.
        if (ec) {
            error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    flush();
    const cairo_status_t status = cairo_surface_write_to_png(_surface.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace Cardora::Tools

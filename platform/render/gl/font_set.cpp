/*
 * Opens font files through FreeType and turns characters into 8-bit coverage bitmaps and line
 * metrics in pixels. The constructor builds the list of usable faces in path order, and glyph
 * lookups walk it front to back, so order is priority; line metrics come from the front face
 * alone. A face carries its current pixel size as state, so rendering and measuring set the size
 * before they read anything from the face.
 */
#include "platform/render/gl/font_set.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "platform/render/render_error.h"

namespace gg {

struct FontSet::Faces {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    // Runs parallel to faces. 0 means not set yet; sizes are clamped to at least 1, so the first
    // use of a face does set it.
    std::vector<int> sizes;  // the pixel size each face is set to now
};

std::vector<std::string> FontSet::defaultPaths() {
    return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

FontSet::FontSet(const std::vector<std::string>& paths) : faces_(std::make_unique<Faces>()) {
    if (FT_Init_FreeType(&faces_->library) != 0) {
        throw RenderError("fonts: FreeType does not start");
    }
    for (const auto& path : paths) {
        FT_Face face = nullptr;
        if (FT_New_Face(faces_->library, path.c_str(), 0, &face) != 0) continue;
        // Lookups pass Unicode code points, so a face without such a map is skipped. It must be
        // closed here, because the destructor closes just the faces in the list.
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
            FT_Done_Face(face);
            continue;
        }
        faces_->faces.push_back(face);
        faces_->sizes.push_back(0);
        opened_.push_back(path);
    }
    // A constructor that throws gets no destructor call, so the library is shut down by hand. No
    // face is open at this point.
    if (faces_->faces.empty()) {
        FT_Done_FreeType(faces_->library);
        std::string list;
        for (const auto& p : paths) list += (list.empty() ? "" : ", ") + p;
        throw RenderError("fonts: none of these font files opens: " + (list.empty() ? "(no paths)" : list));
    }
}

FontSet::~FontSet() {
    // Faces go before the library: FT_Done_FreeType also frees faces that are still open, and
    // closing them afterwards would touch freed memory.
    for (FT_Face f : faces_->faces) FT_Done_Face(f);
    FT_Done_FreeType(faces_->library);
}

namespace {
int clampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, 512);
}

void setSize(FT_Face face, int& current, int pixelSize) {
    if (current == pixelSize) return;
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    current = pixelSize;
}
}  // namespace

bool FontSet::hasGlyph(char32_t codePoint) const {
    for (FT_Face f : faces_->faces)
        if (FT_Get_Char_Index(f, codePoint) != 0) return true;
    return false;
}

GlyphBitmap FontSet::render(char32_t codePoint, int pixelSize) {
    pixelSize = clampSize(pixelSize);
    // If no face has the character, the loop ends with index 0 and which 0, so glyph 0 of the
    // first face, its missing-glyph shape, is rendered.
    size_t which = 0;
    FT_UInt index = 0;
    for (size_t i = 0; i < faces_->faces.size(); ++i) {
        index = FT_Get_Char_Index(faces_->faces[i], codePoint);
        if (index != 0) {
            which = i;
            break;
        }
    }
    FT_Face face = faces_->faces[which];
    setSize(face, faces_->sizes[which], pixelSize);
    GlyphBitmap out;
    // A glyph that fails to load gives an empty bitmap with no advance, not an exception.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return out;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // FreeType counts in 1/64 pixel here: an advance of 832 is 13 pixels.
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // The rows are copied one by one because pitch, the step between rows in bytes, can be
        // larger than the width; coverage is packed without gaps.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

LineMetrics FontSet::metrics(int pixelSize) {
    pixelSize = clampSize(pixelSize);
    FT_Face face = faces_->faces.front();
    setSize(face, faces_->sizes.front(), pixelSize);
    const FT_Size_Metrics& m = face->size->metrics;
    LineMetrics out;
    out.ascender = static_cast<float>(m.ascender) / 64.0f;
    // FreeType gives the descender as negative below the baseline; the sign is turned, so -256
    // becomes 4 pixels.
    out.descender = -static_cast<float>(m.descender) / 64.0f;
    out.lineHeight = static_cast<float>(m.height) / 64.0f;
    if (out.lineHeight <= 0) out.lineHeight = out.ascender + out.descender;
    return out;
}

}  // namespace gg

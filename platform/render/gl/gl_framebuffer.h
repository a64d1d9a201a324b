// An OpenGL framebuffer to draw into with a colour texture as its result: with several samples it
// draws into multisampled buffers and resolve() blits them into the texture; with one it draws into the
// texture directly. Depth is 0, 16, 24 or 32 bits. Used for render targets and for the screen.
#pragma once
#include <epoxy/gl.h>

namespace gg {

class GlFramebuffer {
public:
    // Throws RenderError naming `what` when the driver refuses the combination.
    GlFramebuffer(int width, int height, int depthBits, int samples, const char* what);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    int samples() const { return samples_; }
    bool matches(int width, int height, int depthBits, int samples) const {
        return width == width_ && height == height_ && depthBits == depthBits_ && samples == samples_;
    }

    // Binds it for drawing and sets the viewport to all of it.
    void bindForDrawing() const;
    // Makes the colour texture hold what was drawn (a no-op with one sample).
    void resolve() const;
    // The framebuffer whose colour attachment is the texture, to read or blit from.
    GLuint readFramebuffer() const { return resolveFbo_ ? resolveFbo_ : drawFbo_; }
    GLuint colourTexture() const { return colourTexture_; }

private:
    void release();

    int width_, height_, depthBits_, samples_;
    GLuint drawFbo_ = 0;
    GLuint resolveFbo_ = 0;  // only with several samples
    GLuint colourTexture_ = 0;
    GLuint colourBuffer_ = 0;  // multisampled colour
    GLuint depthBuffer_ = 0;
};

}  // namespace gg

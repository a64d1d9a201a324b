/*
 * Builds and owns the GL objects for drawing into a colour texture, with optional depth and
 * multisampling. The constructor settles the sample count first, since that decides whether
 * drawing goes straight into the texture or into a renderbuffer with a second framebuffer around
 * the texture. A frame binds for drawing, draws, then resolves before the texture is read. All of
 * it, destruction included, needs the GL context to be current.
 */
#include "platform/render/gl/gl_framebuffer.h"

#include <cstdio>
#include <string>

#include "platform/render/render_error.h"

namespace gg {

namespace {
// Rounds up to the next format on offer: 1 to 16 bits give 16, 17 to 24 give 24, and more gives
// 32-bit float. The caller deals with 0, which means no depth buffer.
GLenum depthFormat(int bits) {
    if (bits <= 16) return GL_DEPTH_COMPONENT16;
    if (bits <= 24) return GL_DEPTH_COMPONENT24;
    return GL_DEPTH_COMPONENT32F;
}
}  // namespace

GlFramebuffer::GlFramebuffer(int width, int height, int depthBits, int samples, const char* what)
    : width_(width), height_(height), depthBits_(depthBits), samples_(samples) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (samples_ > maxSamples) samples_ = maxSamples;
    if (samples_ < 1) samples_ = 1;

    glGenTextures(1, &colourTexture_);
    glBindTexture(GL_TEXTURE_2D, colourTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 allocated, the texture would
    // be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    if (samples_ > 1) {
        glGenRenderbuffers(1, &colourBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
    }
    if (depthBits_ > 0) {
        // Depth must have the same sample count as colour, or the framebuffer is incomplete; hence
        // the two ways of allocating it.
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        if (samples_ > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, depthFormat(depthBits_), width,
                                             height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat(depthBits_), width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Multisampled renderbuffers cannot be sampled as a texture, so a second framebuffer with the
    // texture attached serves as the target of the blit.
    if (status == GL_FRAMEBUFFER_COMPLETE && samples_ > 1) {
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run for a constructor that throws, so the objects made so far
        // are freed here.
        release();
        char code[16];
        std::snprintf(code, sizeof code, "0x%x", status);
        throw RenderError(std::string(what) + ": the driver refuses a " + std::to_string(width) + "x" +
                          std::to_string(height) + " framebuffer with " + std::to_string(depthBits) +
                          " depth bits and " + std::to_string(samples) + " samples (status " + code + ")");
    }
}

GlFramebuffer::~GlFramebuffer() {
    release();
}

void GlFramebuffer::release() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (colourBuffer_) glDeleteRenderbuffers(1, &colourBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    if (colourTexture_) glDeleteTextures(1, &colourTexture_);
    // Zeroed names mark the objects as gone, so a repeated call deletes nothing.
    drawFbo_ = resolveFbo_ = colourBuffer_ = depthBuffer_ = colourTexture_ = 0;
}

void GlFramebuffer::bindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

void GlFramebuffer::resolve() const {
    // With one sample the drawing already went into the texture, and the framebuffer binding stays
    // as it was.
    if (!resolveFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // A multisample blit needs equal source and destination sizes; it averages the samples of each
    // pixel.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // This leaves the default framebuffer bound, so a caller that goes on drawing has to bind its
    // own again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace gg

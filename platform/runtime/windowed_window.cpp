/*
 * Opens an SDL window with a current OpenGL context and owns both until destruction. The
 * constructor either completes or releases what it had acquired and throws GlUnavailable, so no
 * half-built window exists. Fullscreen has two forms, SDL's desktop mode and a borderless window
 * laid over the display, and the object remembers which one it is in so that it leaves the same
 * way.
 */
#include "platform/runtime/windowed_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace gg {

SdlGlWindow::SdlGlWindow(const WindowOptions& o) {
    // SDL counts subsystem starts, so each later failure path and the destructor give back this
    // one with a matching SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw GlUnavailable(std::string("SDL video does not start: ") + SDL_GetError());
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // These two drivers start even without a screen, so a successful start alone does not prove
    // that anyone could see the window.
    if (o.needsDisplay && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw GlUnavailable("no display: SDL found only its " + driver + " video driver");
    }
    // The attributes are global to SDL and are read when the window and context are created, so
    // leftovers are cleared and new values set before both.
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // WebGL2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own framebuffer
    if (o.samples > 1) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, o.samples);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                               o.height, flags);
    if (!window_) {
        // The message is copied before the cleanup, whose own SDL calls could replace it.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw GlUnavailable("no window (" + driver + "): " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw GlUnavailable("no OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
#ifndef __EMSCRIPTEN__  // WebGL2 (OpenGL ES 3.0) is what the web build's shaders are written for
    // epoxy gives ten times the major version plus the minor, so 3.2 reads as 32 and is refused.
    // It asks the current context, which is why this follows SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        const int v = epoxy_gl_version();
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw GlUnavailable("OpenGL " + std::to_string(v / 10) + "." + std::to_string(v % 10) +
                            " is too old (3.3 is needed)");
    }
#endif
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
}

// Goes in reverse order of creation: the context is detached, then deleted, while its window still
// exists.
SdlGlWindow::~SdlGlWindow() {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// In pixels, which on a high-DPI display can exceed the size SDL_GetWindowSize reports.
void SdlGlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlGlWindow::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void SdlGlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

// Takes any non-zero border as the sign of a window manager; if SDL cannot tell the border sizes,
// the answer is no.
bool SdlGlWindow::managed() const {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return false;
    return top + left + bottom + right > 0;
}

void SdlGlWindow::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (on && !managed()) {
        SDL_Rect bounds;
        // A failed display lookup gives a negative index, which becomes display 0. Without bounds
        // the call returns with nothing changed.
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0) return;
        SDL_GetWindowPosition(window_, &restoreX_, &restoreY_);
        SDL_GetWindowSize(window_, &restoreW_, &restoreH_);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        borderless_ = fullscreen_ = true;
        return;
    }
    // The remembered flag decides here, since a window stripped of its border could no longer be
    // told apart by managed().
    if (!on && borderless_) {
        SDL_SetWindowSize(window_, restoreW_, restoreH_);
        SDL_SetWindowPosition(window_, restoreX_, restoreY_);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        borderless_ = fullscreen_ = false;
        return;
    }
    // The flag follows only a successful switch, so after a failure the same request can be tried
    // again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

std::string SdlGlWindow::rendererName() const {
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when no context is current, and a std::string must not be built from
    // null.
    return s ? s : "";
}

}  // namespace gg

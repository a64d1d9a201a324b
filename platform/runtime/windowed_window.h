// An SDL2 window with a current OpenGL 3.3 core context (functions reached through libepoxy), shared
// by the windowed run and the offscreen one (SDL's offscreen video driver with Mesa's EGL).
#pragma once
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace gg {

// No window or no OpenGL 3.3 context could be made; the message says why.
class GlUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "Glitter Gallop";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    int samples = 0;  // of the window's own framebuffer (the renderer brings its own)
    // Refuse SDL's offscreen and dummy drivers, which SDL falls back on when it finds no display.
    bool needsDisplay = true;
};

class SdlGlWindow {
public:
    // Starts SDL's video (the driver chosen by SDL_VIDEODRIVER) and opens the window. Throws
    // GlUnavailable naming what failed.
    explicit SdlGlWindow(const WindowOptions& options);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    void* context() const { return context_; }
    // The size in pixels of what GL draws into (larger than the window on high-density screens).
    void drawableSize(int& width, int& height) const;
    // Makes its context the current one again (after another window's was).
    void makeCurrent();
    void swap();
    // Full screen over the whole display. A window manager does it (the desktop's own full screen);
    // without one, nobody would resize the window while SDL already reports the display's size, so
    // the window itself goes borderless to the display's bounds. Off puts the window back as it was.
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // True when a window manager frames this window (it reports the frame's sizes).
    bool managed() const;
    std::string rendererName() const;  // the GL renderer string

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool borderless_ = false;  // full screen by the window's own size, not the desktop's
    int restoreX_ = 0, restoreY_ = 0, restoreW_ = 0, restoreH_ = 0;
};

}  // namespace gg

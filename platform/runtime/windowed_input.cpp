/*
 * Turns SDL events into engine input in two steps: handle() translates an event as it is polled
 * and queues it, and sample() later replays the queue in arrival order into the InputState.
 * Positions are converted on queueing, so they depend on the sizes last given to setSizes(). A
 * finger holds one small touch id, its index in fingers_, from touching down to lifting, and the
 * finger with id 0 also drives the pointer and its button 0.
 */
#include "platform/runtime/windowed_input.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace gg {

// Sizes are held at 1 or more, because fromWindow() divides by the window's size and a window may
// report 0.
void WindowedInput::setSizes(int dw, int dh, int ww, int wh) {
    drawableWidth_ = std::max(dw, 1);
    drawableHeight_ = std::max(dh, 1);
    windowWidth_ = std::max(ww, 1);
    windowHeight_ = std::max(wh, 1);
}

// Scales window units to drawable pixels and flips y, since SDL counts from the top. With a
// 540x960 window on a 1080x1920 drawable both scales are 2, so (100, 200) becomes (200, 1920 -
// 400) = (200, 1520).
vec2 WindowedInput::fromWindow(int x, int y) const {
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return {static_cast<float>(x) * sx, static_cast<float>(drawableHeight_) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window, so only the drawable's size matters here.
// On a 1080x1920 drawable (0.5, 0.25) becomes (540, 1440), with y flipped.
vec2 WindowedInput::fromTouch(float x, float y) const {
    return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// The three range checks rely on Key listing its letters, digits and function keys in unbroken
// runs in SDL's order: SDLK_c lies 2 past SDLK_a and so gives Key::A + 2. Reordering those
// enumerators would silently remap keys.
std::optional<Key> WindowedInput::keyFor(int code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        default:
            return std::nullopt;
    }
}

namespace {
// SDL numbers mouse buttons 1 left, 2 middle, 3 right; the input model 0 first, 1 second, 2 middle.
int pointerButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Other buttons, such as the side ones, have no counterpart; handle() drops them on
            // this value.
            return -1;
    }
}
}  // namespace

void WindowedInput::handle(const SDL_Event& e) {
    using K = Pending::Kind;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;  // fingers come as touches and as the pointer below
            pending_.push_back({K::Move, fromWindow(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL's mouse copy of a finger is skipped here too, or one tap would press the pointer
            // button twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = pointerButton(e.button.button);
            if (b < 0) break;
            pending_.push_back({e.type == SDL_MOUSEBUTTONDOWN ? K::Press : K::Release,
                                fromWindow(e.button.x, e.button.y), b});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const K k = e.type == SDL_FINGERDOWN ? K::FingerDown
                        : e.type == SDL_FINGERUP ? K::FingerUp
                                                 : K::FingerMove;
            Pending p{k, fromTouch(e.tfinger.x, e.tfinger.y)};
            p.finger = static_cast<long long>(e.tfinger.fingerId);
            pending_.push_back(p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key queues one press and one release.
            if (e.key.repeat) break;
            const auto key = keyFor(e.key.keysym.sym);
            if (!key) break;
            Pending p{e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp};
            p.key = *key;
            pending_.push_back(p);
            break;
        }
        case SDL_QUIT:
            pending_.push_back({K::Quit});
            break;
        default:
            break;
    }
}

// Looks for the finger's own slot first, through the whole list, because a free slot may come
// before it. Only then does it reuse a slot marked -1, or append one. Fingers 7 and 9 get ids 0
// and 1; once 7 lifts, a new finger 12 takes 0 while 9 keeps 1.
int WindowedInput::fingerId(long long finger) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger) return static_cast<int>(i);
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) {
            fingers_[i] = finger;
            return static_cast<int>(i);
        }
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size() - 1);
}

void WindowedInput::sample(int64_t, InputState& s) {
    using K = Pending::Kind;
    s.beginFrame();
    // The replay edits this copy, taken after beginFrame(), and hands the whole list back once the
    // queue is done.
    std::vector<Touch> touches = s.touches();
    // The pointer returned points into the vector, so it holds only until the next push_back; the
    // cases below use it at once.
    auto touch = [&](int id) -> Touch* {
        for (auto& t : touches)
            if (t.id == id) return &t;
        return nullptr;
    };
    for (const Pending& p : pending_) {
        switch (p.kind) {
            case K::Move:
                s.movePointer(p.position);
                break;
            case K::Press:
                // The pointer moves before the button changes, so the press happens at the event's
                // own position, not where the pointer was before.
                s.movePointer(p.position), s.pressButton(p.button);
                break;
            case K::Release:
                s.movePointer(p.position), s.releaseButton(p.button);
                break;
            case K::KeyDown:
                s.pressKey(p.key);
                break;
            case K::KeyUp:
                s.releaseKey(p.key);
                break;
            case K::Quit:
                s.requestQuit();
                break;
            case K::FingerDown: {
                const int id = fingerId(p.finger);
                touches.push_back({id, p.position, TouchPhase::Began});
                // The first finger is also the pointer, as on a phone.
                if (id == 0) s.movePointer(p.position), s.pressButton(0);
                break;
            }
            case K::FingerMove: {
                const int id = fingerId(p.finger);
                if (Touch* t = touch(id)) {
                    t->position = p.position;
                    // A finger that lands and moves within one sample stays Began, at its newest
                    // position, so that the game does not miss the start of the touch.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                if (id == 0) s.movePointer(p.position);
                break;
            }
            case K::FingerUp: {
                const int id = fingerId(p.finger);
                if (Touch* t = touch(id)) {
                    t->position = p.position;
                    t->phase = TouchPhase::Ended;
                }
                // The slot is marked free, not erased: erasing would shift the later indices and
                // so change the touch ids of fingers still down.
                fingers_[static_cast<size_t>(id)] = -1;
                if (id == 0) s.movePointer(p.position), s.releaseButton(0);
                break;
            }
        }
    }
    // Each queued event is replayed once; the next sample starts from an empty queue.
    pending_.clear();
    s.setTouches(std::move(touches));
}

}  // namespace gg

// A World with a screen, helpers that build canvases and elements in code, a frame step that feeds
// pointer input, and a small perspective camera for canvases drawn in camera and world space.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/view_camera.h"

namespace gg::testing {

// Looks along its object's -z with y up, vertical field of view 60 degrees, over the whole screen.
class TestCamera : public ViewCamera {
public:
    vec3 worldToScreen(const vec3& p) const override {
        const vec3 local = glm::inverse(object().rotation()) * (p - object().position());
        const float depth = -local.z;
        const vec2 half = halfExtent(depth);
        const DeviceInfo& d = world().device();
        return {(local.x / half.x + 1) * 0.5f * d.screenWidth, (local.y / half.y + 1) * 0.5f * d.screenHeight,
                depth};
    }
    vec3 screenToWorld(const vec3& s) const override {
        const DeviceInfo& d = world().device();
        const vec2 half = halfExtent(s.z);
        const vec3 local((s.x / d.screenWidth * 2 - 1) * half.x, (s.y / d.screenHeight * 2 - 1) * half.y,
                         -s.z);
        return object().position() + object().rotation() * local;
    }

private:
    vec2 halfExtent(float depth) const {
        const DeviceInfo& d = world().device();
        const float h = depth * std::tan(glm::radians(30.0f));
        return {h * d.screenWidth / d.screenHeight, h};
    }
};

// A World with helpers; UiFixture makes it a test fixture, and tables of cases build one per case.
struct UiWorld {
    World world;
    UiWorld() {
        world.makeCurrent();
        setScreen(1080, 1920);
    }
    UiSystem& ui() { return UiSystem::of(world); }
    InputState& input() { return world.service<InputState>(); }
    void setScreen(int w, int h) {
        world.device().screenWidth = w;
        world.device().screenHeight = h;
    }

    Canvas& canvas(const std::string& name, int sortingOrder = 0, SceneObject* parent = nullptr) {
        SceneObject& o = world.createObject(name, parent);
        Canvas& c = o.addComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // A UI element: a rectangle, with an image unless told otherwise.
    UiRect& element(SceneObject& parent, const std::string& name, vec2 anchorMin, vec2 anchorMax, vec2 pivot,
                    vec2 sizeDelta, vec2 anchored = vec2(0.0f), bool image = true) {
        SceneObject& o = world.createObject(name, &parent);
        UiRect& r = o.addComponent<UiRect>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.sizeDelta = sizeDelta;
        r.setAnchoredPosition(anchored);
        if (image) o.addComponent<UiImage>();
        return r;
    }
    // A centred square image of `size` UI units at `anchored` from the parent's centre.
    UiRect& box(SceneObject& parent, const std::string& name, vec2 anchored, float size = 100) {
        return element(parent, name, vec2(0.5f), vec2(0.5f), vec2(0.5f), vec2(size), anchored);
    }
    UiButton& button(SceneObject& parent, const std::string& name, vec2 anchored, int* clicks) {
        UiRect& r = box(parent, name, anchored);
        UiButton& b = r.object().addComponent<UiButton>();
        if (clicks) b.onClick.add([clicks] { ++*clicks; });
        return b;
    }

    // One frame with pointer input: `script` presses and moves through the input state.
    void frame(const std::function<void(InputState&)>& script = {}) {
        input().beginFrame();
        if (script) script(input());
        world.step(1.0 / 60.0);
    }
    void tap(vec2 at) {
        frame([&](InputState& in) {
            in.movePointer(at);
            in.pressButton(0);
        });
        frame([&](InputState& in) { in.releaseButton(0); });
    }
};

struct UiFixture : ::testing::Test, UiWorld {};

inline void expectRect(const Rect& actual, const Rect& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}

}  // namespace gg::testing

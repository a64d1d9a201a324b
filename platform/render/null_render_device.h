// The null render device: draws nothing, but keeps images of the right sizes so read-backs and
// captures work without a GPU: a drawn target or screen holds the camera's clear colour. It also
// records the draws of the last frame, for tests.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/render_device.h"

namespace gg {

class NullRenderDevice : public RenderDevice {
public:
    struct Draw {
        const Camera* camera = nullptr;
        const RenderTarget* target = nullptr;  // none: the screen
        Color clearColour;
        size_t lights = 0, meshes = 0, particles = 0, lines = 0, texts = 0;
    };

    void beginFrame(int screenWidth, int screenHeight) override;
    void drawScene(const SceneDraw& scene, RenderTarget* target) override;
    void readPixels(const RenderTarget* source, int x, int y, int width, int height, Texture& into, int destX,
                    int destY) override;
    void endFrame() override { ++framesEnded_; }
    // Headless runs need no mesh lists: the null device then sees only each draw's camera.
    void setRecordContent(bool on) { recordContent_ = on; }
    bool wantsSceneContent() const override { return recordContent_; }

    // The draws since the last beginFrame, in call order.
    const std::vector<Draw>& draws() const { return draws_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    int64_t framesEnded() const { return framesEnded_; }

private:
    std::vector<Draw> draws_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    // The screen is one colour, so it is kept as that colour and only spelled out into pixels on
    // read-back: a full-size screen would otherwise be filled every frame of every headless run.
    Rgba8 screenColour_{0, 0, 0, 255};
    int64_t framesEnded_ = 0;
    bool recordContent_ = true;
};

}  // namespace gg

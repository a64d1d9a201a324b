/*
 * Answers a renderer's calls with flat colour: drawScene puts the camera's clear colour into the
 * target's image, or remembers it for the screen, and notes the draw in draws_. beginFrame resets
 * the screen colour and that list, and readPixels copies from the image or the remembered colour.
 */
#include "platform/render/null_render_device.h"

#include <algorithm>

namespace gg {

void NullRenderDevice::beginFrame(int screenWidth, int screenHeight) {
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    screenColour_ = {0, 0, 0, 255};
    draws_.clear();
}

void NullRenderDevice::drawScene(const SceneDraw& scene, RenderTarget* target) {
    const Rgba8 clear = Rgba8::fromColor(scene.camera.clearColour);
    if (target) {
        Texture& image = *target->colour();
        if (image.width() != target->width() || image.height() != target->height())
            image.resize(target->width(), target->height());
        image.fill(clear);
        image.apply();
    } else {
        screenColour_ = clear;
    }
    // The record holds plain pointers, so it does not keep the camera or target alive.
    draws_.push_back({scene.camera.camera, target, scene.camera.clearColour, scene.lights.size(),
                      scene.meshes.size(), scene.particles.size(), scene.lines.size(), scene.texts.size()});
}

void NullRenderDevice::readPixels(const RenderTarget* source, int x, int y, int width, int height,
                                  Texture& into, int destX, int destY) {
    if (source) {
        into.setPixels(destX, destY, width, height, source->colour()->pixels(x, y, width, height));
    } else {
        // x and y play no part for a one-colour screen. Negative sizes become 0 before the cast,
        // which would otherwise wrap to a huge count.
        const std::vector<Rgba8> block(
            static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)),
            screenColour_);
        into.setPixels(destX, destY, width, height, block);
    }
}

}  // namespace gg

// Asset loaders for pictures: templates set textures and sprites by resource path ({"asset": "UI/Coin"}),
// read from PNG or JPEG files in the resource store.
#include <memory>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"

namespace gg {

namespace {
std::shared_ptr<Texture> loadTexture(World& w, std::string_view path) {
    if (!w.assets()) return nullptr;
    auto bytes = w.assets()->readBytes(path, {".png", ".jpg", ".jpeg"});
    if (!bytes) {
        Log::warning("no picture '" + std::string(path) + "' in the resource store");
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    std::string problem;
    if (!t->loadImage(*bytes, &problem))
        throw std::runtime_error("picture '" + std::string(path) + "': " + problem);
    return t;
}

[[maybe_unused]] const bool registered = [] {
    World::registerAssetLoader(typeid(Texture), [](World& w, std::string_view path) -> std::shared_ptr<void> {
        return loadTexture(w, path);
    });
    // A sprite is the whole picture, pivot in the middle, 100 pixels per unit.
    World::registerAssetLoader(typeid(Sprite), [](World& w, std::string_view path) -> std::shared_ptr<void> {
        auto tex = std::static_pointer_cast<Texture>(w.loadAsset(typeid(Texture), path));
        if (!tex) return nullptr;
        return std::make_shared<Sprite>(
            tex, SpriteRect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
            vec2(0.5f), 100.0f);
    });
    return true;
}();
}  // namespace

}  // namespace gg

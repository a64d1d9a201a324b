#include "game/services/art_cache.h"

#include <mutex>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "game/services/picture_painter.h"
#include "platform/core/world.h"

namespace gallop {

namespace {

// The process's pixels. Engines may run on more than one thread (tests, tools), so it is locked.
struct Store {
    std::mutex lock;
    std::map<ArtCache::Key, std::shared_ptr<const Texture>> pixels;
    int paints = 0;
};

Store& store() {
    static Store shared;
    return shared;
}

std::shared_ptr<const Sprite> spriteOf(const Texture& pixels) {
    // A copy of the pixels, so that the texture (and what the renderer made of it) is the World's.
    auto texture = std::make_shared<Texture>(pixels);
    texture->apply();
    const float side = static_cast<float>(texture->width());
    return std::make_shared<const Sprite>(std::move(texture), SpriteRect{0, 0, side, side}, vec2(0.5f));
}

}  // namespace

std::shared_ptr<const Texture> ArtCache::Pixels(const Key& key, Paint paint) {
    Store& s = store();
    const std::lock_guard<std::mutex> guard(s.lock);
    if (auto it = s.pixels.find(key); it != s.pixels.end()) return it->second;
    PicturePainter painter(key.size);
    paint(painter, key.id);
    std::shared_ptr<const Texture> painted = painter.take();
    ++s.paints;
    s.pixels.emplace(key, painted);
    return painted;
}

std::shared_ptr<const Sprite> ArtCache::Get(const Key& key, Paint paint) {
    if (!World::currentOrNull()) return spriteOf(*Pixels(key, paint));
    auto& sprites = GameState::Of<Shared>().sprites;
    if (auto it = sprites.find(key); it != sprites.end()) return it->second;
    auto sprite = spriteOf(*Pixels(key, paint));
    sprites.emplace(key, sprite);
    return sprite;
}

int ArtCache::PaintCount() {
    Store& s = store();
    const std::lock_guard<std::mutex> guard(s.lock);
    return s.paints;
}

}  // namespace gallop

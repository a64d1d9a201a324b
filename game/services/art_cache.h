// ArtCache: pictures painted in code are painted once per process. A picture depends on its key only
// (which art, which one of it, its size); the first request paints it and the process keeps its
// pixels. Each World makes its own texture and sprite from those pixels on first use and hands out
// that sprite from then on: textures still belong to the World that shows them and go with it, and
// with them the renderer's copies, so nothing of a GL device outlives it, while no World paints again
// what the process painted before (a new game, the next test, the bot's next run).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "game/framework/game_namespace.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"

namespace gallop {

class PicturePainter;

class ArtCache {
public:
    struct Key {
        std::string_view family;  // a name that lives as long as the program: "Icon", "Coin", ...
        std::uint32_t id;         // which one of the family, with its state (an icon, a design, ...)
        int size;                 // pixels along each side
        bool operator<(const Key& o) const {
            if (family != o.family) return family < o.family;
            if (id != o.id) return id < o.id;
            return size < o.size;
        }
    };
    // Paints picture `id` of one family on a painter of the key's size.
    using Paint = void (*)(PicturePainter& painter, std::uint32_t id);

    // The picture of `key`, painted by `paint` if the process has not painted it yet. The current
    // World's own sprite of it (the same one every time); without a World, a sprite of its own.
    // A size the painter refuses throws, as painting it would.
    static std::shared_ptr<const Sprite> Get(const Key& key, Paint paint);
    // The pixels the process keeps for `key`, painted on first need.
    static std::shared_ptr<const Texture> Pixels(const Key& key, Paint paint);
    // Pictures painted since the process started.
    static int PaintCount();

    // The current World's sprites.
    struct Shared {
        std::map<Key, std::shared_ptr<const Sprite>> sprites;
    };
};

}  // namespace gallop

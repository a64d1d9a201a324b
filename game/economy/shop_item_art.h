// ShopItemArt: the shop's item pictures, drawn in code. Each design is one recognisable accessory
// (a crown, a party hat, wings, a rainbow, ...); at its creation the behaviour gives the shop manager
// on its object one picture per design, by item id, unless the content set pictures already.
#pragma once
#include <memory>
#include <string_view>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"

namespace gallop::Zub {

class ShopItemArt : public Behaviour {
public:
    static constexpr int kDesignCount = 15;
    int pictureSize = 96;  // pixels along each side

    void created() override;

    // The picture of design `id` (0 .. kDesignCount - 1); throws ShopError for any other. Painted once
    // per process, one sprite per World (see ArtCache).
    static std::shared_ptr<const Sprite> Draw(int id, int size = 96);
    // The same picture painted afresh, for tests and benchmarks of the painting itself.
    static std::shared_ptr<Texture> Paint(int id, int size = 96);
    static std::string_view DesignName(int id);
};

}  // namespace gallop::Zub

// What a tween animates, as the engine sees it: a key that kill-by-target matches, and a test of whether
// the target still lives. The engine never looks behind the key, so it works for any kind of object.
#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/ref.h"

namespace gg {

class TweenTarget {
public:
    // No key and always alive: for values that the caller owns for the tween's whole run.
    TweenTarget() = default;
    explicit TweenTarget(const void* key) : key_(key) {}
    TweenTarget(const void* key, std::shared_ptr<const LifeToken> token)
        : key_(key), token_(std::move(token)) {}
    TweenTarget(const void* key, std::function<bool()> alive) : key_(key), alive_(std::move(alive)) {}

    // An engine object with a life token (a scene object, a component): keyed by its own address.
    template <class T>
    static TweenTarget of(const T& object) {
        return TweenTarget(static_cast<const void*>(&object), object.lifeToken());
    }

    const void* key() const { return key_; }
    bool isAlive() const { return (!token_ || token_->alive) && (!alive_ || alive_()); }

private:
    const void* key_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
    std::function<bool()> alive_;
};

}  // namespace gg

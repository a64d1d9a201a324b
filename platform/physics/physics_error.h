// The physics module's error: a bad call on the collision space (unknown or reused id, unusable box).
// The message names the operation and the proxy.
#pragma once
#include <stdexcept>
#include <string>

namespace gg {

class PhysicsError : public std::runtime_error {
public:
    explicit PhysicsError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace gg

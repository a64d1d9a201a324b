// The render module's error: an unusable mesh or primitive parameter, a bad index into a blend shape
// or line display, a read-back outside its image. The message starts with what it concerns.
#pragma once
#include <stdexcept>
#include <string>

namespace gg {

class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace gg

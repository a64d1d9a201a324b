// The path module's error: an unusable track (too few points, a bad number), a bad track description
// or a bad argument. The message names the track or the source, and the segment and field where there is one.
#pragma once
#include <stdexcept>
#include <string>

namespace gg {

class PathError : public std::runtime_error {
public:
    explicit PathError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace gg

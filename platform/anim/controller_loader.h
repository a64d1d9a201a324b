// Parsing of controller and clip files (format in controller_data.h) into shared, validated data.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/controller_data.h"

namespace gg {

// Gives the clip at a resource path, or none when there is no such file.
using ClipResolver = std::function<std::shared_ptr<const ClipData>(const std::string& path)>;

// Both throw AnimDataError naming `source`, the state or clip, and the field.
std::shared_ptr<const ClipData> parseClip(const std::string& source, const std::string& text);
std::shared_ptr<const ControllerData> parseController(const std::string& source, const std::string& text,
                                                      const ClipResolver& clips);

}  // namespace gg

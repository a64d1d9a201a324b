// The controller library: parses each controller and clip file once and shares the result, so that every
// model using one controller holds the same data.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/controller_data.h"
#include "platform/core/asset_source.h"

namespace gg {

class ControllerLibrary {
public:
    explicit ControllerLibrary(AssetSource& assets) : assets_(assets) {}

    // The controller or clip at a resource path (without extension); none when the file is missing.
    // A malformed file throws AnimDataError and is not kept, so a fixed file loads on the next call.
    std::shared_ptr<const ControllerData> controller(std::string_view path);
    std::shared_ptr<const ClipData> clip(std::string_view path);

    // Forgets every parsed file; animators keep the data they already hold.
    void clear();
    size_t controllerCount() const { return controllers_.size(); }
    size_t clipCount() const { return clips_.size(); }

private:
    AssetSource& assets_;
    std::map<std::string, std::shared_ptr<const ControllerData>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const ClipData>, std::less<>> clips_;
};

}  // namespace gg

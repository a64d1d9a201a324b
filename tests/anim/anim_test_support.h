// Test helpers for animators: text assets in memory or from the source tree, and a sink that records
// every pose and event.
#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/anim_sinks.h"
#include "platform/anim/controller_loader.h"
#include "platform/core/asset_source.h"
#include "tests/support/memory_assets.h"

namespace gg::testing {

using TextAssets = MemoryAssets;  // the shared in-memory resource store

// The repository's assets/ folder, JSON files only.
class SourceTreeAssets : public AssetSource {
public:
    std::optional<std::string> readText(std::string_view path) override {
        std::ifstream in(std::filesystem::path(GG_SOURCE_DIR) / "assets" / (std::string(path) + ".json"));
        if (!in) return std::nullopt;
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::optional<std::vector<unsigned char>> readBytes(std::string_view,
                                                        const std::vector<std::string>&) override {
        return std::nullopt;
    }
};

// A controller from JSON text, its clips given as JSON text by path.
inline std::shared_ptr<const ControllerData> controllerFrom(
    const std::string& text, const std::map<std::string, std::string>& clips = {}) {
    return parseController("Test/Controller", text,
                           [&](const std::string& path) -> std::shared_ptr<const ClipData> {
                               auto it = clips.find(path);
                               return it == clips.end() ? nullptr : parseClip(path, it->second);
                           });
}

struct Recorder : PoseSink, EventSink {
    std::vector<std::string> events;
    std::map<std::pair<std::string, AnimProperty>, vec3> poses;
    std::function<void(std::string_view)> onEvent;

    void applyPose(std::string_view path, AnimProperty property, const vec3& value) override {
        poses[{std::string(path), property}] = value;
    }
    void fireEvent(std::string_view method) override {
        events.emplace_back(method);
        if (onEvent) onEvent(method);
    }
    vec3 pose(const std::string& path, AnimProperty property) const { return poses.at({path, property}); }
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
};

}  // namespace gg::testing

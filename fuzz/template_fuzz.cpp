// Fuzzes the template and scene loader: parse, then instantiate, and destroy what was built.
#include <cstdint>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
// Serves the fuzz input as the text of the one path "Fuzz". Other paths and byte reads give
// nullopt, so an input that refers to another asset finds none.
class OneText : public gg::AssetSource {
public:
    std::string text;
    std::optional<std::string> readText(std::string_view path) override {
        if (path == "Fuzz") return text;
        return std::nullopt;
    }
    std::optional<std::vector<unsigned char>> readBytes(std::string_view,
                                                        const std::vector<std::string>&) override {
        return std::nullopt;
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OneText assets;
    assets.text.assign(reinterpret_cast<const char*>(data), size);
    gg::World world;
    world.setAssets(&assets);
    try {
        auto tpl = world.loadTemplate("Fuzz");
        // A scene is parsed but not instantiated, and a null template is skipped. A std::exception
        // from either step counts as a rejected input, not a finding.
        if (tpl && !tpl->isScene) world.destroyNow(world.instantiate(tpl));
    } catch (const std::exception&) {
    }
    return 0;
}

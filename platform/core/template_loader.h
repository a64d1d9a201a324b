// The template loader of one World: reads templates and scenes from the World's asset source, parses
// them once and keeps them; loads other assets (texts, textures, clips, ...) through the loader each
// asset type registers, and keeps them too. Building objects from a template is the World's
// (World::instantiate, World::loadScene).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/asset_source.h"
#include "platform/core/template.h"

namespace gg {

class World;

class TemplateLoader {
public:
    using AssetLoader = std::function<std::shared_ptr<void>(World&, std::string_view path)>;

    void setSource(AssetSource* source) { source_ = source; }
    AssetSource* source() const { return source_; }

    // The parsed template at "LevelPrefabs/Level1" (cached); none when missing; throws when malformed
    // or when it nests itself.
    std::shared_ptr<const TemplateData> loadTemplate(std::string_view path);
    // The asset of a registered type at a path (cached when found); none when missing. `world` is
    // handed to the type's loader.
    std::shared_ptr<void> loadAsset(World& world, std::type_index type, std::string_view path);
    // One loader per asset type, registered by the module that owns the type (at static start).
    static void registerAssetLoader(std::type_index type, AssetLoader loader);
    // Drops the templates and assets nothing outside the caches holds any longer; returns how many.
    size_t releaseUnused();
    size_t cachedCount() const { return assets_.size() + templates_.size(); }

private:
    AssetSource* source_ = nullptr;
    std::map<std::string, std::shared_ptr<const TemplateData>, std::less<>> templates_;
    std::vector<std::string> loading_;  // to catch a template that nests itself
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
};

}  // namespace gg

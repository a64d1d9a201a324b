/*
 * Resolves template and asset paths to shared objects, keeping one cache for each. A template's
 * text comes from the source and goes to the parser, which calls back into the loader for nested
 * templates, so loading is recursive and the stack of paths in progress catches cycles. Assets go
 * through a process-wide table of loaders keyed by type, which must be filled before the first
 * request for that type.
 */
#include "platform/core/template_loader.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/field_codec.h"
#include "platform/core/world.h"

namespace gg {

std::shared_ptr<const TemplateData> TemplateLoader::loadTemplate(std::string_view pathIn) {
    const std::string path(pathIn);
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    if (!source_) throw std::logic_error("the World has no resource store to load '" + path + "' from");
    // A path enters the cache only after its parse ends, so the cache cannot stop a cycle. If A
    // nests B and B nests A, the stack holds A, B when A is asked for again, and this throws
    // instead of recursing forever.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end())
        throw TemplateError(path + ": the template contains itself");
    auto text = source_->readText(path);
    if (!text) return nullptr;
    loading_.push_back(path);
    std::shared_ptr<TemplateData> data;
    try {
        data = TemplateData::parse(path, *text, [this](const std::string& p) { return loadTemplate(p); });
    } catch (...) {
        // Every exit must pop its own path, or a later load of it would be reported as a cycle.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    templates_[path] = data;
    return data;
}

namespace {
// A function-local static is built on first use, so registrations that run during static start-up
// in other source files find the map ready.
std::map<std::type_index, TemplateLoader::AssetLoader>& assetLoaders() {
    static std::map<std::type_index, TemplateLoader::AssetLoader> loaders;
    return loaders;
}

// Text assets come with the core.
[[maybe_unused]] const bool textLoaderRegistered = [] {
    TemplateLoader::registerAssetLoader(
        typeid(TextAsset), [](World& w, std::string_view path) -> std::shared_ptr<void> {
            if (!w.assets()) return nullptr;
            auto text = w.assets()->readText(path);
            if (!text) return nullptr;
            const size_t slash = path.rfind('/');
            auto asset = std::make_shared<TextAsset>();
            asset->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
            asset->text = std::move(*text);
            return asset;
        });
    return true;
}();
}  // namespace

void TemplateLoader::registerAssetLoader(std::type_index type, AssetLoader loader) {
    assetLoaders()[type] = std::move(loader);
}

std::shared_ptr<void> TemplateLoader::loadAsset(World& world, std::type_index type, std::string_view path) {
    auto key = std::make_pair(type, std::string(path));
    if (auto it = assets_.find(key); it != assets_.end()) return it->second;
    auto loader = assetLoaders().find(type);
    if (loader == assetLoaders().end())
        throw std::logic_error("no asset loader for the type of '" + std::string(path) + "'");
    auto asset = loader->second(world, path);
    // A miss is not cached, so the next request asks the loader again.
    if (asset) assets_[key] = asset;
    return asset;
}

size_t TemplateLoader::releaseUnused() {
    // A template or asset can hold others (a sprite its texture, a template its nested ones): repeat
    // until a pass frees nothing more.
    auto onlyCached = [](const auto& entry) { return entry.second.use_count() == 1; };
    size_t released = 0;
    for (;;) {
        const size_t n = std::erase_if(assets_, onlyCached) + std::erase_if(templates_, onlyCached);
        if (n == 0) return released;
        released += n;
    }
}

}  // namespace gg

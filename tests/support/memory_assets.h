// An in-memory resource store for tests: text assets by path.
#pragma once
#include <map>
#include <optional>
#include <vector>
#include <string>

#include "platform/core/asset_source.h"

namespace gg::testing {

class MemoryAssets : public AssetSource {
public:
    std::map<std::string, std::string> texts;
    int reads = 0;  // text reads asked for, to show what a cache saves
    std::optional<std::string> readText(std::string_view path) override {
        ++reads;
        auto it = texts.find(std::string(path));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::vector<unsigned char>> readBytes(std::string_view, const std::vector<std::string>&) override {
        return std::nullopt;
    }
};

}  // namespace gg::testing

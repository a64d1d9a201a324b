// An in-memory resource store for tests: text assets and byte assets by path.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/asset_source.h"

namespace gg::testing {

class MemoryAssets : public AssetSource {
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, std::vector<unsigned char>> bytes;  // by path without extension
    int reads = 0;  // text reads asked for, to show what a cache saves
    std::optional<std::string> readText(std::string_view path) override {
        ++reads;
        auto it = texts.find(std::string(path));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::vector<unsigned char>> readBytes(std::string_view path,
                                                        const std::vector<std::string>&) override {
        auto it = bytes.find(std::string(path));
        if (it == bytes.end()) return std::nullopt;
        return it->second;
    }
    // Bytes given as a string (a file's contents read as text).
    void setBytes(const std::string& path, const std::string& contents) {
        bytes[path] = std::vector<unsigned char>(contents.begin(), contents.end());
    }
};

}  // namespace gg::testing

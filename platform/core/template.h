// Templates and scenes as stored data. A template file is one object tree:
//   {"name": "Fruit", "tag": "Fruit", "active": true, "position": [0,0,0], "rotation": [0,90,0] (Euler
//    degrees), "scale": [1,1,1], "components": [{"type": "BoxCollider", "enabled": true,
//    "fields": {"size": [1,1,1], "target": {"ref": "Body/Head"}}}], "children": [ ... ]}
// A child may instead be an instance of another template, with per-instance changes:
//   {"template": "Prefabs/Fruit", "name": "Fruit3", "position": [1,0,42],
//    "overrides": {"": {"active": false}, "Body": {"scale": [2,2,2], "Fruit": {"score": 2}}}}
// (override keys are object paths inside the instance, "" for its root; inside each, "name", "tag",
// "active", "position", "rotation" and "scale" change the object, any other key names a component type
// whose fields, and "enabled", change). A scene file is {"objects": [ ...root objects... ]}, where a
// root may carry "persistent": true. References ({"ref": "A/B"}) are paths of child names from the
// template root ("" is the root itself); in a scene they start with a root object's name.
#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace gg {

struct TypeInfo;
struct TemplateData;

struct ComponentSpec {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    nlohmann::json fields;  // an object of field name to value
};

struct ObjectSpec {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    bool persistent = false;
    vec3 position{0.0f};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1.0f};
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    // An instance of another template: its data and the per-instance changes.
    std::shared_ptr<const TemplateData> nested;
    nlohmann::json instanceFields;  // name, tag, active, position, rotation, scale given on the instance
    nlohmann::json overrides;
};

struct TemplateData {
    // The most objects one template or scene may make, nested templates included: far above any level
    // (a few thousand), far below what would exhaust memory. A small file of nested instances can
    // otherwise multiply into billions of objects.
    static constexpr uint64_t kMaxObjects = 200000;

    std::string path;  // resource path, for errors
    bool isScene = false;
    std::vector<ObjectSpec> roots;  // one for a template
    uint64_t objectCount = 0;       // objects one instantiation makes, nested templates included

    // Parses a template or scene; `loadNested` brings the templates that this one nests. Throws
    // TemplateError, naming the file, when one instantiation would make more than kMaxObjects objects.
    static std::shared_ptr<TemplateData> parse(
        const std::string& path, const std::string& text,
        const std::function<std::shared_ptr<const TemplateData>(const std::string&)>& loadNested);
};

}  // namespace gg

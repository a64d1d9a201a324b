#include "platform/core/template.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace gg {

using nlohmann::json;

// ---------------------------------------------------------------- parsing

namespace {

struct ParseState {
    const std::string& file;
    const std::function<std::shared_ptr<const TemplateData>(const std::string&)>& loadNested;
    int depth = 0;
};

// Content nests a few dozen levels at most; a file nested far deeper is damaged, and every walk of
// the tree (parsing, building, showing, destroying) recurses, so it would exhaust the stack.
constexpr int kMaxDepth = 256;

[[noreturn]] void parseFail(const ParseState& st, const std::string& objPath, const std::string& what) {
    throw TemplateError(st.file + ": object '" + objPath + "': " + what);
}

vec3 readVec3(const ParseState& st, const std::string& objPath, const json& j, const char* key) {
    const json& v = j[key];
    // Beyond the float range a coordinate would load as infinity, which no placement can hold.
    auto ok = [&](size_t i) {
        return v[i].is_number() && std::abs(v[i].get<double>()) <= std::numeric_limits<float>::max();
    };
    if (!v.is_array() || v.size() != 3 || !ok(0) || !ok(1) || !ok(2))
        parseFail(st, objPath,
                  std::string("field '") + key + "': expected a list of 3 numbers in the float range");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

void readPlacement(const ParseState& st, const std::string& path, const json& j, ObjectSpec& spec) {
    if (j.contains("position")) spec.position = readVec3(st, path, j, "position");
    if (j.contains("rotation")) spec.rotation = fromEuler(readVec3(st, path, j, "rotation"));
    if (j.contains("scale")) spec.scale = readVec3(st, path, j, "scale");
}

ObjectSpec parseObject(ParseState& st, const json& j, const std::string& parentPath) {
    ObjectSpec spec;
    if (!j.is_object()) parseFail(st, parentPath, "expected an object");
    if (st.depth >= kMaxDepth)
        parseFail(st, parentPath, "objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
    static const std::vector<std::string> known = {"name",     "tag",      "active",   "persistent",
                                                   "position", "rotation", "scale",    "components",
                                                   "children", "template", "overrides"};
    if (j.contains("name") && !j["name"].is_string())
        parseFail(st, parentPath, "field 'name': expected text");
    spec.name = j.value("name", std::string());
    // An unnamed template instance takes its name from the template; until loaded, errors name the parent.
    const std::string path =
        spec.name.empty() ? parentPath : (parentPath.empty() ? spec.name : parentPath + "/" + spec.name);
    for (auto& [k, v] : j.items())
        if (std::find(known.begin(), known.end(), k) == known.end())
            parseFail(st, path, "unknown key '" + k + "'");
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) parseFail(st, path, "field 'tag': expected text");
        spec.tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) parseFail(st, path, "field 'active': expected true or false");
        spec.active = j["active"].get<bool>();
    }
    if (j.contains("persistent")) {
        if (!j["persistent"].is_boolean()) parseFail(st, path, "field 'persistent': expected true or false");
        spec.persistent = j["persistent"].get<bool>();
    }
    readPlacement(st, path, j, spec);

    if (j.contains("template")) {
        if (!j["template"].is_string()) parseFail(st, path, "field 'template': expected a path");
        const std::string tplPath = j["template"].get<std::string>();
        spec.nested = st.loadNested(tplPath);
        if (!spec.nested) parseFail(st, path, "no template '" + tplPath + "'");
        if (spec.nested->isScene) parseFail(st, path, "'" + tplPath + "' is a scene, not a template");
        spec.instanceFields = json::object();
        for (const char* k : {"name", "tag", "active", "position", "rotation", "scale"})
            if (j.contains(k)) spec.instanceFields[k] = j[k];
        if (!j.contains("name")) spec.name = spec.nested->roots[0].name;
        if (j.contains("overrides")) {
            if (!j["overrides"].is_object()) parseFail(st, path, "field 'overrides': expected an object");
            spec.overrides = j["overrides"];
        }
        if (j.contains("components") || j.contains("children"))
            parseFail(st, path, "a template instance takes overrides, not components or children");
        return spec;
    }

    if (j.contains("components")) {
        if (!j["components"].is_array()) parseFail(st, path, "field 'components': expected a list");
        for (auto& cj : j["components"]) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                parseFail(st, path, "a component needs a \"type\"");
            ComponentSpec cs;
            const std::string typeName = cj["type"].get<std::string>();
            cs.type = TypeRegistry::instance().byName(typeName);
            if (!cs.type) parseFail(st, path, "unknown component type '" + typeName + "'");
            if (!cs.type->make) parseFail(st, path, "component type '" + typeName + "' cannot be made");
            if (cj.contains("enabled") && !cj["enabled"].is_boolean())
                parseFail(st, path, typeName + ": field 'enabled': expected true or false");
            cs.enabled = cj.value("enabled", true);
            cs.fields = cj.contains("fields") ? cj["fields"] : json::object();
            if (!cs.fields.is_object()) parseFail(st, path, typeName + ": 'fields' must be an object");
            for (auto& [fname, fval] : cs.fields.items())
                if (!cs.type->findField(fname))
                    parseFail(st, path, typeName + ": unknown field '" + fname + "'");
            spec.components.push_back(std::move(cs));
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) parseFail(st, path, "field 'children': expected a list");
        ++st.depth;
        for (auto& cj : j["children"]) spec.children.push_back(parseObject(st, cj, path));
        --st.depth;
    }
    return spec;
}

// Counts saturate here, far above the limit, so no sum of nested counts can overflow.
constexpr uint64_t kNoMore = uint64_t{1} << 40;

// The objects that building `spec` makes: itself and its children, or the whole nested template.
uint64_t countObjects(const ObjectSpec& spec) {
    if (spec.nested) return spec.nested->objectCount;
    uint64_t n = 1;
    for (const ObjectSpec& c : spec.children) n = std::min(n + countObjects(c), kNoMore);
    return n;
}

}  // namespace

std::shared_ptr<TemplateData> TemplateData::parse(
    const std::string& path, const std::string& text,
    const std::function<std::shared_ptr<const TemplateData>(const std::string&)>& loadNested) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        throw TemplateError(path + ": not valid JSON: " + e.what());
    }
    auto data = std::make_shared<TemplateData>();
    data->path = path;
    ParseState st{path, loadNested};
    if (j.is_object() && j.contains("objects")) {
        data->isScene = true;
        if (!j["objects"].is_array()) throw TemplateError(path + ": 'objects' must be a list");
        for (auto& o : j["objects"]) data->roots.push_back(parseObject(st, o, ""));
    } else {
        data->roots.push_back(parseObject(st, j, ""));
    }
    for (const ObjectSpec& r : data->roots)
        data->objectCount = std::min(data->objectCount + countObjects(r), kNoMore);
    if (data->objectCount > TemplateData::kMaxObjects)
        throw TemplateError(
            path + ": makes " +
            (data->objectCount >= kNoMore ? "billions of" : std::to_string(data->objectCount)) +
            " objects with its nested templates, more than the " + std::to_string(TemplateData::kMaxObjects) +
            " one instantiation may make");
    return data;
}

}  // namespace gg

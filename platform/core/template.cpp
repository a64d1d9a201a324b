/*
 * Turns JSON text into checked object specs, builds live objects from them for a World, and keeps
 * the World's caches of templates and assets. TemplateData::parse recurses over children and gets
 * nested templates through a callback into World::loadTemplate. TemplateInstantiator builds the
 * whole tree apart from the scene, queues component fields and instance overrides, and applies the
 * queues once every object exists, since a field may refer to an object built later.
 * World::instantiate and World::loadScene attach the finished result last, so an error in parsing
 * or building comes before the scene's object lists change.
 */
#include "platform/core/template.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/core/world_impl.h"

namespace gg {

using nlohmann::json;

// ---------------------------------------------------------------- parsing

namespace {

// Shared by the whole recursion over one text. It holds references to the arguments of
// TemplateData::parse, so it must not outlive that call.
struct ParseState {
    const std::string& file;
    const std::function<std::shared_ptr<const TemplateData>(const std::string&)>& loadNested;
    int depth = 0;
};

// Content nests a few dozen levels at most; a file nested far deeper is damaged, and every walk of
// the tree (parsing, building, showing, destroying) recurses, so it would exhaust the stack.
constexpr int kMaxDepth = 256;

// Being noreturn, it can stand as a one-line guard: the code after a failed check may rely on the
// checked condition.
[[noreturn]] void parseFail(const ParseState& st, const std::string& objPath, const std::string& what) {
    throw TemplateError(st.file + ": object '" + objPath + "': " + what);
}

// The key must be present: indexing a const json object with a missing key is undefined, so
// callers test contains() first.
vec3 readVec3(const ParseState& st, const std::string& objPath, const json& j, const char* key) {
    const json& v = j[key];
    // Beyond the float range a coordinate would load as infinity, which no placement can hold.
    auto ok = [&](size_t i) {
        return v[i].is_number() && std::abs(v[i].get<double>()) <= std::numeric_limits<float>::max();
    };
    // The order matters: the list and its length are checked before ok() indexes into it. A value
    // such as 1e39 is a valid double but above the largest float (about 3.4e38), so it is refused
    // here.
    if (!v.is_array() || v.size() != 3 || !ok(0) || !ok(1) || !ok(2))
        parseFail(st, objPath,
                  std::string("field '") + key + "': expected a list of 3 numbers in the float range");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// A key that is absent keeps the default of ObjectSpec: position 0, no rotation, scale 1. Rotation
// is written as Euler angles but stored as a quaternion.
void readPlacement(const ParseState& st, const std::string& path, const json& j, ObjectSpec& spec) {
    if (j.contains("position")) spec.position = readVec3(st, path, j, "position");
    if (j.contains("rotation")) spec.rotation = fromEuler(readVec3(st, path, j, "rotation"));
    if (j.contains("scale")) spec.scale = readVec3(st, path, j, "scale");
}

// Checks one object and its children and returns them as a spec. Component types, field names and
// structure are checked here; the values inside "fields" and "overrides" are read only when an
// instance is built.
ObjectSpec parseObject(ParseState& st, const json& j, const std::string& parentPath) {
    ObjectSpec spec;
    if (!j.is_object()) parseFail(st, parentPath, "expected an object");
    // The root has depth 0, so objects at depths 0 to 255 pass and the first one at depth 256
    // fails, before its own children are visited.
    if (st.depth >= kMaxDepth)
        parseFail(st, parentPath, "objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
    static const std::vector<std::string> known = {"name",     "tag",      "active",   "persistent",
                                                   "position", "rotation", "scale",    "components",
                                                   "children", "template", "overrides"};
    // Checked before value() below, which would throw the JSON library's own type error, without
    // the file and object, if the name were a number.
    if (j.contains("name") && !j["name"].is_string())
        parseFail(st, parentPath, "field 'name': expected text");
    spec.name = j.value("name", std::string());
    // An unnamed template instance takes its name from the template; until loaded, errors name the parent.
    const std::string path =
        spec.name.empty() ? parentPath : (parentPath.empty() ? spec.name : parentPath + "/" + spec.name);
    // Refusing unknown keys makes a misspelt one such as "postion" an error instead of a setting
    // that silently does nothing.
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
        // This can parse a further file before it returns; with World::loadTemplate behind it,
        // that is also where a template that contains itself is found.
        spec.nested = st.loadNested(tplPath);
        if (!spec.nested) parseFail(st, path, "no template '" + tplPath + "'");
        // The scene test must come before roots[0] is used below: a template has exactly one root,
        // while a scene may have none.
        if (spec.nested->isScene) parseFail(st, path, "'" + tplPath + "' is a scene, not a template");
        // Only the keys actually written are copied, because the spec's own members cannot tell a
        // default from a given value. An instance without "tag" has spec.tag "Untagged", yet must
        // keep the tag its template gives it.
        spec.instanceFields = json::object();
        for (const char* k : {"name", "tag", "active", "position", "rotation", "scale"})
            if (j.contains(k)) spec.instanceFields[k] = j[k];
        if (!j.contains("name")) spec.name = spec.nested->roots[0].name;
        // Without this key spec.overrides stays null, which buildNested takes as nothing to queue.
        // Paths, component names and field names inside it are checked in applyOverride, where the
        // built instance is at hand.
        if (j.contains("overrides")) {
            if (!j["overrides"].is_object()) parseFail(st, path, "field 'overrides': expected an object");
            spec.overrides = j["overrides"];
        }
        if (j.contains("components") || j.contains("children"))
            parseFail(st, path, "a template instance takes overrides, not components or children");
        return spec;
    }

    // Keeps the components in file order. Each type must be registered and have a make function,
    // because build() calls it without a further test.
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
            // As with "name", the type is tested first so that value() cannot throw an error that
            // lacks the object's path.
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
        // Raised around the whole list, so siblings share one depth. A throw skips the decrement,
        // which does no harm because it abandons the whole parse along with st.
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
    // A nested template was counted when it was parsed, so its stored total is used without
    // walking it again. A root with three instances of a 500-object template counts 1 + 3 * 500 =
    // 1501.
    if (spec.nested) return spec.nested->objectCount;
    uint64_t n = 1;
    for (const ObjectSpec& c : spec.children) n = std::min(n + countObjects(c), kNoMore);
    return n;
}

}  // namespace

// Text whose top level is an object with an "objects" key is a scene; all else is parsed as a
// single template root, and a top level that is not an object fails in parseObject.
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
    // Sums all roots, so a scene with an empty list counts 0. The sum is capped at kNoMore, which
    // is why the message below gives no exact figure from there on. Exactly kMaxObjects still
    // passes.
    for (const ObjectSpec& r : data->roots) data->objectCount = std::min(data->objectCount + countObjects(r), kNoMore);
    if (data->objectCount > TemplateData::kMaxObjects)
        throw TemplateError(path + ": makes " + (data->objectCount >= kNoMore ? "billions of" : std::to_string(data->objectCount)) +
                            " objects with its nested templates, more than the " +
                            std::to_string(TemplateData::kMaxObjects) + " one instantiation may make");
    return data;
}

// ---------------------------------------------------------------- instantiation

// Builds a template's objects outside the scene, sets their fields, then attaches them; a failure
// anywhere destroys what was built, so nothing half-built stays.
class TemplateInstantiator {
public:
    // Use one instantiator for one buildAll call: the queues are not cleared afterwards, so a
    // second call would apply the old entries again through pointers to objects that may be gone.
    explicit TemplateInstantiator(World& w) : world_(w) {}

    // One Context exists for each template being built, nested ones included. It decides where
    // reference paths start and which file an error names.
    struct Context : LoadContext {
        TemplateInstantiator* self;
        const TemplateData* data;
        std::vector<SceneObject*> tops;  // the template root, or the scene's roots
        std::string objectPath;
        // In a template the path starts below the root, "" being the root itself; in a scene its
        // first part names a root. "Player/Body/Head" splits at index 6 into the root "Player" and
        // the path "Body/Head" below it. It relies on tops being filled, so no field may be read
        // while objects are still being built.
        SceneObject* resolveObject(std::string_view path) override {
            SceneObject* found = nullptr;
            if (!data->isScene) {
                found = path.empty() ? tops[0] : tops[0]->findPath(path);
            } else {
                const size_t slash = path.find('/');
                // Roots may share a name: when the first match lacks the rest of the path, the
                // search goes on to the next root of that name.
                for (SceneObject* t : tops)
                    if (t->name() == path.substr(0, slash)) {
                        found = slash == std::string_view::npos ? t : t->findPath(path.substr(slash + 1));
                        if (found) break;
                    }
            }
            if (!found) fail("no object at '" + std::string(path) + "'");
            return found;
        }
        std::shared_ptr<const TemplateData> loadTemplate(std::string_view path) override {
            return self->world_.loadTemplate(path);
        }
        std::shared_ptr<void> loadAsset(std::type_index type, std::string_view path) override {
            return self->world_.loadAsset(type, path);
        }
        std::string where() const {
            return data->path + ": object '" + objectPath + "': field '" + fieldPath() + "'";
        }
        [[noreturn]] void fail(const std::string& what) override {
            throw TemplateError(where() + ": " + what);
        }
        void warn(const std::string& what) override { Log::warning(where() + ": " + what); }
    };

    // A component's fields, waiting until all objects exist. The pointers own nothing: the
    // component belongs to the tree being built and the JSON to the TemplateData, so both must
    // live until buildAll returns.
    struct PendingFields {
        Context* ctx;
        Component* component;
        const TypeInfo* type;
        const json* fields;
        std::string objectPath;
    };

    // Members are written directly and nothing is attached or shown here. The path is for
    // messages; for a nested instance it uses the instance's name, not that of the template's
    // root.
    std::unique_ptr<SceneObject> build(const ObjectSpec& spec, Context& ctx, const std::string& path) {
        if (spec.nested) return buildNested(spec, ctx, path);
        std::unique_ptr<SceneObject> obj(new SceneObject(world_, spec.name));
        obj->tag_ = spec.tag;
        obj->active_ = spec.active;
        obj->localPosition_ = spec.position;
        obj->localRotation_ = spec.rotation;
        obj->localScale_ = spec.scale;
        for (auto& cs : spec.components) {
            std::unique_ptr<Component> c = cs.type->make();
            c->object_ = obj.get();
            // Only a Behaviour has an enabled flag, so for other components the value from the
            // file has no effect.
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->enabled_ = cs.enabled;
            pending_.push_back({&ctx, c.get(), cs.type, &cs.fields, path});
            obj->components_.push_back(std::move(c));
        }
        for (auto& child : spec.children) {
            auto c = build(child, ctx, path + "/" + child.name);
            c->parent_ = obj.get();
            obj->children_.push_back(std::move(c));
        }
        return obj;
    }

    // The instance gets a Context of its own, so references inside the nested template start at
    // its own root. Changes written on the instance belong to the outer file and are applied and
    // reported through `outer`.
    std::unique_ptr<SceneObject> buildNested(const ObjectSpec& spec, Context& outer,
                                             const std::string& path) {
        auto ctx = std::make_unique<Context>();
        ctx->self = this;
        ctx->data = spec.nested.get();
        const ObjectSpec& rootSpec = spec.nested->roots[0];
        auto root = build(rootSpec, *ctx, rootSpec.name);
        ctx->tops = {root.get()};
        const json& f = spec.instanceFields;
        outer.objectPath = path;
        // Renaming the root does not disturb references inside the nested template, since their
        // paths do not contain the root's name.
        if (f.contains("name")) root->name_ = f["name"].get<std::string>();
        applyObjectChanges(*root, f, outer);
        // Queued after build() has returned, so overrides from deeper levels are already in the
        // list. Inner ones therefore run first, and the outermost file has the last word when both
        // change the same field.
        if (!spec.overrides.is_null()) overrides_.push_back({&outer, root.get(), &spec.overrides, path});
        // Queued entries point to this Context. Moving the unique_ptr leaves the Context at its
        // address, so those pointers stay valid while the vector grows.
        contexts_.push_back(std::move(ctx));
        return root;
    }

    void applyObjectChanges(SceneObject& o, const json& j, Context& ctx) {
        auto vec = [&](const char* key) {
            ctx.pushField(key);
            vec3 v;
            readFloats(j[key], &v[0], 3, ctx);
            ctx.popField();
            return v;
        };
        // The pushed key is never popped because fail() throws; it is there so that the message
        // names the field.
        auto need = [&](const char* key, bool ok, const char* expected) {
            if (ok) return;
            ctx.pushField(key);
            ctx.fail(expected);
        };
        if (j.contains("tag")) {
            need("tag", j["tag"].is_string(), "expected text");
            o.tag_ = j["tag"].get<std::string>();
        }
        if (j.contains("active")) {
            need("active", j["active"].is_boolean(), "expected true or false");
            o.active_ = j["active"].get<bool>();
        }
        if (j.contains("position")) o.localPosition_ = vec("position");
        if (j.contains("rotation")) o.localRotation_ = fromEuler(vec("rotation"));
        if (j.contains("scale")) o.localScale_ = vec("scale");
        o.invalidateWorld();
    }

    // A field's reader may fail outside the template's own checks (an asset that does not decode);
    // the error then gets the template's file, object and field in front of its own message.
    static void readField(const FieldInfo& fi, Component& c, const json& value, Context& ctx) {
        try {
            fi.read(c, value, ctx);
        } catch (const TemplateError&) {
            throw;
        } catch (const std::exception& e) {
            ctx.fail(e.what());
        }
    }

    void applyFields(const PendingFields& p) {
        // All components of one template share the Context, so the path must be set again for each
        // entry, or errors would name whichever object was handled before.
        p.ctx->objectPath = p.objectPath;
        // The JSON library keeps object keys sorted, so fields are read in order of their names,
        // not in the order of the file.
        for (auto& [name, value] : p.fields->items()) {
            const FieldInfo* fi = p.type->findField(name);
            if (!fi) p.ctx->fail("unknown field '" + name + "' of " + p.type->name);
            readField(*fi, *p.component, value, *p.ctx);
        }
    }

    // Here ctx is the Context of the file that holds the instance, while root is the instance's
    // root. A reference given as an override value is thus resolved from the outer template or
    // scene.
    struct PendingOverride {
        Context* ctx;
        SceneObject* root;
        const json* overrides;
        std::string path;
    };

    void applyOverride(const PendingOverride& ov) {
        // Keys come sorted, so "" is handled before "Body" and "Body" before "Body/Head". Each
        // path is looked up with the names that objects have at that moment, including names
        // changed by earlier overrides.
        for (auto& [objPath, changes] : ov.overrides->items()) {
            ov.ctx->objectPath = ov.path + (objPath.empty() ? "" : "/" + objPath);
            SceneObject* target = objPath.empty() ? ov.root : ov.root->findPath(objPath);
            if (!target) ov.ctx->fail("override: no object '" + objPath + "' in the instance");
            if (!changes.is_object()) ov.ctx->fail("override of '" + objPath + "' must be an object");
            if (changes.contains("name")) {
                if (!changes["name"].is_string()) ov.ctx->fail("override of 'name': expected text");
                target->name_ = changes["name"].get<std::string>();
            }
            applyObjectChanges(*target, changes, *ov.ctx);
            for (auto& [key, val] : changes.items()) {
                // These keys were handled above for the object itself; every other key must name a
                // component type.
                if (key == "name" || key == "tag" || key == "active" || key == "position" ||
                    key == "rotation" || key == "scale")
                    continue;
                const TypeInfo* t = TypeRegistry::instance().byName(key);
                if (!t) ov.ctx->fail("override: unknown component type '" + key + "'");
                Component* c = target->getComponentByType(*t);
                if (!c) ov.ctx->fail("override: '" + objPath + "' has no " + key);
                if (!val.is_object()) ov.ctx->fail("override of " + key + " must be an object");
                for (auto& [fname, fval] : val.items()) {
                    // Tested before the field lookup because "enabled" belongs to the component,
                    // not to its registered fields. A component that is not a Behaviour accepts
                    // the key without effect.
                    if (fname == "enabled") {
                        if (!fval.is_boolean())
                            ov.ctx->fail("override of " + key + ".enabled: expected true or false");
                        if (auto* b = dynamic_cast<Behaviour*>(c)) b->enabled_ = fval.get<bool>();
                        continue;
                    }
                    const FieldInfo* fi = t->findField(fname);
                    if (!fi) ov.ctx->fail("override: unknown field '" + fname + "' of " + key);
                    readField(*fi, *c, fval, *ov.ctx);
                }
            }
        }
    }

    // Builds every root of `data`; the caller attaches them.
    std::vector<std::unique_ptr<SceneObject>> buildAll(const TemplateData& data) {
        auto ctx = std::make_unique<Context>();
        ctx->self = this;
        ctx->data = &data;
        std::vector<std::unique_ptr<SceneObject>> built;
        for (auto& r : data.roots) {
            built.push_back(build(r, *ctx, r.name));
            // Taken from the root specs of the file being built; the roots of nested templates do
            // not pass through here.
            built.back()->persistent_ = r.persistent;
            ctx->tops.push_back(built.back().get());
        }
        contexts_.push_back(std::move(ctx));
        // Nested instances were built first, so their own fields go first; overrides come last.
        for (auto& p : pending_) applyFields(p);
        // If anything throws here or above, `built` goes out of scope and destroys the whole tree.
        for (auto& o : overrides_) applyOverride(o);
        return built;
    }

private:
    World& world_;
    std::vector<PendingFields> pending_;
    std::vector<PendingOverride> overrides_;
    std::vector<std::unique_ptr<Context>> contexts_;
};

// Returns the cached template, or reads and parses it. A null result means the store has no such
// text; malformed content throws instead.
std::shared_ptr<const TemplateData> World::loadTemplate(std::string_view pathIn) {
    const std::string path(pathIn);
    if (auto it = impl_->templates.find(path); it != impl_->templates.end()) return it->second;
    if (!assets_) throw std::logic_error("the World has no resource store to load '" + path + "' from");
    auto& stack = impl_->loadingTemplates;
    // The stack lists the templates now being parsed. If A nests B and B nests A, the second
    // request for A finds it here; without the test the two would load each other without end.
    if (std::find(stack.begin(), stack.end(), path) != stack.end())
        throw TemplateError(path + ": the template contains itself");
    auto text = assets_->readText(path);
    if (!text) return nullptr;
    stack.push_back(path);
    std::shared_ptr<TemplateData> data;
    try {
        data = TemplateData::parse(path, *text, [this](const std::string& p) { return loadTemplate(p); });
    } catch (...) {
        // The path must leave the stack on failure too, or the next attempt to load it would be
        // reported as a template that contains itself.
        stack.pop_back();
        throw;
    }
    stack.pop_back();
    impl_->templates[path] = data;
    return data;
}

// The caller must already have put obj into its owner's list; only the parent pointer and the
// state are set here.
void World::attachToScene(SceneObject& obj, SceneObject* parent) {
    for (SceneObject* o : obj.subtree()) o->inScene_ = true;
    obj.parent_ = parent;
    obj.invalidateWorld();
    // An inactive object, or one under a parent that is not shown, is in the scene but stays
    // hidden. A root has no parent to test, so its own flag decides.
    if (!obj.active_ || (parent && !parent->shown_)) return;
    showSubtree(obj);
}

SceneObject& World::instantiate(const std::shared_ptr<const TemplateData>& tpl, SceneObject* parent) {
    if (!tpl) throw TemplateError("instantiate: the template is missing (none)");
    if (tpl->isScene) throw TemplateError(tpl->path + ": a scene cannot be instantiated as a template");
    TemplateInstantiator inst(*this);
    auto built = inst.buildAll(*tpl);
    std::unique_ptr<SceneObject> root = std::move(built[0]);
    // A template file may carry "persistent", but it counts only for the roots of a scene.
    root->persistent_ = false;
    // Taken before the move below: moving the unique_ptr empties `root`, while the object stays
    // where it is.
    SceneObject& ref = *root;
    if (parent)
        parent->children_.push_back(std::move(root));
    else
        roots_.push_back(std::move(root));
    attachToScene(ref, parent);
    return ref;
}

SceneObject& World::instantiate(const TemplateRef& tpl, SceneObject* parent) {
    if (!tpl.data) throw TemplateError("instantiate: the template '" + tpl.path + "' is missing (none)");
    return instantiate(tpl.data, parent);
}

SceneObject& World::instantiate(std::string_view path, SceneObject* parent) {
    auto tpl = loadTemplate(path);
    if (!tpl) throw TemplateError("instantiate: no template '" + std::string(path) + "'");
    return instantiate(tpl, parent);
}

void World::loadScene(std::string_view name) {
    const std::string path = "Scenes/" + std::string(name);
    auto data = loadTemplate(path);
    if (!data) throw TemplateError("no scene '" + path + "'");
    // Build first, so a malformed scene leaves the current one as it was.
    TemplateInstantiator inst(*this);
    std::vector<std::unique_ptr<SceneObject>> built = inst.buildAll(*data);
    // Then everything that does not persist goes, with its destroyed hooks.
    std::vector<SceneObject*> doomed;
    // The roots are collected first, so no loop over roots_ is running while objects are
    // destroyed.
    for (auto& r : roots_)
        if (!r->persistent_) doomed.push_back(r.get());
    for (SceneObject* o : doomed) destroyObjectNow(*o);
    // Set after the old objects are gone, so code that runs during their destruction still finds
    // the old scene's name.
    sceneName_ = std::string(name);
    // All objects are in place and referenced before the first creation hook runs.
    std::vector<SceneObject*> added;
    for (auto& b : built) {
        added.push_back(b.get());
        roots_.push_back(std::move(b));
    }
    // The whole load is one batch, so that type order spans the scene.
    std::vector<Behaviour*> batch;
    // Marks every new object as in the scene before markShown handles the first root.
    for (SceneObject* r : added)
        for (SceneObject* o : r->subtree()) o->inScene_ = true;
    for (SceneObject* r : added) markShown(*r, batch);
    activate(batch);
}

// ---------------------------------------------------------------- assets

namespace {
// The map is a local static so that it is made on first use: loaders register during static
// initialization, whose order between source files is not fixed.
std::map<std::type_index, World::AssetLoader>& assetLoaders() {
    static std::map<std::type_index, World::AssetLoader> loaders;
    return loaders;
}

// Text assets come with the core.
[[maybe_unused]] const bool textLoaderRegistered = [] {
    World::registerAssetLoader(
        typeid(TextAsset), [](World& w, std::string_view path) -> std::shared_ptr<void> {
            if (!w.assets()) return nullptr;
            auto text = w.assets()->readText(path);
            if (!text) return nullptr;
            // The name is the part after the last slash, extension included: "Texts/intro.txt"
            // gives "intro.txt". A path without a slash is used whole.
            const size_t slash = path.rfind('/');
            auto asset = std::make_shared<TextAsset>();
            asset->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
            asset->text = std::move(*text);
            return asset;
        });
    return true;
}();
}  // namespace

void World::registerAssetLoader(std::type_index type, AssetLoader loader) {
    // Registering a type again replaces its loader; assets already cached stay as they are.
    assetLoaders()[type] = std::move(loader);
}

std::shared_ptr<void> World::loadAsset(std::type_index type, std::string_view path) {
    // The type is part of the key, so one path loaded as two types gives two entries and never
    // returns an object of the wrong type.
    auto key = std::make_pair(type, std::string(path));
    if (auto it = impl_->assets.find(key); it != impl_->assets.end()) return it->second;
    auto loader = assetLoaders().find(type);
    if (loader == assetLoaders().end())
        throw std::logic_error("no asset loader for the type of '" + std::string(path) + "'");
    auto asset = loader->second(*this, path);
    // A null result is not cached, so a later call runs the loader again.
    if (asset) impl_->assets[key] = asset;
    return asset;
}

size_t World::releaseUnusedAssets() {
    // A template or asset can hold others (a sprite its texture, a template its nested ones): repeat
    // until a pass frees nothing more.
    auto onlyCached = [](const auto& entry) { return entry.second.use_count() == 1; };
    size_t released = 0;
    for (;;) {
        const size_t n =
            std::erase_if(impl_->assets, onlyCached) + std::erase_if(impl_->templates, onlyCached);
        if (n == 0) return released;
        released += n;
    }
}

void World::releaseUnusedAssetsAtEndOfFrame() {
    // Only raises a flag; nothing is freed during this call, and repeated calls change nothing
    // more.
    impl_->releaseAssetsAtEnd = true;
}

size_t World::cachedAssetCount() const {
    // Counts cache entries, parsed templates and scenes included, not assets alone.
    return impl_->assets.size() + impl_->templates.size();
}

}  // namespace gg

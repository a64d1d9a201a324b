// Building objects from parsed templates and scenes: World::instantiate and World::loadScene.
#include <stdexcept>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/template.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gg {

using nlohmann::json;

// ---------------------------------------------------------------- instantiation

// Builds a template's objects outside the scene, sets their fields, then attaches them; a failure
// anywhere destroys what was built, so nothing half-built stays.
class TemplateInstantiator {
public:
    explicit TemplateInstantiator(World& w) : world_(w) {}

    // Ties loading callbacks to one template: `data` gives the file for messages and `tops` the
    // starting points for references. Nested instances each get their own.
    struct Context : LoadContext {
        TemplateInstantiator* self;
        const TemplateData* data;
        // Filled only after the objects are built, so resolveObject must not be called before
        // that.
        std::vector<SceneObject*> tops;  // the template root, or the scene's roots
        std::string objectPath;
        SceneObject* resolveObject(std::string_view path) override {
            SceneObject* found = nullptr;
            if (!data->isScene) {
                found = path.empty() ? tops[0] : tops[0]->findPath(path);
            } else {
                // With no slash, npos makes substr take the whole path as the root's name.
                // "Camera" finds the root itself, while "Camera/Lens" looks for "Lens" below it.
                const size_t slash = path.find('/');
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
        // Built from the current objectPath and field stack, so both must be up to date before
        // anything that can fail.
        std::string where() const {
            return data->path + ": object '" + objectPath + "': field '" + fieldPath() + "'";
        }
        [[noreturn]] void fail(const std::string& what) override {
            throw TemplateError(where() + ": " + what);
        }
        void warn(const std::string& what) override { Log::warning(where() + ": " + what); }
    };

    // Work left for applyFields. It borrows the component from the new tree and the JSON from the
    // template data, and neither may go away before the queue has run.
    struct PendingFields {
        Context* ctx;
        Component* component;
        const TypeInfo* type;
        const json* fields;
        std::string objectPath;
    };

    // Works depth first: an object's components are queued before those of its children. Parents
    // own children through children_, and parent_ is only a pointer back.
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
            const Component& made = *c;
            // typeid of a reference to a polymorphic object gives the dynamic type, so the
            // registry is asked for the class that make() really created, not for Component.
            c->typeInfo_ = TypeRegistry::instance().byType(typeid(made));
            // Set whatever the lookup returned, so the flag records that it was done, not that it
            // found something.
            c->typeInfoKnown_ = true;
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

    std::unique_ptr<SceneObject> buildNested(const ObjectSpec& spec, Context& outer,
                                             const std::string& path) {
        auto ctx = std::make_unique<Context>();
        ctx->self = this;
        ctx->data = spec.nested.get();
        const ObjectSpec& rootSpec = spec.nested->roots[0];
        // The nested tree is named from its own root, so errors in its fields are reported by the
        // nested file's paths, not by the place of the instance.
        auto root = build(rootSpec, *ctx, rootSpec.name);
        ctx->tops = {root.get()};
        const json& f = spec.instanceFields;
        // applyObjectChanges reports through `outer`, whose path may still be that of an earlier
        // instance.
        outer.objectPath = path;
        if (f.contains("name")) root->name_ = f["name"].get<std::string>();
        applyObjectChanges(*root, f, outer);
        // Entries hold the outer Context because override values are written in the outer file:
        // their references start there, and their errors name that file. Waiting also lets the
        // template's own references resolve before an override can rename an object.
        if (!spec.overrides.is_null()) overrides_.push_back({&outer, root.get(), &spec.overrides, path});
        contexts_.push_back(std::move(ctx));
        return root;
    }

    // Serves both the instance's own keys and each override entry. Keys that are absent leave the
    // built value alone, so an instance that gives only "position" keeps the template's rotation
    // and scale.
    void applyObjectChanges(SceneObject& o, const json& j, Context& ctx) {
        auto vec = [&](const char* key) {
            ctx.pushField(key);
            vec3 v;
            readFloats(j[key], &v[0], 3, ctx);
            ctx.popField();
            return v;
        };
        auto need = [&](const char* key, bool ok, const char* expected) {
            if (ok) return;
            ctx.pushField(key);
            ctx.fail(expected);
        };
        if (j.contains("tag")) {
            need("tag", j["tag"].is_string(), "expected text");
            o.setTag(j["tag"].get<std::string>());
        }
        if (j.contains("active")) {
            need("active", j["active"].is_boolean(), "expected true or false");
            o.active_ = j["active"].get<bool>();
        }
        if (j.contains("position")) o.localPosition_ = vec("position");
        if (j.contains("rotation")) o.localRotation_ = fromEuler(vec("rotation"));
        if (j.contains("scale")) o.localScale_ = vec("scale");
        // Called once after the direct writes to the local placement, even if j held no placement
        // key.
        o.invalidateWorld();
    }

    // A field's reader may fail outside the template's own checks (an asset that does not decode);
    // the error then gets the template's file, object and field in front of its own message.
    static void readField(const FieldInfo& fi, Component& c, const json& value, Context& ctx) {
        try {
            fi.read(c, value, ctx);
        } catch (const TemplateError&) {
            // Passed on unchanged, because a TemplateError already has its full message; going
            // through ctx.fail would put a second place in front.
            throw;
        } catch (const std::exception& e) {
            ctx.fail(e.what());
        }
    }

    void applyFields(const PendingFields& p) {
        p.ctx->objectPath = p.objectPath;
        for (auto& [name, value] : p.fields->items()) {
            // Looked up again to get the FieldInfo; parsing tested the name but kept only the
            // JSON.
            const FieldInfo* fi = p.type->findField(name);
            if (!fi) p.ctx->fail("unknown field '" + name + "' of " + p.type->name);
            readField(*fi, *p.component, value, *p.ctx);
        }
    }

    struct PendingOverride {
        Context* ctx;
        SceneObject* root;
        const json* overrides;
        std::string path;
    };

    void applyOverride(const PendingOverride& ov) {
        for (auto& [objPath, changes] : ov.overrides->items()) {
            // For an instance at "Level/Fruit3", the key "Body" is reported as "Level/Fruit3/Body"
            // and the key "" as "Level/Fruit3".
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
                if (key == "name" || key == "tag" || key == "active" || key == "position" ||
                    key == "rotation" || key == "scale")
                    continue;
                const TypeInfo* t = TypeRegistry::instance().byName(key);
                if (!t) ov.ctx->fail("override: unknown component type '" + key + "'");
                Component* c = target->getComponentByType(*t);
                if (!c) ov.ctx->fail("override: '" + objPath + "' has no " + key);
                if (!val.is_object()) ov.ctx->fail("override of " + key + " must be an object");
                for (auto& [fname, fval] : val.items()) {
                    // Handled apart from the registered fields, so in an override this key always
                    // means the component's own flag.
                    if (fname == "enabled") {
                        if (!fval.is_boolean())
                            ov.ctx->fail("override of " + key + ".enabled: expected true or false");
                        if (auto* b = dynamic_cast<Behaviour*>(c)) b->enabled_ = fval.get<bool>();
                        continue;
                    }
                    const FieldInfo* fi = t->findField(fname);
                    // The first check of this name: parsing does not look inside overrides, so a
                    // misspelt field shows up only when an instance is built.
                    if (!fi) ov.ctx->fail("override: unknown field '" + fname + "' of " + key);
                    readField(*fi, *c, fval, *ov.ctx);
                }
            }
        }
    }

    // Builds every root of `data`; the caller attaches them.
    std::vector<std::unique_ptr<SceneObject>> buildAll(const TemplateData& data) {
        // Three steps in a fixed order: build all roots, then read the queued fields, then apply
        // overrides. Fields need every object in place, and overrides must replace values that the
        // fields have set.
        auto ctx = std::make_unique<Context>();
        ctx->self = this;
        ctx->data = &data;
        std::vector<std::unique_ptr<SceneObject>> built;
        for (auto& r : data.roots) {
            built.push_back(build(r, *ctx, r.name));
            built.back()->persistent_ = r.persistent;
            ctx->tops.push_back(built.back().get());
        }
        // Kept until the instantiator is destroyed, because the queues run below still point to
        // it.
        contexts_.push_back(std::move(ctx));
        // Nested instances were built first, so their own fields go first; overrides come last.
        for (auto& p : pending_) applyFields(p);
        for (auto& o : overrides_) applyOverride(o);
        return built;
    }

private:
    World& world_;
    std::vector<PendingFields> pending_;
    std::vector<PendingOverride> overrides_;
    std::vector<std::unique_ptr<Context>> contexts_;
};

void World::attachToScene(SceneObject& obj, SceneObject* parent) {
    // Raised on every attach, also when the object then stays hidden.
    ++structureRevision_;
    for (SceneObject* o : obj.subtree()) o->inScene_ = true;
    obj.parent_ = parent;
    obj.invalidateWorld();
    if (!obj.active_ || (parent && !parent->shown_)) return;
    showSubtree(obj);
}

SceneObject& World::instantiate(const std::shared_ptr<const TemplateData>& tpl, SceneObject* parent) {
    if (!tpl) throw TemplateError("instantiate: the template is missing (none)");
    if (tpl->isScene) throw TemplateError(tpl->path + ": a scene cannot be instantiated as a template");
    TemplateInstantiator inst(*this);
    auto built = inst.buildAll(*tpl);
    // A template has exactly one root, so the first entry is the whole result.
    std::unique_ptr<SceneObject> root = std::move(built[0]);
    root->persistent_ = false;
    SceneObject& ref = *root;
    // Ownership goes to the parent's children or to the World's roots before attachToScene, so the
    // object already has its place when it is shown.
    if (parent)
        parent->children_.push_back(std::move(root));
    else
        roots_.push_back(std::move(root));
    attachToScene(ref, parent);
    return ref;
}

SceneObject& World::instantiate(const TemplateRef& tpl, SceneObject* parent) {
    // Tested here, although the overload below tests too, because only the TemplateRef still knows
    // the path for the message.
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
    // Until this returns, the new objects belong only to `built`; a throw destroys them and the
    // old roots stay in place.
    std::vector<std::unique_ptr<SceneObject>> built = inst.buildAll(*data);
    // Then everything that does not persist goes, with its destroyed hooks.
    std::vector<SceneObject*> doomed;
    for (auto& r : roots_)
        if (!r->persistent_) doomed.push_back(r.get());
    for (SceneObject* o : doomed) destroyObjectNow(*o);
    sceneName_ = std::string(name);
    // All objects are in place and referenced before the first creation hook runs.
    std::vector<SceneObject*> added;
    for (auto& b : built) {
        // The pointers are kept because `built` is emptied by the moves. Persistent roots that
        // survived stay ahead of the new ones in roots_.
        added.push_back(b.get());
        roots_.push_back(std::move(b));
    }
    // The whole load is one batch, so that type order spans the scene.
    std::vector<Behaviour*> batch;
    for (SceneObject* r : added)
        for (SceneObject* o : r->subtree()) o->inScene_ = true;
    // First gathers behaviours from all roots, then activates them together; activating root by
    // root would order them only within each root.
    for (SceneObject* r : added) markShown(*r, batch);
    activate(batch);
}

}  // namespace gg

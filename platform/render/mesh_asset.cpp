/*
 * Reads a mesh from JSON and registers that reader as the world's loader for Mesh assets.
 * parseMeshAsset builds either a primitive or a mesh from raw arrays, then applies the optional
 * height gradient to both. One context object follows the entry being read, so that field errors
 * come out as RenderError with the file and the entry in front.
 */
#include "platform/render/mesh_asset.h"

#include <memory>

#include "platform/core/field_codec.h"
#include "platform/core/world.h"
#include "platform/render/mesh_display.h"
#include "platform/render/render_error.h"

namespace gg {

namespace {

// Lets the field codecs read a mesh file; their errors name the file and the entry.
class MeshFileContext : public LoadContext {
public:
    explicit MeshFileContext(std::string_view path) : path_(path) {}
    SceneObject* resolveObject(std::string_view) override { refuse("references"); }
    std::shared_ptr<const TemplateData> loadTemplate(std::string_view) override { refuse("templates"); }
    std::shared_ptr<void> loadAsset(std::type_index, std::string_view) override { refuse("assets"); }
    [[noreturn]] void fail(const std::string& what) override {
        const std::string where = fieldPath();
        throw RenderError("Mesh '" + path_ + "': " + (where.empty() ? "" : where + ": ") + what);
    }

private:
    [[noreturn]] void refuse(const char* what) {
        MeshFileContext::fail(std::string("a mesh holds no ") + what);
    }
    std::string path_;
};

// A missing key leaves `out` as it was, so the caller's initial values act as defaults. The test
// is also needed because operator[] on a const json must not be given an absent key. If the read
// throws, the key stays on the path, which does no harm: the error ends the parse and the context
// with it.
template <class T>
void readEntry(const nlohmann::json& j, const char* key, T& out, LoadContext& ctx) {
    if (!j.contains(key)) return;
    ctx.pushField(key);
    FieldCodec<T>::read(j[key], out, ctx);
    ctx.popField();
}

}  // namespace

Mesh parseMeshAsset(std::string_view path, const std::string& text) {
    MeshFileContext ctx(path);
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        ctx.fail(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) ctx.fail("expected an object");

    Mesh m;
    // "primitive" takes precedence: when it is present, any arrays in the file are ignored.
    if (j.contains("primitive")) {
        PrimitiveShape shape = PrimitiveShape::None;
        vec3 size(1.0f);
        float radius = 0.5f, height = 2.0f, tubeRadius = 0.15f;
        int segments = 16, rings = 12;
        readEntry(j, "primitive", shape, ctx);
        readEntry(j, "size", size, ctx);
        readEntry(j, "radius", radius, ctx);
        readEntry(j, "height", height, ctx);
        readEntry(j, "tubeRadius", tubeRadius, ctx);
        readEntry(j, "segments", segments, ctx);
        readEntry(j, "rings", rings, ctx);
        try {
            m = makePrimitive(shape, size, radius, height, tubeRadius, segments, rings);
        } catch (const RenderError& e) {
            // Thrown again through the context so that the message also names the file.
            ctx.fail(e.what());
        }
    } else {
        if (!j.contains("positions") || !j.contains("indices"))
            ctx.fail("expected \"primitive\", or \"positions\" and \"indices\"");
        readEntry(j, "positions", m.positions, ctx);
        readEntry(j, "normals", m.normals, ctx);
        readEntry(j, "colours", m.colours, ctx);
        readEntry(j, "uvs", m.uvs, ctx);
        readEntry(j, "indices", m.indices, ctx);
        if (j.contains("blendShapes")) {
            const nlohmann::json& shapes = j["blendShapes"];
            ctx.pushField("blendShapes");
            if (!shapes.is_array()) ctx.fail("expected a list");
            for (size_t i = 0; i < shapes.size(); ++i) {
                // Puts the list position on the path, so an error in the second shape is reported
                // under [1].
                ctx.pushField("[" + std::to_string(i) + "]");
                if (!shapes[i].is_object()) ctx.fail("expected {\"name\": ..., \"positions\": [...]}");
                BlendShape s;
                readEntry(shapes[i], "name", s.name, ctx);
                readEntry(shapes[i], "positions", s.positionOffsets, ctx);
                readEntry(shapes[i], "normals", s.normalOffsets, ctx);
                m.blendShapes.push_back(std::move(s));
                ctx.popField();
            }
            ctx.popField();
        }
        // Has to run before the normals are computed, since recalculateNormals uses the indices
        // unchecked.
        m.validate("Mesh '" + std::string(path) + "'");
        if (m.normals.empty()) m.recalculateNormals();
    }
    if (j.contains("verticalColours")) {
        std::vector<Color> ends;
        readEntry(j, "verticalColours", ends, ctx);
        // readEntry has already taken the key off the path, so the message names it itself.
        if (ends.size() != 2) ctx.fail("verticalColours: expected [bottom, top]");
        paintVertical(m, ends[0], ends[1]);
    }
    return m;
}

namespace {
// The variable exists so that its initialiser runs the registration during static initialisation.
[[maybe_unused]] const bool meshLoaderRegistered = [] {
    World::registerAssetLoader(typeid(Mesh), [](World& w, std::string_view path) -> std::shared_ptr<void> {
        // A world without an asset store and a path without text both give null, while text that
        // is present but unusable throws.
        if (!w.assets()) return nullptr;
        auto text = w.assets()->readText(path);
        if (!text) return nullptr;
        return std::make_shared<Mesh>(parseMeshAsset(path, *text));
    });
    return true;
}();
}  // namespace

}  // namespace gg

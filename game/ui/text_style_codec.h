// Reading an overlay text style from scene content: {"fontSize": 60, "color": [1, 0, 0, 1], "font": ""},
// every key optional.
#pragma once
#include "platform/core/field_codec.h"
#include "platform/ui/overlay.h"

// A specialization of the engine's codec template, so in the engine's namespace.
namespace gg {

// Must be included before a TextStyle field is registered, as show_fps.cpp does, so that this
// specialization is the one used. An absent key leaves its member of out untouched, so the
// defaults of the owning component survive partial content.
template <>
struct FieldCodec<TextStyle> {
    static void read(const nlohmann::json& j, TextStyle& out, LoadContext& ctx) {
        if (!j.is_object()) ctx.fail("expected a text style {\"fontSize\", \"color\", \"font\"}");
        if (j.contains("fontSize")) {
            // Each push is matched by a pop after the nested read, so the context carries the
            // field's name only while that value is read.
            ctx.pushField("fontSize");
            FieldCodec<int>::read(j["fontSize"], out.fontSize, ctx);
            ctx.popField();
        }
        if (j.contains("color")) {
            ctx.pushField("color");
            FieldCodec<Color>::read(j["color"], out.color, ctx);
            ctx.popField();
        }
        if (j.contains("font")) {
            ctx.pushField("font");
            FieldCodec<std::string>::read(j["font"], out.font, ctx);
            ctx.popField();
        }
    }
};

}  // namespace gg

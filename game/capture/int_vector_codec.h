// Template values for 2D integer vectors (a capture size such as [256, 256]).
#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

// A specialization of the engine's codec template, so in the engine's namespace.
namespace gg {

template <>
struct FieldCodec<glm::ivec2> {
    static void read(const nlohmann::json& j, glm::ivec2& out, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 2) ctx.fail("expected [x, y]");
        for (int i = 0; i < 2; ++i) {
            if (!j[i].is_number_integer()) ctx.fail("expected whole numbers [x, y]");
            out[i] = j[i].get<int>();
        }
    }
};

}  // namespace gg

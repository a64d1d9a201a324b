// ListExtend: placing every element of a list of scene objects or UI rectangles at once, and shuffling
// a list.
#pragma once
#include <type_traits>
#include <vector>

#include "game/framework/framework_error.h"
#include "game/framework/game_namespace.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_rect.h"

namespace gallop {

class ListExtend {
public:
    static void AllToAnchorPos(const std::vector<UiRect*>& list, const vec2& anchorpos) {
        for (UiRect* r : list) {
            if (!r) throw KitError("AllToAnchorPos: the list holds a missing element");
            r->setAnchoredPosition(anchorpos);
        }
    }
    // Elements are scene objects or components on them (a UI rectangle moves its own object).
    template <class T>
    static void AllToLocalPostion(const std::vector<T*>& list, const vec3& pos) {
        for (T* e : list) objectOf(e, "AllToLocalPostion").setLocalPosition(pos);
    }
    template <class T>
    static void AllToPostion(const std::vector<T*>& list, const vec3& pos) {
        for (T* e : list) objectOf(e, "AllToPostion").setPosition(pos);
    }
    template <class T>
    static void AllToScale(const std::vector<T*>& list, const vec3& scale) {
        for (T* e : list) objectOf(e, "AllToScale").setLocalScale(scale);
    }
    // Shuffles the list in place with the engine's seeded random numbers (so a run repeats), and returns it.
    template <class T>
    static std::vector<T>& RandomList(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
            std::swap(list[i], list[Random::range(0, i + 1)]);
        return list;
    }

private:
    template <class T>
    static SceneObject& objectOf(T* e, const char* what) {
        if (!e) throw KitError(std::string(what) + ": the list holds a missing element");
        if constexpr (std::is_base_of_v<SceneObject, T>)
            return *e;
        else
            return e->object();
    }
};

}  // namespace gallop

// Small helpers for tests that drive a whole engine: throwaway scenes, frame steps, look-ups that
// fail loudly with the path they were given.
#pragma once
#include <stdexcept>
#include <string>

#include "platform/core/world.h"
#include "platform/runtime/engine.h"
#include "tests/support/temp_folder.h"

namespace gg::test {

inline SceneObject& objectAt(World& world, const std::string& path) {
    SceneObject* o = world.findPath(path);
    if (!o) throw std::runtime_error("test: no object at '" + path + "'");
    return *o;
}

template <class T>
T& componentAt(World& world, const std::string& path) {
    T* c = objectAt(world, path).getComponent<T>();
    if (!c) throw std::runtime_error("test: no such component at '" + path + "'");
    return *c;
}

// Writes {"objects": [objects]} as a new scene below `resources` and loads it; each scene gets a new
// name, since the World keeps what it has read.
inline void loadTestScene(World& world, const TempFolder& resources, int& counter,
                          const std::string& objects) {
    const std::string name = "Test" + std::to_string(++counter);
    resources.write("Scenes/" + name + ".json", "{\"objects\": [" + objects + "]}");
    world.loadScene(name);
}

inline void stepFrames(Engine& engine, int n, double step = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.stepFrame(step);
}

}  // namespace gg::test

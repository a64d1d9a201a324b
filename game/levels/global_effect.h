// The firework of the finish, on the scene object named "Global_Effect": the runner controllers start
// it at the finish line and stop it when the end panel shows, by by-name messages. Fireworks started
// while a level is played are stopped when that level is left, whatever way it is left.
#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_system.h"

namespace gg {

class GlobalEffect : public Behaviour {
public:
    Ref<ParticleSystem> fireworkPs;
    Ref<SceneObject> firework;

    void PlayFireworkEff();
    void StopFireworkEff();
};

}  // namespace gg

// A 3D label that shows the name of its parent object (a level's name over its track).
#pragma once
#include "platform/core/behaviour.h"

namespace gg {

class SetLevelNameText : public Behaviour {
public:
    void created() override;
};

}  // namespace gg

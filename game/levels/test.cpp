/*
 * Looks the animator up once at creation; if there is none, the error comes only when the key is
 * pressed, through Required.
 */
#include "game/levels/test.h"

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "platform/core/type_registry.h"
#include "platform/input/input_state.h"

namespace gallop {

void Test::created() {
    animator = object().getComponent<Animator>();
}

void Test::everyFrame() {
    if (input().keyWentDown(Key::A)) Required(animator, *this, "animator").play("AAA");
}

GG_REGISTER(Test, Behaviour, "Test") {}

}  // namespace gallop

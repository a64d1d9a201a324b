// The structure check of a level: everything the game looks up in a level template, by tag or
// through a behaviour's scene reference, is there and carries the component it is used through. A
// level that loads can still lack what only a late moment of the run reaches (a misspelt finish line
// tag plays on without fireworks or the pull to the middle, and the stairs never end the run), so the
// validator checks the structure before it plays the level.
//
// What is looked up:
//   tag "WavySpline"  the track (Track), shown at the start
//   tag "FirstCam"    the start camera (Camera), shown at the start
//   tag "Unicorn1"    the first body (Animator), shown at the start
//   tag "Follow"      what runs along the track (PathFollower), shown at the start
//   tag "Player"      the runner (a runner or dress-up controller), shown at the start
//   tag "Tears"       the sad tears, hidden when the run starts, shown at the start
//   tag "FinishLine"  one trigger (BoxCollider) at the end of the track
//   tag "Step"        the stairs' plain steps (BoxCollider), at least one
//   tags "Step2", "Step4", "Step6"  the gated steps (BoxCollider), in that order after the finish line
//   tag "StepEnd"     the top step (BoxCollider), after the gated steps
//   name "FireworkPos"  where the finish's fireworks go off
//   the controller's references (ControllerReferences below) and the camera switch's (LV1_ChangeCam
//   or Ondisable) and the light swap's (ChangeLight)
#pragma once
#include <string>
#include <vector>

namespace gg {
class SceneObject;
}

namespace gg::autoplay {

// A scene reference a level's behaviour must have set, and the component its object must carry
// (empty: any object).
struct RequiredReference {
    const char* field;
    const char* component;
};

// The references of the runner controller ("runner") or the dress-up controller ("dress-up").
const std::vector<RequiredReference>& ControllerReferences(const std::string& kind);

// The problems of the level whose root is `root`, loaded from `file` (say "LevelPrefabs/Level1"): each
// names the file and the object, and what is missing. Empty for a sound level.
std::vector<std::string> CheckLevelStructure(SceneObject& root, const std::string& file);

}  // namespace gg::autoplay

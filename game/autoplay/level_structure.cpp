/*
 * Checks a loaded level tree against what the game will look up in it and returns the failures as
 * texts, without stopping at the first. Two tables tie the reference fields of the runner and
 * dress-up controllers to the component their targets must carry. A Checker indexes the tree by
 * tag and by name once, when it is built, so later changes to the tree go unseen.
 * CheckLevelStructure then runs the tag look-ups, the order of the stairs and the behaviours'
 * references through it, and the problem list grows in that order.
 */
#include "game/autoplay/level_structure.h"

#include <map>

#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/levels/change_light.h"
#include "game/levels/level_behaviour.h"
#include "game/levels/lv1_change_cam.h"
#include "game/levels/ondisable.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/path/track.h"

namespace gg::autoplay {

namespace {

// One row of a controller's table: the field name and component as the public list gives them,
// with a pointer to member so that a live controller's reference can be read in a loop.
template <class C>
struct Field {
    RequiredReference ref;
    Ref<SceneObject> C::*member;
};

// Builds a row from a single spelling of the field: #name becomes the text used in messages and
// &C::name the member that is read, so the two cannot drift apart, and a renamed field stops
// compiling here. C must be the class, or an alias of it, where the macro is used.
#define GG_REF(C, name, component)   \
    Field<C> {                       \
        {#name, component}, &C::name \
    }

const std::vector<Field<UR_PlayeController>>& runnerFields() {
    using C = UR_PlayeController;
    // The rows are checked in this order, so it is also the order of the reported problems. `self`
    // has two rows because its object needs two components; an empty component asks only that the
    // reference is set. A new field of the controller is checked only once it has a row here.
    static const std::vector<Field<C>> fields = {
        GG_REF(C, self, "SlideController"),
        GG_REF(C, self, "BoxCollider"),
        GG_REF(C, fatherFollow, "PathFollower"),
        GG_REF(C, wavySpline, "Track"),
        GG_REF(C, followCam, "Camera"),
        GG_REF(C, endCam, "Camera"),
        GG_REF(C, winCam, "Camera"),
        GG_REF(C, u4Cam, "Camera"),
        GG_REF(C, u1Player, "Animator"),
        GG_REF(C, u2Player, "Animator"),
        GG_REF(C, u3Player, "Animator"),
        GG_REF(C, u4Player, "Animator"),
        GG_REF(C, princess, "Animator"),
        GG_REF(C, u1InitialMud, ""),
        GG_REF(C, u1Mud, ""),
        GG_REF(C, u1Horn, ""),
        GG_REF(C, u1Wings, ""),
        GG_REF(C, u2Mud, ""),
        GG_REF(C, u3Mud, ""),
        GG_REF(C, u4Mud, ""),
        GG_REF(C, u4SecondTail, ""),
        GG_REF(C, u4ThirdTail, ""),
        GG_REF(C, u1Tears, ""),
        GG_REF(C, u2Tears, ""),
        GG_REF(C, u3Tears, ""),
        GG_REF(C, u4Tears, ""),
        GG_REF(C, fxPos, ""),
        GG_REF(C, mudExplodePos, ""),
        GG_REF(C, greenGasFX, ""),
        GG_REF(C, stepTargetPos, ""),
        GG_REF(C, princessTears, ""),
        GG_REF(C, turnAround, ""),
        GG_REF(C, endPos, ""),
    };
    return fields;
}

// Kept apart from the runner's table although many names recur, because a pointer to member
// belongs to one class. A field shared by both controllers has to be changed in both tables.
const std::vector<Field<UR_Lv2_PlayeController>>& dressupFields() {
    using C = UR_Lv2_PlayeController;
    static const std::vector<Field<C>> fields = {
        GG_REF(C, self, "SlideController"),
        GG_REF(C, self, "BoxCollider"),
        GG_REF(C, fatherFollow, "PathFollower"),
        GG_REF(C, wavySpline, "Track"),
        GG_REF(C, followCam, "Camera"),
        GG_REF(C, endCam, "Camera"),
        GG_REF(C, winCam, "Camera"),
        GG_REF(C, virtalRenderCam, "Camera"),
        GG_REF(C, playerUnicorn, "Animator"),
        GG_REF(C, princess, "Animator"),
        GG_REF(C, retinueUnicorn1, "Animator"),
        GG_REF(C, retinueUnicorn2, "Animator"),
        GG_REF(C, retinueUnicorn3, "Animator"),
        GG_REF(C, slit1, "BoxCollider"),
        GG_REF(C, slit2, "BoxCollider"),
        GG_REF(C, carpet1, "BlendShapeDisplay"),
        GG_REF(C, carpet2, "BlendShapeDisplay"),
        GG_REF(C, tears, ""),
        GG_REF(C, mud, ""),
        GG_REF(C, originalHair, ""),
        GG_REF(C, hair, ""),
        GG_REF(C, shoes, ""),
        GG_REF(C, dirtyShoes, ""),
        GG_REF(C, wings, ""),
        GG_REF(C, bow, ""),
        GG_REF(C, dirtyBow, ""),
        GG_REF(C, clothes, ""),
        GG_REF(C, dirtyClothes, ""),
        GG_REF(C, fxPos, ""),
        GG_REF(C, mudExplodePos, ""),
        GG_REF(C, greenGasFX, ""),
        GG_REF(C, stepTargetPos, ""),
        GG_REF(C, princessTears, ""),
        GG_REF(C, turnAround, ""),
        GG_REF(C, endPos, ""),
        GG_REF(C, prop, ""),
        GG_REF(C, light1, ""),
        GG_REF(C, light2, ""),
        GG_REF(C, retinueParent, ""),
        GG_REF(C, retinuePosition, ""),
        GG_REF(C, ru1FollowCondition, ""),
        GG_REF(C, ru2FollowCondition, ""),
        GG_REF(C, ru3FollowCondition, ""),
        GG_REF(C, demandCloud1, ""),
        GG_REF(C, demandCloud2, ""),
        GG_REF(C, demandCloud3, ""),
        GG_REF(C, retinuePos1, ""),
        GG_REF(C, retinuePos2, ""),
        GG_REF(C, retinuePos3, ""),
        GG_REF(C, lavaBoiling1, ""),
        GG_REF(C, lavaBoiling2, ""),
    };
    return fields;
}

#undef GG_REF

// Drops the pointers to members, so the result no longer depends on the controller's type and can
// be handed out through the header. The order is kept, and `self` still appears twice.
template <class C>
std::vector<RequiredReference> referencesOf(const std::vector<Field<C>>& fields) {
    std::vector<RequiredReference> out;
    for (const Field<C>& f : fields) out.push_back(f.ref);
    return out;
}

// Whether `obj` carries a component of the registered class `name` or of one derived from it.
bool carries(const SceneObject& obj, const std::string& name) {
    // The registry may know nothing of a name. Then only an equal type name can match, which is
    // why names are compared first and the pointers are tested before isA.
    const TypeInfo* wanted = TypeRegistry::instance().byName(name);
    for (const auto& c : obj.components()) {
        if (c->typeName() == name) return true;
        const TypeInfo* t = TypeRegistry::instance().byName(c->typeName());
        if (wanted && t && t->isA(*wanted)) return true;
    }
    return false;
}

// Walks depth first, a parent before its children, so the front of each list is the first object
// met in the tree. Untagged objects get no entry by tag.
void collect(SceneObject& o, std::map<std::string, std::vector<SceneObject*>>& byTag,
             std::map<std::string, std::vector<SceneObject*>>& byName) {
    if (!o.tag().empty()) byTag[o.tag()].push_back(&o);
    byName[o.name()].push_back(&o);
    for (SceneObject* c : o.children()) collect(*c, byTag, byName);
}

// Holds the index of one level and gathers its problems. The lists point at objects the scene
// owns, so a Checker must not outlive the tree it was built on.
class Checker {
public:
    Checker(SceneObject& root, const std::string& file) : root_(root), file_(file) {
        collect(root, byTag_, byName_);
    }

    // Objects are named by their path in the template, from the level's root.
    std::string pathOf(const SceneObject& o) const {
        // Cuts off the path of the root's parent and the one separator after it: with the root at
        // "Main/Level1", a child at "Main/Level1/Track" reads "Level1/Track". A root without a
        // parent keeps the full path.
        std::string p = o.path();
        if (const SceneObject* up = root_.parent()) p.erase(0, up->path().size() + 1);
        return p;
    }

    void problem(const SceneObject& at, const std::string& what) {
        problems.push_back(file_ + ": '" + pathOf(at) + "': " + what);
    }

    // The objects tagged `tag`; a problem on the root when there are fewer than `least`.
    const std::vector<SceneObject*>& tagged(const std::string& tag, const std::string& role,
                                            size_t least = 1) {
        // Looking up an unknown tag adds an empty list, so the returned reference is valid even
        // when nothing was found. It stays valid through later look-ups, since std::map does not
        // move its elements.
        const std::vector<SceneObject*>& found = byTag_[tag];
        if (found.size() < least) problem(root_, "no object tagged \"" + tag + "\" (" + role + ")");
        return found;
    }

    void needs(const SceneObject& obj, const std::string& component, const std::string& what) {
        if (!component.empty() && !carries(obj, component)) problem(obj, what + " has no " + component);
    }

    // The start's look-ups: one shown object for each tag, with the component it is used through.
    void startTag(const std::string& tag, const std::string& component, const std::string& role) {
        // Only the first object with the tag is examined, and a second one is not reported here,
        // unlike in trigger(). When there is none, tagged() has already added the problem.
        const auto& found = tagged(tag, role);
        if (found.empty()) return;
        if (!found.front()->isShown())
            problem(*found.front(), "tagged \"" + tag + "\" is hidden at the start; the run cannot start");
        needs(*found.front(), component, "tagged \"" + tag + "\"");
    }

    // A trigger tagged `tag`, one or at least one; its distance along the track, or -1.
    float trigger(const std::string& tag, const std::string& role, bool many = false) {
        // Extra objects give one problem, placed at the second, however many there are.
        const auto& found = tagged(tag, role);
        if (found.size() > 1 && !many)
            problem(*found[1], "a second object tagged \"" + tag + "\" (" + role + ")");
        float at = -1;
        for (SceneObject* o : found) {
            needs(*o, "BoxCollider", "tagged \"" + tag + "\"");
            // The colliders of all found objects are checked, but the distance is taken from the
            // first one with a TrackPlaced; a negative distance counts as not found yet. An object
            // without a TrackPlaced adds no problem, it only leaves -1, and the caller then skips
            // its order test.
            if (auto* p = o->getComponent<TrackPlaced>(); p && at < 0) at = p->distance;
        }
        return at;
    }

    template <class C>
    void references(const C& owner, const std::vector<Field<C>>& fields) {
        for (const Field<C>& f : fields) {
            const std::string name = owner.typeName() + "." + f.ref.field;
            SceneObject* target = (owner.*f.member).get();
            if (!target) {
                // A field with several rows, such as `self`, is reported as unset once: the count
                // is 0 only the first time its name comes by. When the field is set, each row
                // still checks its own component.
                if (!seen_[name]++) problem(owner.object(), name + " is not set");
                continue;
            }
            needs(*target, f.ref.component, name + " ('" + pathOf(*target) + "')");
        }
    }

    // For behaviours with a few references and no table. There is no counting by name here, so two
    // components of the same class that both lack the field give two problems.
    void reference(const Component& owner, const Ref<SceneObject>& ref, const char* field,
                   const char* component) {
        const std::string name = owner.typeName() + "." + field;
        if (SceneObject* target = ref.get())
            needs(*target, component, name + " ('" + pathOf(*target) + "')");
        else
            problem(owner.object(), name + " is not set");
    }

    SceneObject& root_;
    std::string file_;
    std::map<std::string, std::vector<SceneObject*>> byTag_;
    std::map<std::string, std::vector<SceneObject*>> byName_;
    std::map<std::string, int> seen_;
    std::vector<std::string> problems;
};

}  // namespace

// Both lists are built on the first call and kept until the program ends, so callers may hold the
// reference. A kind other than "dress-up" gets the runner's list.
const std::vector<RequiredReference>& ControllerReferences(const std::string& kind) {
    static const std::vector<RequiredReference> runner = referencesOf(runnerFields());
    static const std::vector<RequiredReference> dressup = referencesOf(dressupFields());
    return kind == "dress-up" ? dressup : runner;
}

std::vector<std::string> CheckLevelStructure(SceneObject& root, const std::string& file) {
    Checker c(root, file);
    if (!root.getComponent<LevelBehaviour>()) c.problem(root, "the root has no LevelBehaviour");
    // The run start's look-ups.
    c.startTag("WavySpline", "Track", "the track");
    c.startTag("FirstCam", "Camera", "the start camera");
    c.startTag("Unicorn1", "Animator", "the first body");
    c.startTag("Follow", "PathFollower", "what runs along the track");
    // No component is asked for, since either controller will do; which one it is gets settled
    // further down.
    c.startTag("Player", "", "the runner and its controller");
    c.startTag("Tears", "", "the tears hidden at the start");
    // The finish and the stairs, in order along the track.
    const float finish = c.trigger("FinishLine", "the finish line");
    // The distance is dropped, so the plain steps take no part in the order test below.
    c.trigger("Step", "the stairs' plain steps", true);
    // The latest marker with a known distance. One without a distance is passed over and the next
    // is compared with the marker before it: with Step2 at 100, no Step4 and Step6 at 95, Step6 is
    // reported as standing before Step2. Equal distances are reported too.
    float last = finish;
    const char* last_tag = "FinishLine";
    for (const char* gate : {"Step2", "Step4", "Step6", "StepEnd"}) {
        const float at = c.trigger(gate, std::string(gate) == "StepEnd" ? "the top step" : "a gated step");
        if (at >= 0 && last >= 0 && at <= last)
            c.problem(*c.byTag_[gate].front(), std::string("tagged \"") + gate + "\" stands before \"" +
                                                   last_tag + "\" along the track");
        // A gate out of order still becomes the mark for the next, so one misplaced gate gives one
        // problem: for a finish at 90, then 200, 110 and 120, only the gate at 110 is reported.
        if (at >= 0) last = at, last_tag = gate;
    }
    // The finish's fireworks are moved to the object of this name; without it they go off wherever the
    // Main scene keeps them, away from the finish.
    if (c.byName_["FireworkPos"].empty())
        c.problem(root, "no object named \"FireworkPos\" (where the finish's fireworks go off)");
    // The controller on the object tagged "Player", and what it references.
    const auto& players = c.byTag_["Player"];
    // The same object that startTag examined. Without one the problem is already listed, and the
    // null pointers below skip the controller checks.
    SceneObject* player = players.empty() ? nullptr : players.front();
    auto* runner = player ? player->getComponent<UR_PlayeController>() : nullptr;
    auto* dresser = player ? player->getComponent<UR_Lv2_PlayeController>() : nullptr;
    if (player && !runner && !dresser)
        c.problem(*player, "tagged \"Player\" has neither a UR_PlayeController nor a UR_Lv2_PlayeController");
    // The table is picked by the controller actually found, so the caller need not know the kind
    // of level.
    if (runner) c.references(*runner, runnerFields());
    if (dresser) c.references(*dresser, dressupFields());
    // The camera switch at the finish and the light swap.
    for (auto* s : root.getComponentsInChildren<LV1_ChangeCam>(true))
        c.reference(*s, s->followCam, "followCam", "Camera");
    for (auto* s : root.getComponentsInChildren<Ondisable>(true)) {
        c.reference(*s, s->followCam, "followCam", "Camera");
        c.reference(*s, s->light1, "light1", "Light");
        c.reference(*s, s->light2, "light2", "Light");
    }
    for (auto* s : root.getComponentsInChildren<ChangeLight>(true)) {
        c.reference(*s, s->light1, "light1", "Light");
        c.reference(*s, s->light2, "light2", "Light");
    }
    return c.problems;
}

}  // namespace gg::autoplay

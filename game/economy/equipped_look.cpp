/*
 * Keeps the shop's equipped items visible on the player bodies by building small groups of
 * primitive shapes. Each frame everyFrame asks ShownItems for one id per item type and, if those
 * ids or the scene structure changed, calls Dress on each body it finds. Dress turns an id into
 * shapes through partsOf. What a body wears is recorded in the names of its child objects, so
 * dressing it twice with the same items makes nothing new.
 */
#include "game/economy/equipped_look.h"

#include <string>

#include "game/economy/shop_manager.h"
#include "game/framework/game_namespace.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/mesh_display.h"

namespace gallop::Zub {

GG_REGISTER(EquippedLook, Behaviour, "Zub.EquippedLook") {}

namespace {

// One primitive of a piece, placed relative to the piece object that groups it. The colour is
// 0xRRGGBB, and the rotation comes last so that unrotated table rows can leave it out.
struct Part {
    PrimitiveShape shape;
    vec3 position, scale;
    unsigned colour;
    vec3 euler{0.0f};
};

// Splits 0xRRGGBB into channels from 0 to 1 with full opacity: 0xF7C843 gives 247, 200 and 67,
// each divided by 255.
Color hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

using S = PrimitiveShape;
// By item id, in the place of the item's type: on the head, on the body's back, beside the body.
const std::vector<Part>& partsOf(int id) {
    // The row number is the item id, so the order matters: rows 0 to 4 are head pieces, 5 to 9
    // back pieces and 10 to 14 extras. A row inserted in the middle would shift the look of each
    // later id.
    static const std::vector<std::vector<Part>> kParts = {
        // Head pieces.
        {{S::Cylinder, {0, 0.25f, -0.06f}, {0.22f, 0.04f, 0.22f}, 0xF7C843},
         {S::Cone, {-0.08f, 0.33f, -0.06f}, {0.06f, 0.04f, 0.06f}, 0xF7C843},
         {S::Cone, {0.08f, 0.33f, -0.06f}, {0.06f, 0.04f, 0.06f}, 0xF7C843},
         {S::Cone, {0, 0.35f, -0.06f}, {0.07f, 0.05f, 0.07f}, 0xF7C843},
         {S::Sphere, {0, 0.26f, 0.05f}, {0.05f, 0.05f, 0.05f}, 0xD94C7A}},
        {{S::Cone, {0, 0.38f, -0.06f}, {0.16f, 0.11f, 0.16f}, 0xFF9EC7},
         {S::Sphere, {0, 0.6f, -0.06f}, {0.08f, 0.08f, 0.08f}, 0xFFE36E}},
        {{S::Torus, {0, 0.24f, -0.05f}, {0.4f, 0.3f, 0.4f}, 0x7BC96F},
         {S::Sphere, {0.17f, 0.26f, -0.05f}, {0.08f, 0.08f, 0.08f}, 0xFF8FB1},
         {S::Sphere, {-0.17f, 0.26f, -0.05f}, {0.08f, 0.08f, 0.08f}, 0xC9A0FF},
         {S::Sphere, {0, 0.26f, 0.12f}, {0.08f, 0.08f, 0.08f}, 0xFFFFFF},
         {S::Sphere, {0, 0.26f, -0.22f}, {0.08f, 0.08f, 0.08f}, 0xFFD84A}},
        {{S::Sphere, {-0.09f, 0.25f, -0.13f}, {0.12f, 0.09f, 0.05f}, 0xFF5C8A},
         {S::Sphere, {0.09f, 0.25f, -0.13f}, {0.12f, 0.09f, 0.05f}, 0xFF5C8A},
         {S::Sphere, {0, 0.25f, -0.12f}, {0.06f, 0.06f, 0.06f}, 0xC72F5C}},
        {{S::Cylinder, {0, 0.25f, -0.06f}, {0.34f, 0.01f, 0.34f}, 0x553C7B},
         {S::Cylinder, {0, 0.35f, -0.06f}, {0.19f, 0.09f, 0.19f}, 0x6A4C93},
         {S::Cylinder, {0, 0.29f, -0.06f}, {0.2f, 0.025f, 0.2f}, 0xFFB3D1}},
        // Back pieces.
        {{S::Sphere, {-0.32f, 0.32f, -0.1f}, {0.07f, 0.36f, 0.5f}, 0xFFFFFF, {0, 0, 25}},
         {S::Sphere, {0.32f, 0.32f, -0.1f}, {0.07f, 0.36f, 0.5f}, 0xFFFFFF, {0, 0, -25}}},
        {{S::Sphere, {-0.3f, 0.36f, -0.02f}, {0.05f, 0.38f, 0.32f}, 0x6EC6FF, {0, 0, 25}},
         {S::Sphere, {0.3f, 0.36f, -0.02f}, {0.05f, 0.38f, 0.32f}, 0x6EC6FF, {0, 0, -25}},
         {S::Sphere, {-0.26f, 0.22f, -0.22f}, {0.05f, 0.22f, 0.22f}, 0x9E8CFF, {0, 0, 30}},
         {S::Sphere, {0.26f, 0.22f, -0.22f}, {0.05f, 0.22f, 0.22f}, 0x9E8CFF, {0, 0, -30}}},
        {{S::Sphere, {0, 0.2f, -0.15f}, {0.56f, 0.14f, 0.66f}, 0xFF4F6E},
         {S::Sphere, {0, 0.27f, -0.15f}, {0.2f, 0.06f, 0.2f}, 0xFFB3C0}},
        {{S::Sphere, {0, 0.62f, -0.2f}, {0.16f, 0.16f, 0.16f}, 0xFFD84A},
         {S::Cone, {0, 0.76f, -0.2f}, {0.06f, 0.05f, 0.06f}, 0xFFD84A}},
        {{S::Torus, {0, 0.2f, -0.1f}, {1.0f, 0.8f, 1.0f}, 0xFF6B6B, {90, 0, 0}},
         {S::Torus, {0, 0.2f, -0.1f}, {0.8f, 0.8f, 0.8f}, 0xFFE36E, {90, 0, 0}},
         {S::Torus, {0, 0.2f, -0.1f}, {0.6f, 0.8f, 0.6f}, 0x6EC6FF, {90, 0, 0}}},
        // Little extras, floating beside.
        {{S::Sphere, {0.62f, 0.58f, 0.1f}, {0.24f, 0.2f, 0.24f}, 0xF2F7FF},
         {S::Sphere, {0.76f, 0.52f, 0.1f}, {0.17f, 0.15f, 0.17f}, 0xF2F7FF},
         {S::Sphere, {0.48f, 0.52f, 0.1f}, {0.17f, 0.15f, 0.17f}, 0xF2F7FF}},
        {{S::Sphere, {0.62f, 0.62f, 0.1f}, {0.24f, 0.24f, 0.24f}, 0xFFE9A3}},
        {{S::Cone, {0.62f, 0.6f, 0.1f}, {0.1f, 0.13f, 0.1f}, 0xFFD23F, {0, 0, 180}}},
        {{S::Box, {0.62f, 0.6f, 0.1f}, {0.17f, 0.17f, 0.17f}, 0x7FE3F0, {45, 0, 45}}},
        {{S::Sphere, {0.6f, 0.48f, 0.1f}, {0.13f, 0.11f, 0.13f}, 0xB46BDB},
         {S::Cylinder, {0.66f, 0.62f, 0.1f}, {0.03f, 0.1f, 0.03f}, 0xB46BDB}},
    };
    // An id outside the table yields this empty list. It is static because the function returns a
    // reference, which must outlive the call.
    static const std::vector<Part> kNone;
    return id >= 0 && static_cast<size_t>(id) < kParts.size() ? kParts[static_cast<size_t>(id)] : kNone;
}

// Null when the object has no such child; everyFrame uses that to tell a real body from another
// object named "Body".
SceneObject* headOf(SceneObject& body) {
    return body.findChild("Head");
}

}  // namespace

// Starts from -1 for each type and overwrites it only when an equipped item is found, so a missing
// manager, an absent type or an empty list all give the plain look.
std::array<int, EquippedLook::kTypes> EquippedLook::ShownItems() {
    std::array<int, kTypes> out{-1, -1, -1};
    ShopManager* m = ShopManager::shared().Instance.get();
    if (!m) return out;
    for (int t = 0; t < kTypes; ++t) {
        const auto it = m->shopItemsDict.find(kItemTypes[t]);
        if (it == m->shopItemsDict.end() || it->second.empty()) continue;
        const auto& list = it->second;
        // Starts at 1 because entry 0 is the plain look, which keeps -1. If several later entries
        // were marked equipped, the last would win.
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i] && list[i]->equiped) out[static_cast<size_t>(t)] = list[i]->id;
    }
    return out;
}

// Returns the number of primitives made, not of items. With items {2, -1, -1} on a bare body it
// creates "EquippedHead2" with five parts and returns 5; a second call finds that name and returns
// 0. A body without a head is left as it is.
int EquippedLook::Dress(SceneObject& body, const std::array<int, kTypes>& items) {
    SceneObject* head = headOf(body);
    if (!head) return 0;
    int made = 0;
    for (int t = 0; t < kTypes; ++t) {
        SceneObject& holder = t == 0 ? *head : body;
        // The id is part of the name, which is how a later call recognises the piece. For -1 the
        // name matches no piece made here, so the loop below removes whatever that type was
        // wearing.
        const std::string name = std::string(kPieceNames[t]) + std::to_string(items[static_cast<size_t>(t)]);
        bool present = false;
        for (SceneObject* c : holder.children()) {
            const std::string& n = c->name();
            // A prefix test: searching backwards from position 0 can only match at the start. Back
            // pieces and extras share the body as parent, so the prefix keeps one type from
            // removing the other's pieces, or unrelated children.
            if (n.rfind(kPieceNames[t], 0) != 0) continue;
            if (n == name)
                present = true;
            else
                body.world().destroyNow(*c);
        }
        if (present || items[static_cast<size_t>(t)] < 0) continue;
        SceneObject& piece = body.world().createObject(name, &holder);
        for (const Part& p : partsOf(items[static_cast<size_t>(t)])) {
            SceneObject& o = body.world().createObject("Part", &piece);
            o.setLocalPosition(p.position);
            o.setLocalScale(p.scale);
            o.setLocalEulerAngles(p.euler);
            MeshDisplay& d = o.addComponent<MeshDisplay>();
            d.primitive = p.shape;
            d.colour = hex(p.colour);
            ++made;
        }
    }
    return made;
}

// Runs every frame, so the comparison with the last dressing comes before the search through the
// scene. The first run has to get past it even if the ids and revision happen to equal the initial
// zeros, hence dressed_.
void EquippedLook::everyFrame() {
    const auto items = ShownItems();
    World& w = world();
    // Dressing again changes nothing while the same items are worn and no object was made, destroyed,
    // moved in the hierarchy, renamed, retagged, shown or hidden since the last dressing.
    if (dressed_ && items == dressedItems_ && w.structureRevision() == dressedRevision_) return;
    // The bodies first: dressing destroys the pieces it replaces, which a walk of the subtree would
    // still visit.
    std::vector<Ref<SceneObject>> bodies;
    // A body lying under two tagged objects is listed twice; the second Dress finds the pieces
    // present and makes none.
    for (SceneObject* player : w.findAllByTag("Player"))
        for (SceneObject* o : player->subtree())
            if (o->name() == "Body" && headOf(*o)) bodies.emplace_back(o);
    for (const Ref<SceneObject>& body : bodies)
        if (SceneObject* b = body.get()) Dress(*b, items);
    dressed_ = true;
    dressedItems_ = items;
    // Read any earlier, the revision would miss the objects Dress itself created, and the next
    // frame would take them for a change and search again.
    dressedRevision_ = w.structureRevision();  // after the pieces this dressing made
}

}  // namespace gallop::Zub

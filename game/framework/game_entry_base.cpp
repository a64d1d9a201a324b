/*
 * Runs the one-time set-up of the game from the creation hook of the bootstrap object. A flag in
 * the shared game state gates it and is cleared only after the last step, so an exception on the
 * way leaves the set-up to be run again from its start. The string table is read into
 * StringClass's shared dictionary, and the version check goes through the preference store.
 */
#include "game/framework/game_entry_base.h"

#include <pugixml.hpp>

#include "game/framework/framework_error.h"
#include "game/framework/game_namespace.h"
#include "game/framework/string_class.h"
#include "game/framework/xml_extend.h"
#include "game/framework/zub_kit.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"
#include "platform/runtime/engine.h"

namespace gallop {

GG_REGISTER(GameEntryBase, Behaviour, "GameEntryBase") {
    t.field("targetFrameRate", &GameEntryBase::targetFrameRate)
        .field("inputMultiple", &GameEntryBase::inputMultiple)
        .field("dontDestroyGos", &GameEntryBase::dontDestroyGos)
        .field("sceneid", &GameEntryBase::sceneid)
        .order(GameEntryBase::kCreationOrder);
}

void GameEntryBase::created() {
    // The characters (the runner, the dress-up model) are tagged "Player"; they cast the blob shadows.
    RenderScene::of(world()).setShadowCasterTag("Player");
    // The shadow tag above is set on every creation; everything below is skipped once a set-up has
    // completed.
    if (!shared().firstLoad) return;
    VersionControl();
    LoadStringXml();
    CreatePersistentObjects();
    world().time().targetFrameRate = targetFrameRate;
    world().time().multiTouch = inputMultiple;
    shared().firstLoad = false;
}

void GameEntryBase::VersionControl() {
    // With nothing stored the 0 differs from 20180915, so GameUpdate also runs on a fresh install,
    // not only after an update.
    if (prefs().getInt(kVersionKey, 0) == versionid) return;
    GameUpdate();
    // Stored after GameUpdate returns, so a migration that throws is tried again at the next
    // set-up.
    prefs().setInt(kVersionKey, versionid);
}

namespace {
bool isChinese(SystemLanguage l) {
    return l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified ||
           l == SystemLanguage::ChineseTraditional;
}
}  // namespace

void GameEntryBase::LoadStringXml() {
    static constexpr const char* kSource = "resource 'Xml/String'";
    // The nodes are handles into this document, so it has to live as long as the loop below uses
    // them.
    pugi::xml_document document;
    const XmlNodeList nodes =
        XmlExtend::GetXmlNodeList(document, "String", "Strings", XmlPathType::Resources);
    // Emptied first because a set-up that failed halfway may have left entries, which the retry
    // would report as duplicate ids.
    StringClass::shared().stringDict.clear();
    const char* textAttribute = isChinese(ZubKit::Language()) ? "ctext" : "etext";
    for (pugi::xml_node node : nodes) {
        if (node.type() != pugi::node_element)
            throw XmlError(std::string(kSource) + ": " + XmlExtend::describe(node) +
                           " is not an element; every child of <Strings> must be one");
        int32_t id = 0;
        try {
            id = XmlExtend::GetAttribute<int32_t>(node, "id");
        } catch (const XmlError& e) {
            // Rethrown to put the resource name in front of the attribute's own message.
            throw XmlError(std::string(kSource) + ": " + e.what());
        }
        // A missing text attribute gives an empty string, not an error; emplace refuses an id
        // already present, so its first text stays.
        if (!StringClass::shared().stringDict.emplace(id, node.attribute(textAttribute).value()).second)
            throw XmlError(std::string(kSource) + ": " + XmlExtend::describe(node) + ": id " +
                           std::to_string(id) + " is used twice");
    }
}

void GameEntryBase::CreatePersistentObjects() {
    for (const TemplateRef& t : dontDestroyGos) {
        SceneObject& made = world().instantiate(t, nullptr);
        world().markPersistent(made);
    }
}

}  // namespace gallop

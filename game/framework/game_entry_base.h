// GameEntryBase: the bootstrap behaviour of the first scene. The first one created in the process runs
// the one-time set-up: the stored data version, the localized string table, the persistent framework
// objects, the frame rate and multi-touch. Later ones (the first scene loaded again) do nothing. A
// failing step ends the set-up there, and the next bootstrap object tries again.
#pragma once
#include <cstdint>
#include <vector>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"

namespace gallop {

class GameEntryBase : public Behaviour {
public:
    static constexpr const char* kVersionKey = "versionid";
    static constexpr int kCreationOrder = -100;  // the set-up comes before every other creation hook

    // The set-up, in order: VersionControl, LoadStringXml, CreatePersistentObjects, frame rate,
    // multi-touch, then firstLoad = false.
    void created() override;
    void beforeFirstFrame() override {}
    // Called when the stored data version differs from this build's; a subclass migrates saved data.
    virtual void GameUpdate() {}
    // Instantiates every template of dontDestroyGos at the root and keeps it across scene loads.
    virtual void CreatePersistentObjects();

    // Compares the stored "versionid" (0 when absent) with versionid; on any difference calls
    // GameUpdate, then stores versionid. Equal versions write nothing.
    void VersionControl();
    // Fills StringClass::stringDict from the resource "Xml/String" in the device's language ("ctext" on
    // Chinese devices, "etext" otherwise). Throws XmlError naming the element for a malformed table.
    void LoadStringXml();

    int32_t targetFrameRate = 60;
    bool inputMultiple = true;
    std::vector<TemplateRef> dontDestroyGos;
    int32_t sceneid = 1001;  // carried as a setting; nothing reads it

    struct Shared {
        bool firstLoad = true;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }

private:
    int32_t versionid = 20180915;
};

}  // namespace gallop

/*
 * Sets an image to the win or loss icon each time its object is switched on, with RunWasLost
 * giving the outcome. The image and both names are checked at creation, where a bad one throws;
 * the names stay strings, so each show looks up the one it needs again.
 */
#include "game/services/outcome_icon.h"

#include "game/services/end_panel_sfx.h"
#include "game/services/icon_art.h"
#include "game/services/service_error.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_image.h"

namespace gg {

namespace {

Icon iconNamed(const SceneObject& on, const std::string& name) {
    const auto icon = IconArt::FromName(name);
    if (!icon) throw ServiceError("OutcomeIcon on '" + on.path() + "': no icon named '" + name + "'");
    return *icon;
}

}  // namespace

// Bad names fail on the first show, naming the object, whatever the outcome of that run.
void OutcomeIcon::created() {
    if (!getComponent<UiImage>())
        throw ServiceError("OutcomeIcon on '" + object().path() + "': no UiImage on the same object");
    // The results are dropped: these calls matter only for the exception.
    iconNamed(object(), winIcon);
    iconNamed(object(), loseIcon);
}

void OutcomeIcon::switchedOn() {
    UiImage* image = getComponent<UiImage>();
    if (!image) return;
    const bool lost = RunWasLost(world());
    // Replaces whatever sprite the image has, unlike IconImage, which keeps one already set.
    image->setSprite(IconArt::Draw(iconNamed(object(), lost ? loseIcon : winIcon), pictureSize));
}

GG_REGISTER(OutcomeIcon, Behaviour, "OutcomeIcon") {
    t.field("winIcon", &OutcomeIcon::winIcon)
        .field("loseIcon", &OutcomeIcon::loseIcon)
        .field("pictureSize", &OutcomeIcon::pictureSize);
}

}  // namespace gg

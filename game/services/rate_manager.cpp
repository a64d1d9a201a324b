/*
 * Keeps one manager as the shared instance, spawns prompt boxes from it and turns a rating into a
 * link for the device to open. Show goes through the instance to SpawnRateBox, which reuses the
 * layer in canvasT and hands the configured texts to the new box. That box later calls the static
 * Rate, which builds either the store link or the mail link. Missing templates and bad addresses
 * throw ServiceError, while a missing instance is passed over quietly.
 */
#include "game/services/rate_manager.h"

#include "game/framework/game_namespace.h"
#include "game/services/rate_box_ui.h"
#include "game/services/service_error.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/device/device_services.h"
#include "platform/device/url_encode.h"
#include "platform/store/data_folders.h"
#include "platform/ui/canvas.h"

namespace gallop {

GG_ENUM(RateManager::BoxStyle, {"Style1", 0}, {"Style2", 1}, {"Style3", 2});

// A manager created later replaces the earlier one as the target of Show and Rate.
void RateManager::created() {
    shared().instance = Ref<RateManager>(this);
}

void RateManager::Show() {
    if (RateManager* m = shared().instance.get()) m->SpawnRateBox();
}

void RateManager::SpawnRateBox() {
    // The layer is made on the first call and again if the reference no longer resolves; otherwise
    // boxes share it.
    if (!canvasT) {
        if (!canvasTemplate)
            throw ServiceError("RateManager on '" + object().path() + "': canvasTemplate is not set");
        SceneObject& layer = world().instantiate(canvasTemplate);
        canvasT = Ref<SceneObject>(&layer);
        Canvas* canvas = layer.getComponentInChildren<Canvas>(true);
        if (!canvas)
            throw ServiceError("RateManager on '" + object().path() + "': the canvas template '" +
                               canvasTemplate.path + "' has no Canvas");
        canvas->sortingOrder = 100;
    }
    // The style is the index into rateBoxTemplates, so Style3 needs at least three entries. A
    // negative value becomes a huge size_t and fails the same bounds test.
    const auto style = static_cast<size_t>(boxStyle);
    if (style >= rateBoxTemplates.size() || !rateBoxTemplates[style])
        throw ServiceError("RateManager on '" + object().path() + "': boxStyle " + enumName(boxStyle) +
                           " has no box template (rateBoxTemplates holds " +
                           std::to_string(rateBoxTemplates.size()) + ")");
    SceneObject& box = world().instantiate(rateBoxTemplates[style], canvasT.get());
    RateBoxUI* ui = box.getComponent<RateBoxUI>();
    if (!ui) {
        // The box is already in the world at this point, so it is removed before the throw;
        // otherwise it would stay on screen with no RateBoxUI to close it.
        world().destroyNow(box);
        throw ServiceError("RateManager on '" + object().path() + "': the box template '" +
                           rateBoxTemplates[style].path + "' has no RateBoxUI on its root");
    }
    ui->SetUIText(title, message, optOutButton, postponeButton, rateButton);
}

std::string RateManager::StorePageLink() const {
    std::string host = storeAddress;
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The address is handed to the desktop's opener as its one argument: only a web address may go.
    if (host.rfind("https://", 0) != 0 && host.rfind("http://", 0) != 0)
        throw ServiceError("RateManager on '" + object().path() + "': storeAddress '" + storeAddress +
                           "' is not an http(s) address");
    return host + "/store/apps/details?id=" + urlEncode(DataFolders::applicationIdentifier);
}

std::string RateManager::MailLink(int32_t rating) const {
    // Spaces as %20 rather than "+", which mail programs show as it is; a typed "+" is %2B already.
    auto encode = [](const std::string& s) {
        std::string out;
        // For example "a b+c" comes from urlEncode as "a+b%2Bc" and leaves here as "a%20b%2Bc".
        for (char c : urlEncode(s)) out += c == '+' ? std::string("%20") : std::string(1, c);
        return out;
    };
    std::string fullSubject = subject;
    // Added before encoding, so its space and brackets are escaped too: a rating of 2 turns
    // "Feedback" into "Feedback [2 Stars]".
    if (includeGivenRating) fullSubject += " [" + std::to_string(rating) + " Stars]";
    return "mailto:" + toEmail + "?subject=" + encode(fullSubject) + "&body=" + encode(text);
}

void RateManager::Rate(int32_t rating) {
    RateManager* m = shared().instance.get();
    if (!m) return;
    // With the default threshold of 4, a 4 goes to the store and a 3 to the mail. Only the chosen
    // link is built, so a bad storeAddress does not stop a low rating.
    const std::string link = rating >= m->minRatingToPublish ? m->StorePageLink() : m->MailLink(rating);
    DeviceServices::of(m->world()).links().open(link);
}

GG_REGISTER(RateManager, Behaviour, "RateManager") {
    t.field("minRatingToPublish", &RateManager::minRatingToPublish)
        .field("title", &RateManager::title)
        .field("message", &RateManager::message)
        .field("rateButton", &RateManager::rateButton)
        .field("postponeButton", &RateManager::postponeButton)
        .field("optOutButton", &RateManager::optOutButton)
        .field("toEmail", &RateManager::toEmail)
        .field("subject", &RateManager::subject)
        .field("text", &RateManager::text)
        .field("includeGivenRating", &RateManager::includeGivenRating)
        .field("appStoreAppId", &RateManager::appStoreAppId)
        .field("storeAddress", &RateManager::storeAddress)
        .field("canvasTemplate", &RateManager::canvasTemplate)
        .field("rateBoxTemplates", &RateManager::rateBoxTemplates)
        .field("boxStyle", &RateManager::boxStyle)
        .method("SpawnRateBox", &RateManager::SpawnRateBox);
}

}  // namespace gallop

// RateManager: the rate prompt's settings (texts, feedback mail, threshold, store address, box
// templates) and its static entry points. Show makes a new prompt box on a UI layer made once; Rate
// sends a high rating to the store's app-details page of this application and a low one to a
// pre-filled feedback mail. Links go through the device's link opening, never a shell.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace gallop {

class RateBoxUI;

class RateManager : public Behaviour {
public:
    enum class BoxStyle : int32_t { Style1 = 0, Style2 = 1, Style3 = 2 };

    struct Shared {
        Ref<RateManager> instance;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }
    int32_t minRatingToPublish = 4;
    std::string title;
    std::string message;
    std::string rateButton;
    std::string postponeButton;  // empty hides the later button
    std::string optOutButton;    // empty hides the opt-out button
    std::string toEmail;
    std::string subject;
    std::string text;
    bool includeGivenRating = false;
    std::string appStoreAppId;  // another platform's store id; not used here
    // The store the game is published in, as "https://host": its app-details page is
    // storeAddress + "/store/apps/details?id=" + the application identifier.
    std::string storeAddress;
    TemplateRef canvasTemplate;
    std::vector<TemplateRef> rateBoxTemplates;
    BoxStyle boxStyle = BoxStyle::Style1;
    Ref<SceneObject> canvasT;
    Ref<RateBoxUI> rbUi;

    void created() override;

    // A new box from the instance; nothing without one.
    static void Show();
    // Opens the store page (rating at least minRatingToPublish) or the feedback mail; nothing without
    // an instance.
    static void Rate(int32_t rating);
    // Makes the UI layer once (sorting order 100), then a box of the chosen style on it, with its texts.
    // Throws ServiceError for a style without a template, or a template without a RateBoxUI.
    void SpawnRateBox();

    // The links Rate opens.
    std::string StorePageLink() const;
    std::string MailLink(int32_t rating) const;
};

}  // namespace gallop

/*
 * Creates a World's web client, link opener and bridge when each is first asked for, choosing the
 * browser or desktop kind at build time. One set earlier is kept, since creation happens only
 * while the pointer is empty.
 */
#include "platform/device/device_services.h"

#include "platform/core/world.h"
#include "platform/device/desktop_bridge.h"
#ifdef __EMSCRIPTEN__
#include "platform/device/browser_services.h"
#else
#include "platform/device/http_client.h"
#endif

namespace gg {

DeviceServices::DeviceServices(World& world) {
    // The system holds this object and the World by address, so both must stay in place while it
    // can run.
    world.addSystem(FramePhase::BeforeHooks, 0, [this, &world] {
        if (web_) web_->poll();
        // The desktop's rumble plays waveforms step by step as real time passes.
        if (auto* desktop = dynamic_cast<DesktopBridge*>(bridge_.get())) desktop->advance(world.time().unscaledDeltaTime);
    });
}

DeviceServices& DeviceServices::of(World& world) { return world.service<DeviceServices>(); }

WebClient& DeviceServices::web() {
#ifdef __EMSCRIPTEN__
    if (!web_) web_ = std::make_shared<FetchWebClient>();
#else
    if (!web_) web_ = std::make_shared<HttpClient>();
#endif
    return *web_;
}

LinkOpener& DeviceServices::links() {
#ifdef __EMSCRIPTEN__
    if (!links_) links_ = std::make_shared<BrowserLinkOpener>();
#else
    if (!links_) links_ = std::make_shared<DesktopLinkOpener>();
#endif
    return *links_;
}

PlatformBridge& DeviceServices::bridge() {
#ifdef __EMSCRIPTEN__
    if (!bridge_) bridge_ = std::make_shared<DesktopBridge>(std::make_shared<BrowserVibrator>());
#else
    if (!bridge_) bridge_ = std::make_shared<DesktopBridge>();
#endif
    return *bridge_;
}

}  // namespace gg

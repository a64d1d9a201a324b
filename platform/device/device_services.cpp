#include "platform/device/device_services.h"

#include "platform/core/world.h"
#include "platform/device/desktop_bridge.h"
#include "platform/device/http_client.h"

namespace gg {

DeviceServices::DeviceServices(World& world) {
    world.addSystem(FrameStage::DeviceEvents, [this, &world] {
        if (web_) web_->poll();
        // The desktop's rumble plays waveforms step by step as real time passes.
        if (auto* desktop = dynamic_cast<DesktopBridge*>(bridge_.get()))
            desktop->advance(world.time().unscaledDeltaTime);
    });
}

DeviceServices& DeviceServices::of(World& world) {
    return world.service<DeviceServices>();
}

WebClient& DeviceServices::web() {
    if (!web_) web_ = std::make_shared<HttpClient>();
    return *web_;
}

LinkOpener& DeviceServices::links() {
    if (!links_) links_ = std::make_shared<DesktopLinkOpener>();
    return *links_;
}

PlatformBridge& DeviceServices::bridge() {
    if (!bridge_) bridge_ = std::make_shared<DesktopBridge>();
    return *bridge_;
}

}  // namespace gg

// The device services of a World: HTTP GET (polled once per frame, before the hooks), link opening,
// the bridge to platform objects and the analytics stand-in. Each can be replaced, so tests put in
// their recording or scripted stand-ins; the desktop ones are made on first use.
#pragma once
#include <memory>

#include "platform/device/link_opener.h"
#include "platform/device/platform_bridge.h"
#include "platform/device/web_client.h"

namespace gg {

class World;

class DeviceServices {
public:
    explicit DeviceServices(World& world);
    static DeviceServices& of(World& world);

    WebClient& web();
    LinkOpener& links();
    PlatformBridge& bridge();
    void setWeb(std::shared_ptr<WebClient> w) { web_ = std::move(w); }
    void setLinks(std::shared_ptr<LinkOpener> l) { links_ = std::move(l); }
    void setBridge(std::shared_ptr<PlatformBridge> b) { bridge_ = std::move(b); }

private:
    std::shared_ptr<WebClient> web_;
    std::shared_ptr<LinkOpener> links_;
    std::shared_ptr<PlatformBridge> bridge_;
};

}  // namespace gg

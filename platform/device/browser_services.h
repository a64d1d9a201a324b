// The phone's services in a browser: HTTP GET through fetch (with the same bounds as the desktop
// client: the time, the body size, http and https only), links through window.open, and vibrations
// through navigator.vibrate, played by the desktop bridge's vibrator as it plays them on a rumble
// device. Only the web build has them.
#pragma once
#ifdef __EMSCRIPTEN__
#include <map>
#include <memory>

#include "platform/device/link_opener.h"
#include "platform/device/rumble_device.h"
#include "platform/device/web_client.h"

namespace gg {

class FetchWebClient final : public WebClient {
public:
    ~FetchWebClient() override;
    std::shared_ptr<WebRequest> get(std::string url, HttpOptions options = {}) override;
    void poll() override;

private:
    std::map<int, std::shared_ptr<WebRequest>> running_;
    int nextId_ = 1;
};

class BrowserLinkOpener final : public LinkOpener {
public:
    void open(std::string_view url) override;
};

// navigator.vibrate has no strength: any step that is on vibrates at the phone's own strength.
class BrowserVibrator final : public RumbleDevice {
public:
    void play(std::int64_t durationMs, int amplitude) override;
    void stop() override;
};

}  // namespace gg
#endif

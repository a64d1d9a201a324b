// LoadFromGit: when it starts, downloads one image by HTTP GET from the address set in the scene, keeps
// it as a texture and saves the answer's bytes in the downloads folder of the persistent data folder
// under the last part of the address. A network failure is logged and changes nothing; a server's error
// answer is not a failure.
#pragma once
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/media/texture.h"

namespace gg {

class LoadFromGit : public Behaviour {
public:
    std::string url;               // the remote image's address
    std::shared_ptr<Texture> tex;  // the downloaded image
    // The largest picture decoded from a download (64 MiB of pixels): a few kilobytes of compressed
    // bytes can announce far more.
    static constexpr std::size_t kMaxPixels = 4096 * 4096;

    // Starts IELoadFromGit.
    void beforeFirstFrame() override;
    // Throws CaptureError, before any request, when the address's last part is not a plain file name.
    Routine IELoadFromGit();

    // The part of the address after its last "/".
    static std::string FileNameOf(const std::string& address);
    // The answer as a log line: text as it is, control bytes other than tab and line feed as \xNN, so
    // that a binary or hostile answer cannot drive the terminal that prints the log.
    static std::string LogText(const std::string& body);
};

}  // namespace gg

// Files the game writes for the player to keep (screenshots) are, in a browser, written into the
// page's memory; this offers such a file to the player as a download. Nothing outside a browser.
#pragma once
#include <string>

namespace gg {

void offerAsDownload(const std::string& path);

}  // namespace gg

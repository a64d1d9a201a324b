// Where files named from outside the game go inside the persistent data folder. Downloads and captures
// each get a folder of their own, so no address or capture name can land on a file the game keeps at
// the top of the data folder (the preference store and its companions, the lock, saved XML files).
#pragma once
#include <string>
#include <string_view>

namespace gg {

// <persistent>/Downloads: files fetched from an address (the remote picture).
std::string DownloadsFolder(const std::string& persistentDataPath);
// <persistent>/Captures: screenshots and render captures.
std::string CapturesFolder(const std::string& persistentDataPath);

// Whether the game itself writes a file of this name at the top of its data folder: the preference
// store ("prefs.db" and every companion file beginning so), lock files, saved XML files, and the two
// folders above. Compared without case, as some file systems do.
bool IsGameOwnedName(std::string_view name);

}  // namespace gg

/*
 * Works out screen, angle, curve, level-index and file-listing helpers. The language, the screen
 * ratio and the UI size are read through a shared cache: the first call fills it and later calls
 * return the kept value. A world point goes through the main camera to a screen point, and from
 * there through the UI size to UI units, so that conversion needs both a main camera and the UI
 * root. The remaining helpers work from their arguments, the pointer or the disk and leave the
 * cache alone.
 */
#include "game/framework/zub_kit.h"

#include <algorithm>
#include <filesystem>

#include "game/framework/framework_error.h"
#include "game/framework/game_namespace.h"
#include "platform/core/field_codec.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/store/file_system.h"
#include "platform/ui/ui_rect.h"

namespace gallop {

// Member names of the system language, so content and ToEnum can name languages.
GG_ENUM(SystemLanguage, {"Afrikaans", 0}, {"Arabic", 1}, {"Basque", 2}, {"Belarusian", 3}, {"Bulgarian", 4},
        {"Catalan", 5}, {"Chinese", 6}, {"Czech", 7}, {"Danish", 8}, {"Dutch", 9}, {"English", 10},
        {"Estonian", 11}, {"Faroese", 12}, {"Finnish", 13}, {"French", 14}, {"German", 15}, {"Greek", 16},
        {"Hebrew", 17}, {"Hungarian", 18}, {"Icelandic", 19}, {"Indonesian", 20}, {"Italian", 21},
        {"Japanese", 22}, {"Korean", 23}, {"Latvian", 24}, {"Lithuanian", 25}, {"Norwegian", 26},
        {"Polish", 27}, {"Portuguese", 28}, {"Romanian", 29}, {"Russian", 30}, {"SerboCroatian", 31},
        {"Slovak", 32}, {"Slovenian", 33}, {"Spanish", 34}, {"Swedish", 35}, {"Thai", 36}, {"Turkish", 37},
        {"Ukrainian", 38}, {"Vietnamese", 39}, {"ChineseSimplified", 40}, {"ChineseTraditional", 41},
        {"Unknown", 42}, {"Hindi", 43});

// The flag, not the value, marks the first read, because the cached language starts as English,
// which is also a possible device language.
SystemLanguage ZubKit::Language() {
    if (shared().firstloadenglish) {
        shared().language = World::current().device().language;
        shared().firstloadenglish = false;
    }
    return shared().language;
}

// The casts keep the fraction: a screen 1080 wide and 1920 high gives about 1.78. A size change
// after the first read does not alter the result.
float ZubKit::Ratio() {
    if (shared().firstloadratio) {
        const DeviceInfo& d = World::current().device();
        shared().hwratio = static_cast<float>(d.screenHeight) / static_cast<float>(d.screenWidth);
        shared().firstloadratio = false;
    }
    return shared().hwratio;
}

vec2 ZubKit::UISize() {
    // A width of 0 means not measured yet, so a root that still has no width is looked up again on
    // the next call. Once the width is set, a later resize goes unnoticed.
    if (shared().uisize.x == 0) {
        SceneObject* root = World::current().findByName("[UI]");
        if (!root) throw KitError("UISize: there is no shown UI root '[UI]'");
        auto* rect = root->getComponent<UiRect>();
        if (!rect) throw KitError("UISize: the UI root '[UI]' has no UiRect");
        shared().uisize = rect->size();
    }
    return shared().uisize;
}

vec2 ZubKit::ScreenToUgui(const vec3& screenpos) {
    const DeviceInfo& d = World::current().device();
    const int w = d.screenWidth, h = d.screenHeight;
    const vec2 ui = UISize();
    // With a 1080-pixel width and a UI 720 units wide, x = 810 gives (810 - 540) / 1080 * 720 =
    // 180 units right of the centre.
    return {(screenpos.x - static_cast<float>(w / 2)) / static_cast<float>(w) * ui.x,
            (screenpos.y - static_cast<float>(h / 2)) / static_cast<float>(h) * ui.y};
}

vec2 ZubKit::WorldToUgui(const vec3& position) {
    return ScreenToUgui(Camera::main().worldToScreen(position));
}

vec3 ZubKit::GetMouseWorldPoint(float offsetZ, Camera* camera) {
    Camera& cam = camera ? *camera : Camera::main();
    vec3 screen = input().pointerPosition();
    // The pointer supplies only x and y; z carries the wanted depth into the conversion.
    screen.z = offsetZ;
    return cam.screenToWorld(screen);
}

// At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the curve is drawn towards `center` without
// generally passing through it.
vec3 ZubKit::GetBezierPos(float t, const vec3& start, const vec3& center, const vec3& end) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * t * u * center + t * t * end;
}

int32_t ZubKit::GetCurrentIndex(int32_t levelnumber, int32_t levellength, int32_t startindex) {
    // 64-bit steps, so that no subtraction overflows before the remainder.
    const int64_t n = levelnumber, len = levellength, start = startindex;
    // Level numbers count from 1. With 10 levels and start index 3, level 11 gives 3 + 0 % 7 = 3,
    // level 17 gives 9, and level 18 is back at 3.
    if (n > len) {
        if (len - start == 0)
            throw KitError("GetCurrentIndex(" + std::to_string(levelnumber) + ", " +
                           std::to_string(levellength) + ", " + std::to_string(startindex) +
                           "): the repeated tail is empty (start index equals length)");
        return static_cast<int32_t>(start + (n - len - 1) % (len - start));
    }
    // Reached with a length of 0 only for level numbers of 0 or below; higher ones took the branch
    // above.
    if (len == 0)
        throw KitError("GetCurrentIndex(" + std::to_string(levelnumber) + ", 0, " +
                       std::to_string(startindex) + "): the catalogue is empty");
    return static_cast<int32_t>((n - 1) % len);
}

// For example 270 becomes -90, while 180 stays 180 because only values above it fold. There is a
// single fold, so 600 comes out as 240.
float ZubKit::AlterAngle(float value) {
    const float v = value - 180.0f;
    if (v > 0) return v - 180.0f;
    if (value == 0) return 0;
    return v + 180.0f;
}

namespace {
// `visited` holds the canonical folders already listed, so a symbolic link back up the tree does not
// make the walk endless.
void listAll(const std::filesystem::path& dir, const std::string& given, std::vector<std::string>& out,
             std::vector<std::filesystem::path>& visited) {
    namespace fs = std::filesystem;
    // A failure to resolve the folder is not reported here: the folder goes unrecorded and the
    // listing below meets the error itself.
    std::error_code ec;
    const fs::path canonical = fs::canonical(dir, ec);
    if (!ec) {
        if (std::find(visited.begin(), visited.end(), canonical) != visited.end()) return;
        visited.push_back(canonical);
    }
    // Subfolders wait until the loop has ended. This puts the folder's own files first, and the
    // directory iterator is closed before the walk goes deeper.
    std::vector<fs::path> subfolders;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path full = fs::absolute(it->path()).lexically_normal();
        // A separate error code keeps a failed type query from ending the loop; such an entry is
        // listed as a file.
        std::error_code typeEc;
        if (it->is_directory(typeEc))
            subfolders.push_back(full);
        else
            out.push_back(full.string());
    }
    // Covers a failure to open the folder as well as one midway; names appended before it stay in
    // `out`.
    if (ec) throw KitError("GetAllFilePath: cannot list '" + given + "': " + ec.message());
    for (const fs::path& sub : subfolders) listAll(sub, sub.string(), out, visited);
}
}  // namespace

void ZubKit::GetAllFilePath(const std::string& directoryPath,
                            std::optional<std::vector<std::string>>& paths) {
    // Names already in the list are kept. This runs before the folder check, so an empty `paths`
    // holds a list even when the call throws.
    if (!paths) paths.emplace();
    const std::filesystem::path dir = files::normalise(directoryPath);
    if (!files::isFolder(dir)) throw KitError("GetAllFilePath: no folder '" + directoryPath + "'");
    std::vector<std::filesystem::path> visited;
    listAll(dir, directoryPath, *paths, visited);
}

}  // namespace gallop

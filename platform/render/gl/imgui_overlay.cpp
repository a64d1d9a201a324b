/*
 * Records the buttons, labels and textures a frame asks for, then draws them in one go through a
 * private ImGui context. Each pass goes into scripted_, which also answers scripted presses, while
 * button() adds pointer clicks on top; endFrame() then extends the font if the recorded text needs
 * it and draws the records. Clicks are therefore decided while the passes run, before ImGui sees
 * the frame, and ImGui supplies just the look. The font functions and draw() expect the overlay's
 * ImGui context to be current, which the constructor and endFrame() arrange with ContextScope.
 */
#include "platform/render/gl/imgui_overlay.h"

#include <imgui/imgui.h>

#include <cstdint>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/render/gl/gl_render_device.h"
#include "platform/render/gl/utf8.h"

// The OpenGL3 backend compiled into the imgui library. Its header includes "imgui.h" by a path that
// gg_render's include directories do not have, so the six functions used are declared here.
bool ImGui_ImplOpenGL3_Init(const char* glslVersion);
void ImGui_ImplOpenGL3_Shutdown();
void ImGui_ImplOpenGL3_NewFrame();
void ImGui_ImplOpenGL3_RenderDrawData(ImDrawData* drawData);
bool ImGui_ImplOpenGL3_CreateFontsTexture();
void ImGui_ImplOpenGL3_DestroyFontsTexture();

namespace gg {

namespace {

// Makes one ImGui context current for the length of a call, so several overlays can live at once.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(c);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};

// Buttons carry no id, so caption and rectangle together identify one from frame to frame. A
// button that moves, resizes or changes caption between press and release gets a different key and
// does not click.
std::string buttonKey(const Rect& r, std::string_view caption) {
    return std::string(caption) + "@" + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
           std::to_string(r.width) + "," + std::to_string(r.height);
}

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1.0 gives 255.5, which truncates to
// 255.
ImU32 packColour(const Color& c) {
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

}  // namespace

ImGuiOverlay::ImGuiOverlay(InputState& input, GlRenderDevice& device, std::vector<std::string> fontPaths)
    : input_(input), device_(device), scripted_(input) {
    for (const auto& p : fontPaths) {
        std::error_code ec;
        // The error_code overload makes a path that cannot be examined count as no file instead of
        // throwing.
        if (std::filesystem::is_regular_file(p, ec)) {
            fontPath_ = p;
            break;
        }
    }
    if (fontPath_.empty())
        Log::error("Overlay: no font file found; overlay text uses the built-in Latin font");
    context_ = ImGui::CreateContext();
    ContextScope scope(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is saved between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().FrameRounding = 8.0f;
#ifdef __EMSCRIPTEN__
    ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
    rebuildFont();
}

ImGuiOverlay::~ImGuiOverlay() {
    ContextScope scope(context_);
    // The backend deletes GL objects here, so the GL context must still be current, and it goes
    // before the ImGui context it works on.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

// Must run outside NewFrame..Render, because ImGui locks the font atlas in between, and after the
// backend's Init, since it replaces the backend's font texture.
void ImGuiOverlay::rebuildFont() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    // Clear() has just freed the font this pointed to.
    font_ = nullptr;
    if (!fontPath_.empty()) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
        for (char32_t c : extraGlyphs_)
            if (c <= 0xFFFF) builder.AddChar(static_cast<ImWchar>(c));
        ImVector<ImWchar> ranges;
        builder.BuildRanges(&ranges);
        ImFontConfig config;
        config.OversampleH = 1;  // sharp enough at these sizes, and a CJK atlas stays small
        font_ = io.Fonts->AddFontFromFileTTF(fontPath_.c_str(), kBaseFontSize, &config, ranges.Data);
        io.Fonts->Build();  // ranges are read here, while the vector still lives
    }
    // Covers both a missing font file and a load that returned null, so font_ is set after every
    // rebuild and needGlyphs() and draw() can use it unchecked.
    if (!font_) font_ = io.Fonts->AddFontDefault();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    // The GL texture and the glyph tables are all that drawing needs: the font file (megabytes for a
    // CJK face) and the atlas pixels go. A rebuild for new glyphs reads the file again.
    io.Fonts->ClearInputData();
    io.Fonts->ClearTexData();
}

void ImGuiOverlay::beginPass(int screenWidth, int screenHeight) {
    width_ = screenWidth;
    height_ = screenHeight;
    scripted_.beginPass(screenWidth, screenHeight);
}

// The scripted backend is asked first and in every case, because that call also records the button
// for drawing. Either source can make the result true.
bool ImGuiOverlay::button(const Rect& rect, std::string_view caption) {
    bool clicked = scripted_.button(rect, caption);
    // Overlay y runs down from the top; the input's from the bottom.
    const vec3 p = input_.pointerPosition();
    const vec2 at(p.x, static_cast<float>(height_) - p.y);
    const bool over = rect.contains(at);
    const std::string key = buttonKey(rect, caption);
    // Testing the press before the release lets a press and release within one frame still click.
    // Where buttons overlap, the one asked for later overwrites pressed_ and so takes the press.
    if (input_.buttonWentDown(0) && over) pressed_ = key;
    if (input_.buttonWentUp(0) && over && pressed_ == key) {
        pressed_.clear();
        clicked = true;
    }
    return clicked;
}

void ImGuiOverlay::label(const Rect& rect, std::string_view text, const TextStyle& style) {
    scripted_.label(rect, text, style);
}

void ImGuiOverlay::texture(const Rect& rect, const Texture& texture) {
    scripted_.texture(rect, texture);
}

void ImGuiOverlay::endFrame() {
    scripted_.endFrame();
    // Runs after the passes have tested their buttons. Without it, a press released elsewhere
    // would linger, and a later release over that button would click it although the new press
    // began outside.
    if (input_.buttonWentUp(0)) pressed_.clear();
    ContextScope scope(context_);
    // Has to come before draw(), so that new characters already show in this frame and the atlas
    // is still unlocked.
    if (needGlyphs()) rebuildFont();
    draw();
}

bool ImGuiOverlay::needGlyphs() {
    if (fontPath_.empty()) return false;
    bool added = false;
    // Goes through all records before returning, so many new characters cost one rebuild. The
    // insert comes last in the condition: a character the font file lacks is still missing after
    // the rebuild, but its second insert fails, which prevents a rebuild in every frame.
    for (const OverlayRecord& r : scripted_.drawn())
        for (char32_t c : decodeUtf8(r.text))
            if (c > 0xFF && c <= 0xFFFF && !font_->FindGlyphNoFallback(static_cast<ImWchar>(c)) &&
                extraGlyphs_.insert(c).second)
                added = true;
    return added;
}

void ImGuiOverlay::draw() {
    // Leaving before NewFrame keeps NewFrame and Render paired.
    if (scripted_.drawn().empty() || width_ <= 0 || height_ <= 0) return;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui wants a positive time step; with this fixed one its timing follows drawn frames, not
    // the clock.
    io.DeltaTime = 1.0f / 60.0f;
    const vec3 p = input_.pointerPosition();
    io.MousePos = ImVec2(p.x, static_cast<float>(height_) - p.y);
    io.MouseDown[0] = input_.buttonHeld(0);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // A window at the origin covering the display makes overlay pixels equal ImGui screen
    // positions.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##overlay", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollbar);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    int id = 0;
    for (const OverlayRecord& r : scripted_.drawn()) {
        const ImVec2 lo(r.rect.x, r.rect.y), hi(r.rect.x + r.rect.width, r.rect.y + r.rect.height);
        switch (r.kind) {
            case OverlayRecord::Kind::Button: {
                // Captions fill about half the button's height.
                const float scale = std::clamp(r.rect.height * 0.5f / kBaseFontSize, 0.3f, 4.0f);
                // A button 48 high gives 24 / 32 = 0.75, so 24 pixel text. The limits stop the
                // scaling below a height of 19.2 and above 256.
                ImGui::SetWindowFontScale(scale);
                ImGui::SetCursorScreenPos(lo);
                // ImGui tells widgets apart by label, so two buttons with the same caption would
                // clash without a number of their own.
                ImGui::PushID(id++);
                // The result is ignored because button() has already decided the click; the mouse
                // state set above affects just the hover and pressed look.
                ImGui::Button(r.text.c_str(), ImVec2(r.rect.width, r.rect.height));
                ImGui::PopID();
                ImGui::SetWindowFontScale(1.0f);
                break;
            }
            case OverlayRecord::Kind::Label: {
                const float size =
                    r.style.fontSize > 0 ? static_cast<float>(r.style.fontSize) : kDefaultLabelSize;
                // Text wraps at the rectangle's width, and lines that run past its bottom are cut
                // off here.
                dl->PushClipRect(lo, hi, true);
                dl->AddText(font_, size, lo, packColour(r.style.color), r.text.c_str(), nullptr,
                            r.rect.width);
                dl->PopClipRect();
                break;
            }
            case OverlayRecord::Kind::Texture: {
                if (!r.texture || r.texture->empty()) break;
                const GLuint name = device_.textureFor(*r.texture);
                // Texture rows run from the bottom; the overlay's from the top.
                dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name)), lo, hi,
                             ImVec2(0, 1), ImVec2(1, 0));
                break;
            }
        }
    }
    ImGui::End();
    ImGui::Render();
    // The backend draws into whichever framebuffer is bound, so the screen is bound first.
    device_.bindScreen();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace gg

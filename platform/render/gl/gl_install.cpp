#include "platform/render/gl/gl_install.h"

#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace gg {

GlRenderDevice& installGlRenderer(World& world, GlRenderSettings settings, GlRenderDevice::Present present) {
    auto device = std::make_unique<GlRenderDevice>(std::move(settings), std::move(present));
    GlRenderDevice& ref = *device;
    RenderSystem& rs = RenderSystem::of(world);
    rs.setDevice(std::move(device));
    // The UI draws over the scene from the draw list of this frame's layout; the overlay draws above.
    rs.addInterfacePass(0, [&world](RenderDevice& d) {
        if (auto* gl = dynamic_cast<GlRenderDevice*>(&d)) gl->drawUi(UiSystem::of(world).drawList());
    });
    return ref;
}

}  // namespace gg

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
    // The UI draws over the scene, before the overlay (which runs after the render system's pass).
    rs.addInterfacePass(0, [&world](RenderDevice& d) {
        if (auto* gl = dynamic_cast<GlRenderDevice*>(&d)) gl->drawUi(UiSystem::of(world).buildDrawList());
    });
    return ref;
}

}  // namespace gg

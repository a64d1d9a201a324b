// Puts the OpenGL renderer into a World: the GL render device for its render system, and the pass that
// draws the UI's draw list over the scene. Needs a current OpenGL 3.3 core context for as long as the
// World draws.
#pragma once
#include "platform/render/gl/gl_render_device.h"

namespace gg {

class World;

// Returns the device, which the World's render system owns from here on.
GlRenderDevice& installGlRenderer(World& world, GlRenderSettings settings = {},
                                  GlRenderDevice::Present present = {});

}  // namespace gg

// The web build's OpenGL: WebGL2 through emscripten's OpenGL ES 3.0 headers, under the name the
// desktop's loader has, so the renderer includes one header on both.
#pragma once
#include <GLES3/gl3.h>

// Desktop OpenGL's double-precision clear depth is the float one in ES.
#define glClearDepth glClearDepthf

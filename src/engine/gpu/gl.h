// The OpenGL API as the renderer uses it: 3.3 core entry points, kept to what OpenGL ES 3.0
// also has, so that the browser build takes the same code with <GLES3/gl3.h> (WebGL 2).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

// The OpenGL API as the renderer uses it: 3.3 core entry points, kept to what OpenGL ES 3.0
// also has, so that the phone build can take the same code with <GLES3/gl3.h>.
#pragma once

#include <GL/glcorearb.h>

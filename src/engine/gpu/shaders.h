// The renderer's GLSL programs, written to the subset GLSL 3.30 shares with GLSL ES 3.00.
#pragma once

#include <string>

#include "engine/gpu/gl.h"

namespace dv::engine {

// A linked program; throws with the compiler's log when the driver refuses it. `defines` are
// lines placed before both bodies.
GLuint buildProgram(const char* vertex, const char* fragment, const std::string& defines = {});
// Where a uniform of a program built here is (-1 when it has none of that name), asked of the
// GL once: asking every frame stalls a driver that runs the GL on a thread of its own.
GLint uniformAt(GLuint program, const char* name);
// Deletes a program built here, and what was kept of it.
void deleteProgram(GLuint program);
// The bound vertex array reads the bound buffer as one Particle per instance: its position and
// size at attribute 0, its colour at 1 (the particle and halo programs' inputs).
void describeParticleInstances();

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kLabelVertex;
extern const char* const kLabelFragment;

}  // namespace dv::engine

# The browser build's libraries, built by scripts/web-deps into DV_WEB_PREFIX, as the same targets
# the desktop build finds on the system.
set(DV_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "scripts/web-deps output")
if(NOT EXISTS "${DV_WEB_PREFIX}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "the web libraries are not built: run scripts/web-deps (make web does)")
endif()

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
set(BULLET_INCLUDE_DIRS "${DV_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${DV_WEB_PREFIX}/lib/libBulletDynamics.a" "${DV_WEB_PREFIX}/lib/libBulletCollision.a"
  "${DV_WEB_PREFIX}/lib/libLinearMath.a")

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE "${DV_WEB_PREFIX}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${DV_WEB_PREFIX}/lib/libsqlite3.a")

# OpenAL comes with emscripten itself.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${DV_WEB_PREFIX}/include")

# tinygltf is one header on the host; the browser build takes a copy of it alone, since the host's
# include folder holds the host's C library.
configure_file(/usr/include/tiny_gltf.h "${CMAKE_BINARY_DIR}/tinygltf/tiny_gltf.h" COPYONLY)
add_library(dv_tinygltf INTERFACE)
target_include_directories(dv_tinygltf SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/tinygltf")
target_link_libraries(dv_tinygltf INTERFACE nlohmann_json::nlohmann_json)

# JSON errors are exceptions the loader catches; the browser build must not abort on them.
add_compile_options(-fexceptions)
# Warnings our targets turn off after their own -Wall: its libc++ 13 offers coroutines only in
# std::experimental, which clang 14 accepts with a warning; clang 14 takes a routine that starts a
# fresh copy of itself for endless recursion; EM_ASM's JavaScript names its arguments $0, $1.
set(DV_WARNINGS_OFF -Wno-deprecated-experimental-coroutine -Wno-infinite-recursion
  -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)

# The window's libraries. SDL2 from the source package; the browser gives WebGL 2 (OpenGL ES 3.0).
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${DV_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${DV_WEB_PREFIX}/lib/libSDL2.a")

add_library(OpenGL::OpenGL INTERFACE IMPORTED)
target_link_options(OpenGL::OpenGL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Dear ImGui is compiled here from its sources; its OpenGL backend speaks ES 3.0.
set(IMGUI_INCLUDE_DIRS "${DV_WEB_PREFIX}/imgui")
set(IMGUI_BACKENDS "${DV_WEB_PREFIX}/imgui/backends")
set(IMGUI_BACKEND_INCLUDE "${DV_WEB_PREFIX}/imgui/backends")
set(IMGUI_BACKEND_DEFINITIONS IMGUI_IMPL_OPENGL_ES3)
add_library(dv_imgui STATIC "${DV_WEB_PREFIX}/imgui/imgui.cpp" "${DV_WEB_PREFIX}/imgui/imgui_draw.cpp"
  "${DV_WEB_PREFIX}/imgui/imgui_tables.cpp" "${DV_WEB_PREFIX}/imgui/imgui_widgets.cpp")
target_include_directories(dv_imgui SYSTEM PUBLIC "${DV_WEB_PREFIX}/imgui")
target_compile_options(dv_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS dv_imgui)

# Shaders in GLSL ES 3.00; the font and content come in the preloaded data file.
set(DV_GLSL_VERSION "300 es")
set(DV_FONT_DIR /fonts)
set(DV_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# The generators run under node at build time. Emscripten 3.1.6 hands node a threads flag newer
# nodes refuse, and its loader would fetch() the .wasm from a file path where node has fetch.
find_program(DV_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DV_NODE} --no-experimental-fetch)

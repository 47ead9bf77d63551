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

# JSON errors are exceptions the loader catches; the browser build must not abort on them.
add_compile_options(-fexceptions)
# Its libc++ 13 offers coroutines only in std::experimental, which clang 14 accepts with a warning.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

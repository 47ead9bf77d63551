# Our own targets build with every warning as an error; library headers come in as SYSTEM.
function(dv_warnings target)
  # GCC 12 warns on designated initializers that leave members at their defaults, which is how
  # option structs are meant to be written, and, optimised, gives false -Wrestrict reports inside
  # libstdc++'s own string concatenation. Clang 14 takes a routine that starts itself again for
  # endless recursion, though each start suspends at its first wait.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
    $<$<CXX_COMPILER_ID:Clang>:-Wno-infinite-recursion> ${DV_WARNINGS_OFF})
endfunction()

# One static library per engine folder, from every .cpp in it. In the browser build a file of the
# folder's browser/ subfolder replaces the file of the same name, or adds a piece of its own.
function(dv_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(EMSCRIPTEN)
    file(GLOB browser_sources CONFIGURE_DEPENDS ${dir}/browser/*.cpp)
    foreach(b ${browser_sources})
      get_filename_component(file ${b} NAME)
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${file})
    endforeach()
    list(APPEND sources ${browser_sources})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  dv_warnings(${name})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

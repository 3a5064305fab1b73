# quillo_library(<target> DIR <include path> [GLOB | GLOB_RECURSE] [SOURCES ...] [PUBLIC_DEPS ...]
#                [PRIVATE_DEPS ...])
#
# GLOB compiles every .cpp file of the calling folder (not its subfolders), so a new source needs
# no edit of a shared list; GLOB_RECURSE also those of its subfolders, for a target whose folder is
# split by concern.
#
# Headers are included by their path from the repository root ("engine/Node.h"). Each target
# publishes only its own folder, through a link farm in the build tree, so an include from a
# target that is not a dependency is not found.
function(quillo_library target)
  cmake_parse_arguments(Q "GLOB;GLOB_RECURSE" "DIR" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  if(Q_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(APPEND Q_SOURCES ${globbed})
  endif()
  if(Q_GLOB_RECURSE)
    file(GLOB_RECURSE globbed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(APPEND Q_SOURCES ${globbed})
  endif()
  set(inc ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${inc}/${Q_DIR} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${inc}/${Q_DIR})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${Q_DIR} ${inc}/${Q_DIR} SYMBOLIC)
  endif()
  if(Q_SOURCES)
    add_library(${target} STATIC ${Q_SOURCES})
    target_include_directories(${target} PUBLIC ${inc})
    target_link_libraries(${target} PUBLIC ${Q_PUBLIC_DEPS} PRIVATE ${Q_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${inc})
    target_link_libraries(${target} INTERFACE ${Q_PUBLIC_DEPS})
  endif()
endfunction()

# QUILLO_SOURCE_DIR and QUILLO_BINARY_DIR for tests and fuzzers: calls into one generated file per
# build tree, so that no other object holds the clone's path.
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildPaths.cpp.in ${CMAKE_BINARY_DIR}/generated/BuildPaths.cpp
               @ONLY)
add_library(quillo_build_paths STATIC ${CMAKE_BINARY_DIR}/generated/BuildPaths.cpp)
target_include_directories(quillo_build_paths PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_options(quillo_build_paths INTERFACE
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/BuildPaths.h>")

# quillo_add_test(<name> LABEL <label> SOURCES ... LIBS ...)
function(quillo_add_test name)
  cmake_parse_arguments(Q "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  # A test program's own code needs no -O2, and compiles in about 60% of the time without it. The
  # libraries it tests keep the build's flags.
  target_compile_options(${name} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-O1>")
  target_link_libraries(${name} PRIVATE ${Q_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
                                        quillo_build_paths)
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${Q_LABEL}
               ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()

# quillo_add_bench(<name> SOURCES ... LIBS ...)
function(quillo_add_bench name)
  cmake_parse_arguments(Q "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  target_link_libraries(${name} PRIVATE ${Q_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# quillo_fuzzer(<name> SOURCES ... LIBS ...)
#
# A libFuzzer program fuzz_<name> whose seeds live in fuzz/<name>/corpus. CTest (label fuzz) runs
# it for QUILLO_FUZZ_SECONDS; inputs it finds go to the build tree, never into the repository.
set(QUILLO_FUZZ_SECONDS 4 CACHE STRING "Seconds each fuzzer runs under CTest")
add_custom_target(quillo_fuzzers)

function(quillo_fuzzer name)
  cmake_parse_arguments(Q "" "" "SOURCES;LIBS" ${ARGN})
  set(target fuzz_${name})
  add_executable(${target} ${Q_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/Quiet.cpp)
  target_link_libraries(${target} PRIVATE ${Q_LIBS} spdlog::spdlog quillo_build_paths)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(quillo_fuzzers ${target})
  set(found ${CMAKE_BINARY_DIR}/fuzz/${name}-found)
  add_test(NAME ${target}
    COMMAND sh -c "mkdir -p '${found}' && exec \"$0\" \"$@\"" $<TARGET_FILE:${target}>
            -max_total_time=${QUILLO_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
            -print_final_stats=1 -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/${name}-
            ${found} ${CMAKE_SOURCE_DIR}/fuzz/${name}/corpus)
  set_tests_properties(${target} PROPERTIES LABELS fuzz TIMEOUT 120
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

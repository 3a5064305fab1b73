# Sanitizer and fuzzing builds. Each is its own build tree:
#   QUILLO_SANITIZE  whole project under AddressSanitizer + UndefinedBehaviorSanitizer
#   QUILLO_TSAN      ThreadSanitizer (the threaded tests are the ones worth running)
#   QUILLO_FUZZ      clang only: the libFuzzer targets in fuzz/ and the libraries they read through
option(QUILLO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUILLO_TSAN "Build with ThreadSanitizer" OFF)
option(QUILLO_FUZZ "Build the libFuzzer targets (clang)" OFF)

if((QUILLO_SANITIZE AND QUILLO_TSAN) OR (QUILLO_FUZZ AND QUILLO_TSAN))
  message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
endif()

# Backtraces and sanitizer reports need only file and line: line tables (-g1) in every tree,
# which compiles in about two thirds of the time full debug information takes. A Debug build
# keeps its full information for a debugger.
foreach(lang C CXX)
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO
         "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  if(QUILLO_SANITIZE OR QUILLO_FUZZ OR QUILLO_TSAN)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_DEBUG
           "${CMAKE_${lang}_FLAGS_DEBUG}")
  endif()
endforeach()
if(QUILLO_SANITIZE OR QUILLO_TSAN)
  # -O1 as the sanitizers advise: a heavy source compiles in about 60% of its -O2 time. The
  # fuzzers keep -O2 for their rate of inputs.
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-O[23]( |$)" "\\1-O1\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO
           "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()
if(QUILLO_SANITIZE OR QUILLO_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QUILLO_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Under AddressSanitizer GCC's flow analysis reports uninitialised reads that are not there
  # (copies of an optional vector); the plain build keeps the warning.
  add_compile_options(-Wno-maybe-uninitialized)
endif()
if(QUILLO_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(QUILLO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUILLO_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14")
  endif()
  # Every library the fuzzers reach is instrumented for coverage; only the fuzzers link libFuzzer.
  # Clang 14's function-type check cannot be assembled next to the coverage tables.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
  # Clang before 16 cannot compile libstdc++'s <expected>.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
    include_directories(BEFORE ${CMAKE_CURRENT_LIST_DIR}/clang14)
  endif()
  set(QUILLO_BUILD_TESTS OFF CACHE BOOL "" FORCE)
  set(QUILLO_BUILD_BENCH OFF CACHE BOOL "" FORCE)
endif()

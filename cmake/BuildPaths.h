// Where a test or a fuzzer finds the sources and its build tree. Each tree defines these in one
// generated file; every other object is the same in any clone, so a shared compiler cache serves a
// clone wherever it lives.
#pragma once

namespace quillo_build_paths {
const char* SourceDir();
const char* BinaryDir();
} // namespace quillo_build_paths

#define QUILLO_SOURCE_DIR (::quillo_build_paths::SourceDir())
#define QUILLO_BINARY_DIR (::quillo_build_paths::BinaryDir())

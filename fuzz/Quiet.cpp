// Bad inputs are logged by design; thousands of lines a second would only slow the fuzzer.
// QUILLO_FUZZ_LOG=1 keeps the log, for reading what an input did.
#include <cstdlib>

#include <spdlog/spdlog.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::getenv("QUILLO_FUZZ_LOG") == nullptr) spdlog::set_level(spdlog::level::off);
    return 0;
}

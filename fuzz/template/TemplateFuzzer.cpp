// Arbitrary template text: parsing refuses what it cannot build, and what it accepts must build.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Host.h"
#include "engine/core/Node.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    auto tpl = engine::Template::Parse(json, "T_Fuzz", engine::ComponentRegistry::Global());
    if (!tpl) return 0;
    engine::Host host;
    auto instance = (*tpl)->Instantiate(nullptr, nullptr, engine::ComponentRegistry::Global());
    if (!instance) __builtin_trap();
    return 0;
}

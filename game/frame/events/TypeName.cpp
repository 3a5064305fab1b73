/*
 * Turns a type_info into a short name by answering common types directly and demangling the rest.
 */
#include "game/frame/events/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace quillo {

std::string ReadableTypeName(const std::type_info& type) {
    // Demangling would spell this one out as a long basic_string template.
    if (type == typeid(std::string)) return "string";
    if (type == typeid(bool)) return "bool";
    if (type == typeid(int)) return "int";
    if (type == typeid(long)) return "long";
    if (type == typeid(long long)) return "long long";
    if (type == typeid(float)) return "float";
    if (type == typeid(double)) return "double";
    int status = 0;
    // The demangler returns a malloc'd buffer, so it must be released with free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    constexpr std::string_view kOwnNamespace = "quillo::";
    // Only a leading prefix goes; the namespace inside template arguments stays.
    if (name.starts_with(kOwnNamespace)) name.erase(0, kOwnNamespace.size());
    return name;
}

}  // namespace quillo

#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace quillo {

// Launch ids: a module reports with its own id; others name the ids they wait for. GoodsManager
// is reported and awaited by no module (its table loads before the modules start).
enum class LaunchDepend : int {
    None = 0,
    GoodsManager = 1,
    UserCacheData = 2,
    GlobalConfigManager = 3,
    RemoteConfigManager = 4,
};

std::string_view LaunchDependName(LaunchDepend id);

// A piece of start-up work that initialises itself asynchronously and reports when it is done.
class ILaunchModule {
public:
    // Call exactly once, with the module and its own id, from any thread, also when the
    // module's own loading failed.
    using ReportCallback = std::function<void(ILaunchModule& module, LaunchDepend id)>;

    virtual ~ILaunchModule() = default;

    // Starts the module's work and returns at once; the report comes later.
    virtual void AsyncInitialize(ReportCallback report) = 0;
    virtual LaunchDepend GetMyLaunchDepend() const = 0;
    // No list: the module starts with the launcher. A list, even an empty one: it starts from
    // the launcher's per-frame check once every listed id has been reported.
    virtual std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const = 0;
};

}  // namespace quillo

#pragma once

#include <string>

namespace quillo {

// The remote-configuration texts the settings providers read. Each is the empty text while the
// value is absent, as before this run's fetch.
class IRemoteConfigSource {
public:
    virtual ~IRemoteConfigSource() = default;

    virtual std::string GetGlobalConfig() const = 0;
    virtual std::string GetAdStrategyConfig() const = 0;
    virtual std::string GetAdAreaConfig() const = 0;
};

}  // namespace quillo

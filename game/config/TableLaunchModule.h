#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "game/config/TableLoader.h"
#include "game/frame/startup/ILaunchModule.h"

namespace quillo {

// A launch module that owns one table: it asks for the table's asset asynchronously, builds the
// table when the asset arrives and reports in every case, so a missing or malformed asset never
// holds up start-up (the table then stays as it was: none on a first load). Owners with work of
// their own around the load override OnTableLoaded.
template <class Table>
class TableLaunchModule : public ILaunchModule {
public:
    // The asset's bytes, valid for the call, or nothing when the asset is missing.
    using AssetBytes = std::optional<std::span<const std::uint8_t>>;
    // Starts loading an asset by name; calls onLoaded once, on the main thread, when done.
    using AsyncAssetLoad =
        std::function<void(std::string_view assetName, std::function<void(AssetBytes)> onLoaded)>;

    // The module must outlive its pending load, as the process-wide owners do.
    explicit TableLaunchModule(AsyncAssetLoad load, LaunchDepend ownId = LaunchDepend::None)
        : load_(std::move(load)), ownId_(ownId) {}

    void AsyncInitialize(ReportCallback report) override {
        load_(Table::kAssetName, [this, report = std::move(report)](AssetBytes bytes) {
            OnTableLoaded(TableLoader::Replace(table_, bytes));
            report(*this, ownId_);
        });
    }
    LaunchDepend GetMyLaunchDepend() const override { return ownId_; }
    std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const override {
        return std::nullopt;
    }

    // The loaded table, or null before a load has succeeded.
    const std::shared_ptr<const Table>& GetTable() const { return table_; }

protected:
    // Runs after every load, before the report; `replaced` tells whether a new table arrived.
    virtual void OnTableLoaded(bool /*replaced*/) {}

private:
    AsyncAssetLoad load_;
    LaunchDepend ownId_;
    std::shared_ptr<const Table> table_;
};

}  // namespace quillo

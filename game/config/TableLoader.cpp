#include "game/config/TableLoader.h"

#include "engine/core/Log.h"

namespace quillo {

void TableLoader::LogMissing(std::string_view assetName) {
    engine::LogError("Table asset \"{}\" is missing; its table stays as it was", assetName);
}

void TableLoader::LogFormatError(std::string_view assetName, FormatError error, int offset) {
    engine::LogError("Table asset \"{}\" is malformed ({} at byte {}); its table stays as it was",
                     assetName, error.reason, offset);
}

}  // namespace quillo

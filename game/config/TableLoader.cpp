#include "game/config/TableLoader.h"

#include <spdlog/spdlog.h>

namespace quillo {

void TableLoader::LogMissing(std::string_view assetName) {
    spdlog::error("Table asset \"{}\" is missing; its table stays as it was", assetName);
}

void TableLoader::LogFormatError(std::string_view assetName, FormatError error, int offset) {
    spdlog::error("Table asset \"{}\" is malformed ({} at byte {}); its table stays as it was",
                  assetName, error.reason, offset);
}

}  // namespace quillo

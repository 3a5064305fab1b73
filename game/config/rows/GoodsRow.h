#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/ConfigEnums.h"
#include "game/config/rows/TableRecord.h"

namespace quillo {

// One goods kind of the catalogue.
class GoodsRow final : public TableRecord<GoodsRow> {
public:
    static constexpr int kTypeId = -1210314345;
    static constexpr std::string_view kAssetName = "lumora_tbgoods";

    std::int32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    GoodsType type() const { return type_; }
    // Amount in a new wallet (read for coins).
    std::int64_t initial() const { return initial_; }
    // Address of the icon image.
    const std::string& image() const { return image_; }
    // Coins given instead of a card pack while no season runs.
    std::int64_t coinValue() const { return coinValue_; }
    const std::string& desc() const { return desc_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &GoodsRow::id_, FieldRange{1, 99999}),
                          Field("name", &GoodsRow::name_),
                          Field("type", &GoodsRow::type_),
                          Field("initial", &GoodsRow::initial_, FieldRange{0}),
                          Field("image", &GoodsRow::image_),
                          Field("coinValue", &GoodsRow::coinValue_, FieldRange{0}),
                          Field("desc", &GoodsRow::desc_)};
    }

private:
    friend class RecordSchema;
    GoodsRow() = default;

    std::int32_t id_ = 0;
    std::string name_;
    GoodsType type_{};
    std::int64_t initial_ = 0;
    std::string image_;
    std::int64_t coinValue_ = 0;
    std::string desc_;
};

}  // namespace quillo

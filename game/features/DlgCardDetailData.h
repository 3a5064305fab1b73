#pragma once

#include <functional>

#include "game/config/TbTables.h"

namespace quillo {

// The argument of the one-card detail dialog: the card shown, and what runs once it has closed.
struct DlgCardDetailData {
    CardRow card;
    // May be empty; cleared by a card widget that goes before the dialog closes.
    std::function<void()> onClose;
};

}  // namespace quillo

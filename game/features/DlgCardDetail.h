/*
 * Declares the single-card dialog, in which the back key takes the same path as the close button.
 * Item() gives null while no card widget is bound, so callers have to check it.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/features/DlgCardDetailData.h"
#include "game/frame/dialogs/DialogBehaviour.h"

namespace quillo {

class CardSetDetailItem;

// One collected card shown large. Main thread only.
class DlgCardDetail final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "CardCollect_DialogCardDetail";

    void OnCloseClick();
    void OnBackEventEnter() override { OnCloseClick(); }
    CardSetDetailItem* Item() const { return item_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<CardSetDetailItem> item_;
    bool closing_ = false;
};

}  // namespace quillo

/*
 * Draws one daily bonus card from its state and plays its animations. BindData sets the row, prize
 * and state, and Redraw turns the state into visible parts, scale and button. Flip, open and close
 * narrow the card to zero width, redraw it while it is edge-on and widen it again, so the change
 * of face is not seen. A new animation kills the one before it. A shuffle ends with the card
 * Closed and so ready for taps.
 */
#include "game/features/DailyBonusItem.h"

#include "engine/core/Log.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

void DailyBonusItem::Awake() {
    Bind();
}

void DailyBonusItem::Bind() {
    // BindData also calls this, in case it runs before Awake; the flag keeps a second call from
    // adding another click listener.
    if (bound_) return;
    bound_ = true;
    engine::Node& root = GetNode();
    content_ = FindRequired(root, "Content", "DailyBonusItem");
    opened_ = FindRequired(root, "ImageOpened", "DailyBonusItem");
    openClaimed_ = FindRequired(root, "ImageOpenClaimed", "DailyBonusItem");
    shadow_ = FindRequired(root, "ImageShadow", "DailyBonusItem");
    if (engine::Node* goods = FindRequired(root, "GoodsItem", "DailyBonusItem"))
        goods_ = goods->GetOrAddComponent<GoodsItemUI>();
    if (engine::Node* back = FindRequired(root, "ImageBack", "DailyBonusItem")) {
        back_ = back->GetOrAddComponent<LumoButton>();
        engine::Handle<DailyBonusItem> self(this);
        back_.Get()->onClick.AddListener(*this, [self] {
            DailyBonusItem* card = self.Get();
            if (card && card->state_ == DailyBonusItemState::Closed && card->onTap)
                card->onTap(*card);
        });
    }
}

void DailyBonusItem::BindData(const DailyBonusRow* row, bool claimed, bool opened) {
    Bind();
    row_ = row;
    // Claimed wins when both flags are set.
    state_ = claimed  ? DailyBonusItemState::Claimed
             : opened ? DailyBonusItemState::Opened
                      : DailyBonusItemState::Closed;
    prize_ = row ? PrizeItem(row->rewardItem().goodsItem().goodsId(),
                             row->rewardItem().goodsItem().num())
                 : PrizeItem();
    if (GoodsItemUI* goods = goods_.Get()) goods->BindData(prize_);
    Redraw();
}

void DailyBonusItem::SetState(DailyBonusItemState state) {
    state_ = state;
    Redraw();
}

void DailyBonusItem::Show(const engine::Handle<engine::Node>& node, bool shown) const {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

void DailyBonusItem::Redraw() {
    // Closing still draws the back, but only Closed makes it tappable.
    const bool back =
        state_ == DailyBonusItemState::Closed || state_ == DailyBonusItemState::Closing;
    const bool claimed = state_ == DailyBonusItemState::Claimed;
    if (engine::Node* content = content_.Get())
        content->Rect().SetUniformScale(claimed ? 1.0f : kOpenScale);
    if (LumoButton* button = back_.Get()) {
        button->GetNode().SetActive(back);
        button->SetInteractable(state_ == DailyBonusItemState::Closed);
    }
    Show(opened_, state_ == DailyBonusItemState::Opened);
    Show(openClaimed_, claimed);
    Show(shadow_, state_ == DailyBonusItemState::Opened);
    // The goods stay hidden behind the back, and also when the prize has no goods id.
    if (GoodsItemUI* goods = goods_.Get()) goods->GetNode().SetActive(!back && prize_.goodsId != 0);
}

// Leaves out Redraw so the back stays up. DoFlipAnimation draws the claimed face at its midpoint,
// so this must be called before that point.
void DailyBonusItem::MarkClaimed() {
    state_ = DailyBonusItemState::Claimed;
    if (LumoButton* button = back_.Get()) button->SetInteractable(false);
}

engine::Sequence DailyBonusItem::NewAnimation() {
    animation_.Kill();
    engine::Sequence sequence = engine::NewSequence();
    sequence.SetLink(GetNode());
    animation_ = sequence;
    return sequence;
}

void DailyBonusItem::DoFlipAnimation(std::function<void()> onComplete) {
    engine::Node* content = content_.Get();
    if (!content) {
        // With nothing to animate, the caller still gets its completion, at once.
        if (onComplete) onComplete();
        return;
    }
    engine::Handle<DailyBonusItem> self(this);
    engine::Sequence s = NewAnimation();
    s.Append(engine::DoScale(*content, 0.85f, 0.0333f));
    s.Append(engine::DoScale(*content, 1.2f, 0.0333f));
    s.Append(engine::DoScaleX(*content, 0, kTurnTime));
    s.AppendCallback([self] {
        if (DailyBonusItem* card = self.Get()) {
            card->Redraw();
            // Redraw has just set a claimed card's scale to 1, so width 0 and height 1.2 are put
            // back for the second half of the turn; otherwise the card would jump to full width.
            if (engine::Node* c = card->content_.Get()) c->Rect().localScale = {0, 1.2f, 1.2f};
        }
    });
    s.Append(engine::DoScaleX(*content, 1.2f, kTurnTime));
    s.Append(engine::DoScale(*content, 1.0f, 0.0333f));
    // Holds the face for half a second, so onComplete comes about 1 second after the start: 3 *
    // 0.0333 + 2 * 0.2 + 0.5.
    s.AppendInterval(0.5f);
    s.AppendCallback([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void DailyBonusItem::DoOpenAnimation(float delay, std::function<void()> onComplete) {
    engine::Node* content = content_.Get();
    engine::Handle<DailyBonusItem> self(this);
    engine::Sequence s = NewAnimation();
    s.AppendInterval(delay);
    // Without content the turn is left out, but the state change and onComplete still run.
    if (content) s.Append(engine::DoScaleX(*content, 0, kTurnTime));
    s.AppendCallback([self] {
        if (DailyBonusItem* card = self.Get()) {
            card->SetState(DailyBonusItemState::Opened);
            if (engine::Node* c = card->content_.Get()) c->Rect().localScale.x = 0;
        }
    });
    if (content) s.Append(engine::DoScaleX(*content, kOpenScale, kTurnTime));
    s.AppendCallback([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void DailyBonusItem::DoCloseAnimation() {
    engine::Node* content = content_.Get();
    engine::Handle<DailyBonusItem> self(this);
    // Set without a redraw, so the face stays until the midpoint. The card remains Closing after
    // the turn, until DoShuffleAnimation or another state change makes it Closed.
    state_ = DailyBonusItemState::Closing;
    if (LumoButton* button = back_.Get()) button->SetInteractable(false);
    engine::Sequence s = NewAnimation();
    if (content) s.Append(engine::DoScaleX(*content, 0, kTurnTime));
    s.AppendCallback([self] {
        if (DailyBonusItem* card = self.Get()) {
            card->Redraw();
            if (engine::Node* c = card->content_.Get()) c->Rect().localScale.x = 0;
        }
    });
    if (content) s.Append(engine::DoScaleX(*content, kOpenScale, kTurnTime));
    s.AppendCallback([self] {
        if (DailyBonusItem* card = self.Get()) card->Redraw();
    });
}

void DailyBonusItem::DoShuffleAnimation(float delay) {
    engine::Node* content = content_.Get();
    engine::Handle<DailyBonusItem> self(this);
    engine::Sequence s = NewAnimation();
    s.AppendInterval(delay);
    if (content) {
        // The resting place is read at the call, not after the delay, so the card must be at rest
        // when this is called.
        const engine::Vector3 home = content->Rect().LocalPosition();
        s.Append(engine::DoMove(*content, engine::Vector3{}, kTurnTime));
        s.Append(engine::DoLocalMove(*content, home, kTurnTime));
    }
    s.AppendCallback([self] {
        if (DailyBonusItem* card = self.Get()) card->SetState(DailyBonusItemState::Closed);
    });
}

}  // namespace quillo

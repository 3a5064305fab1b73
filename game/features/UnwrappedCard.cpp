/*
 * Animates a card from its back to its face and then off the screen. ShowCardBack resets the
 * place, DoUnwrapAnimation stores the card and flips it, and DoCardDisappearAnimation uses what
 * was stored: a new card flies to its target whole, another one bursts into crowns that fly
 * instead. Tweens are linked to the nodes they move, and the callbacks reach nodes through
 * handles, because they run later, when a node may be gone.
 */
#include "game/features/UnwrappedCard.h"

#include "engine/assets/AssetHandle.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "game/features/CardSetDetailItem.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

namespace {

constexpr std::string_view kOwner = "UnwrappedCard";

}  // namespace

void UnwrappedCard::Awake() {
    back_ = FindRequired(GetNode(), "RawImageBg", kOwner);
    if (engine::Node* item = FindRequired(GetNode(), "CardSetItem", kOwner))
        item_ = item->GetOrAddComponent<CardSetDetailItem>();
}

void UnwrappedCard::ShowCardBack() {
    GetNode().SetActive(true);
    if (engine::Node* back = back_.Get()) {
        back->SetActive(true);
        // The flip leaves the back at x scale 0, so without this reset a place used again would
        // show no back.
        back->Rect().localScale = engine::Vector3::One();
    }
    if (CardSetDetailItem* item = item_.Get()) item->GetNode().SetActive(false);
}

void UnwrappedCard::DoUnwrapAnimation(const CardRow& card, bool collected, bool isNew) {
    // Stored before the item test below, so GetAnimationCount can answer even when there is no
    // item node.
    card_ = card;
    isNew_ = isNew;
    GetNode().SetActive(true);
    CardSetDetailItem* item = item_.Get();
    if (!item) return;
    engine::Node& itemNode = item->GetNode();
    itemNode.SetActive(true);
    item->SetFirstCalled(false);
    item->SetItemData(card, collected, isNew, true);
    // The face starts with no width. The back closes in 0.1 s and then the face opens in 0.1 s, so
    // the flip takes 0.2 s; without a back just the second half plays.
    itemNode.Rect().localScale.x = 0;
    engine::Sequence flip = engine::NewSequence();
    if (engine::Node* back = back_.Get())
        flip.Append(engine::DoScaleX(*back, 0, 0.1f).SetEase(engine::Ease::Linear));
    flip.Append(engine::DoScaleX(itemNode, 1, 0.1f).SetEase(engine::Ease::Linear));
    flip.SetLink(GetNode());
}

// The count matches the arrivals that follow: one for a new card, or one per crown level for a
// card that turns into crowns, as in the loop of FlyCrowns. Before a card is stored the result is
// the default one.
UnwrappedCard::AnimationCount UnwrappedCard::GetAnimationCount() const {
    if (!card_) return {};
    if (isNew_) return {1, false};
    return {card_->crownLevel(), true};
}

// A new card reports through onCardArrived, once. A card that is not new reports through
// onCrownArrived, once per crown, and does not call onCardArrived.
void UnwrappedCard::DoCardDisappearAnimation(engine::Node& crownParent, engine::Vector3 cardTarget,
                                             engine::Vector3 crownTarget, bool crownsFirst,
                                             std::function<void()> onCrownArrived,
                                             std::function<void()> onCardArrived) {
    CardSetDetailItem* item = item_.Get();
    if (!item) return;
    engine::Node& itemNode = item->GetNode();
    engine::Handle<engine::Node> itemHandle(&itemNode);
    if (isNew_) {
        // Shrinking starts 0.2 s after the move and lasts 0.3 s, so both end together 0.5 s after
        // the wait: at 0.5 s, or at 2.0 s when crowns go first. The first crown of a burst begun
        // at the same moment lands at about 1.4 s, before this card sets off.
        const float wait = crownsFirst ? 1.5f : 0;
        engine::DoScale(itemNode, 0.2f, 0.3f).SetDelay(wait + 0.2f).SetLink(itemNode);
        engine::DoMove(itemNode, cardTarget, 0.5f)
            .SetDelay(wait)
            .SetLink(itemNode)
            .OnComplete([itemHandle, onCardArrived = std::move(onCardArrived)] {
                if (engine::Node* node = itemHandle.Get()) node->SetActive(false);
                if (onCardArrived) onCardArrived();
            });
        return;
    }
    engine::Handle<UnwrappedCard> self(this);
    engine::Handle<engine::Node> parent(&crownParent);
    engine::Sequence burst = engine::NewSequence();
    burst.Append(engine::DoScale(itemNode, 1.2f, 0.2f));
    // Runs once the card has grown to 1.2. The crowns are placed from the card's position first,
    // then the card shrinks to half size and is hidden.
    burst.AppendCallback([self, parent, itemHandle, crownTarget, onCrownArrived] {
        UnwrappedCard* place = self.Get();
        engine::Node* crownsUnder = parent.Get();
        if (place && crownsUnder) place->FlyCrowns(*crownsUnder, crownTarget, onCrownArrived);
        if (engine::Node* node = itemHandle.Get()) {
            engine::Handle<engine::Node> shrinking(node);
            engine::DoScale(*node, 0.5f, 0.2f).SetLink(*node).OnComplete([shrinking] {
                if (engine::Node* n = shrinking.Get()) n->SetActive(false);
            });
        }
    });
    burst.SetLink(itemNode);
}

void UnwrappedCard::FlyCrowns(engine::Node& crownParent, engine::Vector3 crownTarget,
                              const std::function<void()>& onCrownArrived) {
    auto tree = assets_.LoadAssetSync<engine::Template>(kCrownAddress);
    CardSetDetailItem* item = item_.Get();
    const engine::Vector3 from = item ? item->GetNode().Rect().Position() : engine::Vector3{};
    engine::Host* host = engine::Host::Current();
    // Without a stored card the loop makes no crowns.
    for (int k = 0; k < (card_ ? card_->crownLevel() : 0); ++k) {
        engine::Node* crown = tree.Result() ? tree.InstantiateSync(&crownParent) : nullptr;
        if (!crown) {
            // A crown that cannot show still counts as arrived, so the dialog can close.
            engine::LogError("UnwrappedCard: no crown image \"{}\"", kCrownAddress);
            if (onCrownArrived) onCrownArrived();
            continue;
        }
        crowns_.emplace_back(crown);
        const float dx = host ? host->Rand().Range(-1.0f, 1.0f) : 0;
        const float dy = host ? host->Rand().Range(-1.0f, 1.0f) : 0;
        const int turn = host ? host->Rand().Range(0, 360) : 0;
        // Crowns start up to 1 unit off the card's position on x and y, with a random turn and at
        // scale 0, so they pop up scattered instead of in one pile. Without a host they start
        // exactly on the card, unturned.
        crown->Rect().SetPosition({from.x + dx, from.y + dy, from.z});
        crown->Rect().localEulerAngles = {0, 0, static_cast<float>(turn)};
        crown->Rect().localScale = engine::Vector3{0, 0, 0};
        engine::Handle<engine::Node> flying(crown);
        engine::Sequence fly = engine::NewSequence();
        // Crown k waits 0.1 s times k, then grows for 0.2 s, rests for 0.5 s and flies for 0.5 s.
        // Crown 0 arrives after 1.2 s and crown 2 after 1.4 s, so the arrivals come one by one.
        fly.AppendInterval(0.1f * static_cast<float>(k));
        fly.Append(engine::DoScale(*crown, 1, 0.2f));
        fly.AppendInterval(0.5f);
        fly.Append(engine::DoMove(*crown, crownTarget, 0.5f));
        // The capture copies onCrownArrived, since the reference parameter may be gone when the
        // crown lands.
        fly.AppendCallback([flying, onCrownArrived] {
            if (engine::Node* node = flying.Get()) node->SetActive(false);
            if (onCrownArrived) onCrownArrived();
        });
        fly.SetLink(*crown);
    }
}

void UnwrappedCard::OnDestroy() {
    // Gives up the crown template that FlyCrowns loaded through this group.
    assets_.ReleaseAll();
}

}  // namespace quillo

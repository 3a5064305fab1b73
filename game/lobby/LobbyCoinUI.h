#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace quillo {

// The top bar's coin counter ("LobbyCoin") with its shop button ("AddCoin"). Main thread only.
class LobbyCoinUI final : public engine::Component {
public:
    engine::Node* AddCoin() const { return addCoin_.Get(); }

protected:
    void Awake() override;

private:
    engine::Handle<engine::Node> addCoin_;
};

}  // namespace quillo

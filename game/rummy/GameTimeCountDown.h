#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/rummy/TableContext.h"

namespace engine {
class Image;
}

namespace quillo {

// The ring on a seat that runs the turn timer: it empties over 30 s and then runs the stored
// time-out action; the last 10 s tick. Its own image is drawn by fill amount.
class GameTimeCountDown final : public engine::Component {
public:
    static constexpr float kTurnSeconds = 30;
    static constexpr float kTickStart = 20;

    void BindTable(const TableContext& table) { table_ = table; }
    void StartCountDown(std::function<void()> onTimeOut);
    void StopCountDown();
    bool IsRunning() const { return fill_.IsActive(); }
    engine::Image* Ring() const { return ring_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void KillTweens();

    engine::Handle<engine::Image> ring_;
    TableContext table_;
    std::function<void()> onTimeOut_;
    engine::Tween fill_;
    engine::Tween tickStart_;
    bool ticking_ = false;
};

}  // namespace quillo

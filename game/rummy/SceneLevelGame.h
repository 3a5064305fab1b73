#pragma once

#include "game/frame/scenes/SceneBehaviour.h"
#include "game/frame/scenes/SceneData.h"

namespace quillo {

// The rummy table's scene component. For now it shows the table's tree and reports ready when it
// starts; the table itself comes with the rummy game. The back key does nothing at the table.
class SceneLevelGame final : public SceneBehaviour {
public:
    static SceneData Attribute() {
        return SceneAttribute<SceneLevelGame>(SceneID::SceneGame, "Level", "GameBoards_LevelGame");
    }

    void OnBackEventEnter() override {}

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace quillo

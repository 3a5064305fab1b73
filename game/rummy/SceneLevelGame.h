#pragma once

#include "game/frame/scenes/SceneBehaviour.h"
#include "game/frame/scenes/SceneData.h"

namespace quillo {

// The rummy table's scene component: it binds the table's canvases and gives "GameRuntime" the
// table's runtime and launcher. When it starts it reports ready, hides the matchmaking screen the
// table was entered through and takes the level progress snapshot the result compares with. The
// back key does nothing at the table.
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

/*
 * Maps object names to sound sources and wraps the fixed names in small calls, so callers need not
 * spell a key. Awake fills the map once; a call made before that finds nothing and stays silent.
 * The named calls go through Play and Stop, which take other names too.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/ui/LumoSoundAudioSource.h"

namespace quillo {

// The table's sound bank: every audio source among the children of the table's "GameSounds"
// object, played by its object's name under the sound switch. An unknown name plays nothing.
class GameAudioSounds : public engine::Component {
public:
    // These constants are lookup keys and must equal the names of the sound objects exactly. If an
    // object is renamed, its sound goes silent with no error logged.
    static constexpr std::string_view ClickCard = "ClickCard";
    static constexpr std::string_view Discard = "Discard";
    static constexpr std::string_view Declare = "Declare";
    static constexpr std::string_view BestSortChanged = "BestSortChanged";
    static constexpr std::string_view HandGrouped = "HandGrouped";
    static constexpr std::string_view ChangePlayer = "ChangePlayer";
    static constexpr std::string_view Player0Turn = "Player0Turn";
    static constexpr std::string_view TimeCountDown = "TimeCountDown";
    static constexpr std::string_view DrawClosedCard = "DrawClosedCard";
    static constexpr std::string_view DrawDiscardCard = "DrawDiscardCard";
    static constexpr std::string_view DealCards = "DealCards";
    static constexpr std::string_view ShowCards = "ShowCards";
    static constexpr std::string_view Win = "Win";
    static constexpr std::string_view Lose = "Lose";

    void Play(std::string_view name);
    void Stop(std::string_view name);
    // The source entered under that name; null when there is none.
    LumoSoundAudioSource* Source(std::string_view name) const;

    void PlayClickCard() { Play(ClickCard); }
    void PlayDiscard() { Play(Discard); }
    void PlayDeclare() { Play(Declare); }
    void PlayBestSortChanged() { Play(BestSortChanged); }
    void PlayHandGrouped() { Play(HandGrouped); }
    void PlayChangePlayer() { Play(ChangePlayer); }
    void PlayPlayer0Turn() { Play(Player0Turn); }
    void PlayTimeCountDown() { Play(TimeCountDown); }
    // The countdown is the one sound with a named stop; others can be stopped through Stop with
    // their key.
    void StopTimeCountDown() { Stop(TimeCountDown); }
    void PlayDrawClosedCard() { Play(DrawClosedCard); }
    void PlayDrawDiscardCard() { Play(DrawDiscardCard); }
    void PlayDealCards() { Play(DealCards); }
    void PlayShowCards() { Play(ShowCards); }
    void PlayWin() { Play(Win); }
    void PlayLose() { Play(Lose); }

protected:
    void Awake() override;

private:
    // std::less<> lets find compare a string_view with the stored strings directly, without
    // building a std::string for each lookup.
    std::map<std::string, engine::Handle<LumoSoundAudioSource>, std::less<>> sources_;
};

}  // namespace quillo

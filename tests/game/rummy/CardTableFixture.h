/*
 * Builds and takes down the world in which tests of rummy card views run. SetUp registers the
 * components, starts the asset system on a private temporary folder, runs frames until the offline
 * package should be ready, and only then makes the table, the sounds and the template handle.
 * Tests create views with NewView and move time forward with Frames or RunFor, all on one shared
 * scene. TearDown lets go of the template and the table before the asset system itself.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../engine/ui/UiTestScene.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/audio/AudioSource.h"
#include "game/frame/startup/AssetsDecryption.h"
#include "game/rummy/CardAssetCacheMgr.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo::testing {

// A headless table on a 720 x 1600 software screen with the built asset package: a table node
// carrying the card sprite cache and a sound bank whose sources are silent clips of known
// length, and card views made from the "GameBoards_Card" template.
class CardTableFixture : public ::testing::Test {
protected:
    // Length of one frame in seconds, as RunFor counts it.
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        RegisterRummyCardComponents();
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string; each test gets a folder of its own.
        std::string pattern = ::testing::TempDir() + "quillo-cards-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        cache_ = pattern;
        engine::StreamingAssets::Initialize(QUILLO_BINARY_DIR);
        engine::AssetSystem::Initialize({cache_});
        package_ = &engine::AssetSystem::CreatePackage("DefaultPackage");
        engine::AssetSystem::SetDefaultPackage(*package_);
        package_->InitializeOffline(std::make_shared<AssetsDecryption>());
        // The package status is checked only after these frames. If it did not succeed, the
        // assertion ends SetUp before the table is made.
        scene_.Frames();
        ASSERT_EQ(package_->Status(), engine::PackageStatus::Succeed);

        table_ = engine::testing::UiTestScene::AddBox(&scene_.canvas->GetNode(), "Table", {0, 0},
                                                      {720, 1600});
        cacheMgr_ = table_->AddComponent<CardAssetCacheMgr>();
        engine::Node* sounds = table_->AddChild("GameSounds");
        // The sources are in place before GameAudioSounds is added to their parent. Node and clip
        // share a name, and each clip lasts 0.5 seconds, which is 30 frames.
        for (std::string_view name : kSoundNames) {
            auto* source = sounds->AddChild(std::string(name))->AddComponent<engine::AudioSource>();
            source->clip = engine::AudioClip::Silence(std::string(name), 0.5f);
        }
        sounds_ = sounds->AddComponent<GameAudioSounds>();
        cardTemplate_ = package_->LoadAssetSync<engine::Template>("GameBoards_Card");
        ASSERT_TRUE(cardTemplate_.Result()) << cardTemplate_.Error();
    }

    void TearDown() override {
        cardTemplate_.Release();
        // GoogleTest runs TearDown even when an assertion stopped SetUp, so table_ may still be
        // null. The node goes at once because the asset system is destroyed next.
        if (table_) table_->DestroyImmediate();
        engine::AssetSystem::Destroy();
        // With an error code, a failed delete does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(cache_, ec);
    }

    // A card view made from the template under parent (the table when null), as the table's view
    // pool makes them.
    CardComponent* NewView(engine::Node* parent = nullptr, std::string name = {}) {
        // Gives null when the template cannot be instantiated; an empty name keeps the node's own.
        engine::Node* node = cardTemplate_.InstantiateSync(parent ? parent : table_);
        if (!node) return nullptr;
        if (!name.empty()) node->SetName(std::move(name));
        return node->GetOrAddComponent<CardComponent>();
    }

    LumoSoundAudioSource* Sound(std::string_view name) const { return sounds_->Source(name); }

    void Frames(int n) { scene_.Frames(n); }
    // Runs frames until `seconds` of game time have passed.
    void RunFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses
        // nothing: 0.5 seconds gives 30.5, cut to 30. Less than half a frame runs none.
        int n = static_cast<int>(seconds / kFrame + 0.5);
        scene_.Frames(n);
    }

    // SetUp makes one source node for each name here, so a sound needs an entry to have a clip.
    static constexpr std::string_view kSoundNames[] = {GameAudioSounds::ClickCard,
                                                       GameAudioSounds::Discard,
                                                       GameAudioSounds::Declare,
                                                       GameAudioSounds::BestSortChanged,
                                                       GameAudioSounds::HandGrouped,
                                                       GameAudioSounds::ChangePlayer,
                                                       GameAudioSounds::Player0Turn,
                                                       GameAudioSounds::TimeCountDown,
                                                       GameAudioSounds::DrawClosedCard,
                                                       GameAudioSounds::DrawDiscardCard,
                                                       GameAudioSounds::DealCards,
                                                       GameAudioSounds::ShowCards,
                                                       GameAudioSounds::Win,
                                                       GameAudioSounds::Lose};

    engine::testing::UiTestScene scene_{720, 1600};
    std::filesystem::path cache_;
    engine::AssetPackage* package_ = nullptr;
    engine::AssetHandle<engine::Template> cardTemplate_;
    engine::Node* table_ = nullptr;
    CardAssetCacheMgr* cacheMgr_ = nullptr;
    GameAudioSounds* sounds_ = nullptr;
};

}  // namespace quillo::testing

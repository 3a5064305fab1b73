/*
 * Answers consent requests from timers and an on-screen form. Update decides, after a delay,
 * whether a form is needed; LoadAndShowConsentFormIfRequired reads that decision, so it belongs
 * after Update's answer: earlier, it finds no form required and reports success at once. Callers
 * that need the form wait in waiting_ until Accept, reached from the button, a headless timer or a
 * direct call, records the consent and answers them together. Consent read back at construction
 * makes later runs skip the form.
 */
#include "platform/SimulatedConsent.h"
#include "engine/core/JsonNesting.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"

namespace platform {
namespace {

// Limit handed to ReadSmallFile. Store writes 25 bytes, so this leaves ample room.
constexpr std::uintmax_t kMaxStoreBytes = 4096;

engine::Text* AddText(engine::Node* parent, const char* name, engine::Vector2 position,
                      engine::Vector2 size, float fontSize, engine::Color color) {
    engine::Node* node = parent->AddChild(name);
    node->Rect().anchoredPosition = position;
    node->Rect().sizeDelta = size;
    auto* text = node->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

}  // namespace

SimulatedConsent::SimulatedConsent(engine::Host& host, Executor& mainThread,
                                   ConsentSimulationSettings settings,
                                   std::filesystem::path storeFile)
    : host_(host), mainThread_(mainThread), settings_(settings), storeFile_(std::move(storeFile)) {
    if (!storeFile_.empty() && std::filesystem::exists(storeFile_)) {
        auto text = ReadSmallFile(storeFile_, kMaxStoreBytes);
        // A failed read, too deep a nesting and malformed text all end as a discarded value, which
        // is not an object, so one warning below covers the three. The nesting is checked before
        // the parser sees the text.
        nlohmann::json json = text && engine::JsonNestingWithin(*text)
                                  ? nlohmann::json::parse(*text, nullptr, false)
                                  : nlohmann::json(nlohmann::json::value_t::discarded);
        if (json.is_object() && json.value("consentObtained", false) == true) {
            obtained_ = true;
            canRequestAds_ = true;
        } else if (!json.is_object()) {
            engine::LogWarning("simulated consent: {} is unreadable; consent is asked again",
                               storeFile_.string());
        }
    }
    timerHook_ = host_.AddPhaseHook(engine::FramePhase::Update, [this] { RunDueTimers(); });
}

SimulatedConsent::~SimulatedConsent() {
    // The hook captures this, so it goes first. The form is destroyed at once, since its button's
    // listener captures this too. Callers still in waiting_ get no answer.
    host_.RemovePhaseHook(timerHook_);
    if (engine::Node* form = form_.Get()) form->DestroyImmediate();
}

void SimulatedConsent::After(double seconds, std::function<void()> fire) {
    timers_.push_back({host_.GetClock().Now() + seconds, std::move(fire)});
}

// Moves the due timers out of the list before firing them, because a callback may call After and
// grow timers_. They fire in the order they were added, not by due time: at now = 5, timers due at
// 5, 7 and 4 fire as 5, then 4, and 7 stays.
void SimulatedConsent::RunDueTimers() {
    double now = host_.GetClock().Now();
    std::vector<Timer> due;
    auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                       [now](const Timer& t) { return t.due > now; });
    std::move(split, timers_.end(), std::back_inserter(due));
    timers_.erase(split, timers_.end());
    for (Timer& t : due) engine::InvokeGuarded("simulated consent timer", t.fire);
}

void SimulatedConsent::Update(const ConsentRequestParameters& parameters,
                              ConsentCallback onUpdated) {
    DebugGeography geography =
        parameters.debugSettings ? parameters.debugSettings->geography : DebugGeography::Disabled;
    After(settings_.updateSeconds, [this, geography, onUpdated = std::move(onUpdated)] {
        // EEA requires the form whatever the settings say, Disabled leaves it to formRequired, and
        // another geography means no form even when formRequired is set.
        required_ = geography == DebugGeography::EEA ||
                    (geography == DebugGeography::Disabled && settings_.formRequired);
        canRequestAds_ = !required_ || obtained_;
        // Started after canRequestAds_ is set, so the callback, on its worker thread, can already
        // read the new answer.
        workers_.Run([onUpdated](std::stop_token) {
            if (onUpdated) onUpdated(std::nullopt);
        });
    });
}

void SimulatedConsent::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    if (!required_ || obtained_) {
        mainThread_.Post([onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(std::nullopt);
        });
        return;
    }
    waiting_.push_back(std::move(onDismissed));
    // A call made while the form is up only joins waiting_; one Accept answers both.
    if (form_) return;
    ShowForm();
    if (host_.Headless()) After(settings_.formSeconds, [this] { Accept(); });
}

void SimulatedConsent::ShowForm() {
    engine::Node* root = host_.Root().AddChild(std::string(kFormName));
    // Kept inactive while it is built, so it appears only when complete.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingLayerName = "Toast";
    canvas->sortingOrder = 30000;
    root->AddComponent<engine::CanvasScaler>();
    engine::Node* backdrop = root->AddChild("Backdrop");
    backdrop->Rect().anchorMin = {0, 0};
    backdrop->Rect().anchorMax = {1, 1};
    backdrop->Rect().sizeDelta = {0, 0};
    backdrop->AddComponent<engine::Image>()->color = {0, 0, 0, 0.8f};
    engine::Node* panel = root->AddChild("Panel");
    panel->Rect().sizeDelta = {620, 640};
    panel->AddComponent<engine::Image>()->color = {0.97f, 0.97f, 0.95f, 1};
    AddText(panel, "TmpTitle", {0, 230}, {560, 80}, 44, {0.1f, 0.1f, 0.1f, 1})->text =
        "Your privacy";
    engine::Text* body =
        AddText(panel, "TmpBody", {0, 40}, {540, 260}, 28, {0.25f, 0.25f, 0.25f, 1});
    body->text =
        "Quillo and its ad partners use data from this device to show ads. This is a simulated "
        "consent form.";
    engine::Node* accept = panel->AddChild("AcceptButton");
    accept->Rect().anchoredPosition = {0, -220};
    accept->Rect().sizeDelta = {360, 100};
    auto* image = accept->AddComponent<engine::Image>();
    image->color = {0.16f, 0.55f, 0.3f, 1};
    auto* button = accept->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    button->onClick.AddListener(*accept, [this] { Accept(); });
    AddText(accept, "TmpAccept", {0, 0}, {340, 90}, 36, engine::Color::White())->text = "Accept";
    root->SetActive(true);
    form_ = root;
}

// Can run inside the button's click handler, hence the deferred Destroy. A second run, such as the
// headless timer after a direct call, finds no form and nobody waiting and just stores the choice
// again.
void SimulatedConsent::Accept() {
    if (engine::Node* form = form_.Get()) form->Destroy();
    form_ = nullptr;
    obtained_ = true;
    canRequestAds_ = true;
    Store();
    for (ConsentCallback& callback : std::exchange(waiting_, {})) {
        mainThread_.Post([callback = std::move(callback)] {
            if (callback) callback(std::nullopt);
        });
    }
}

// A failed write is only logged: consent holds for this run, but the next start may ask again.
void SimulatedConsent::Store() const {
    if (storeFile_.empty()) return;
    auto written = WriteFileAtomically(storeFile_, R"({"consentObtained": true})");
    if (!written) {
        engine::LogWarning("simulated consent: could not keep the choice: {}",
                           written.error().message);
    }
}

}  // namespace platform

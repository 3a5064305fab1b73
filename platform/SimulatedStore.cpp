/*
 * Runs purchases through a payment sheet and a list of unconfirmed purchases. Initialize must
 * succeed first: it fixes the product list, loads the pending purchases and hands them to the
 * listener again. InitiatePurchase then opens the sheet and pauses the host, and while paused Tick
 * draws the sheet and looks for an answer. Press closes the sheet and either fails the purchase or
 * records it in pending_ and the file before reporting it, and ConfirmPendingPurchase takes it out
 * of both. Posted callbacks capture copies rather than the store, so they do not depend on its
 * lifetime.
 */
#include "platform/SimulatedStore.h"

#include <SDL.h>

#include <algorithm>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/Files.h"

namespace platform {
namespace {

// Limit handed to ReadSmallFile for the purchases file: 1 MiB.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
// Above the game and its toasts, below a full-screen ad.
constexpr int kSheetOrder = 31500;

// One row per button, used by ShowSheet to build it and by TappedAnswer to find it again. The name
// is the node's name under "Panel", so it must be unique there.
struct SheetButton {
    const char* name;
    const char* label;
    SheetAnswer answer;
    engine::Color color;
    float y;
};
// The y steps of 130 leave a gap of 26 between buttons 104 high.
constexpr SheetButton kButtons[] = {
    {"Buy", "Buy", SheetAnswer::Buy, {0.16f, 0.55f, 0.3f, 1}, -60},
    {"Cancel", "Cancel", SheetAnswer::Cancel, {0.45f, 0.47f, 0.52f, 1}, -190},
    {"Decline", "Decline (card refused)", SheetAnswer::Decline, {0.7f, 0.24f, 0.2f, 1}, -320},
};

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

SimulatedStore::SimulatedStore(engine::Host& host, std::vector<CatalogueEntry> catalogue,
                               Executor& completions, StoreSettings settings,
                               std::filesystem::path purchasesFile)
    : host_(host),
      catalogue_(std::move(catalogue)),
      completions_(completions),
      settings_(settings),
      file_(std::move(purchasesFile)) {
    // A sheet opened inside a frame pauses the host only at the Draw phase, so the frame's earlier
    // phases still run.
    pauseHook_ = host_.AddPhaseHook(engine::FramePhase::Draw, [this] {
        if (pausePending_) Pause();
    });
    pausedHook_ = host_.AddPausedHook([this] { Tick(); });
}

SimulatedStore::~SimulatedStore() {
    // Both hooks capture this, so they go before anything else is torn down. The pause is lifted
    // only if the sheet set it.
    host_.RemovePhaseHook(pauseHook_);
    host_.RemovePhaseHook(pausedHook_);
    if (sheet_) {
        if (engine::Node* root = sheet_->root.Get()) root->DestroyImmediate();
        sheet_.reset();
        if (pausedBySheet_) host_.SetPaused(false);
    }
}

void SimulatedStore::Initialize(std::vector<ProductDefinition> products, StoreListener listener) {
    listener_ = std::move(listener);
    std::vector<StoreProduct> listed;
    for (const ProductDefinition& definition : products) {
        auto entry = std::ranges::find(catalogue_, definition.id, &CatalogueEntry::id);
        if (entry == catalogue_.end()) {
            listed.push_back(StoreProduct{definition.id, false, {}, {}, 0});
        } else {
            listed.push_back(
                StoreProduct{entry->id, true, entry->title, entry->isoCurrencyCode, entry->price});
        }
    }
    // An empty product list ends here too. The pending file has not been read at this point, so
    // its purchases stay in it for a later start that succeeds.
    if (!std::ranges::any_of(listed, &StoreProduct::availableToPurchase)) {
        engine::LogWarning("store: none of the {} products is on sale", products.size());
        completions_.Post([onFailed = listener_.onInitializeFailed] {
            if (onFailed) onFailed(InitializationFailureReason::NoProductsAvailable, "");
        });
        return;
    }
    initialized_ = true;
    products_ = std::move(listed);
    ReadPending();
    engine::LogInfo("store: started with {} products, {} purchases pending", products_.size(),
                    pending_.size());
    // Posted before the worker starts, so the listener's start notice is queued ahead of the
    // redelivered purchases.
    completions_.Post([onInitialized = listener_.onInitialized, products = products_] {
        if (onInitialized) onInitialized(products);
    });
    if (pending_.empty()) return;
    // A phone's store hands back unfinished purchases on its own thread after the start.
    workers_.Run([&completions = completions_, onCompleted = listener_.onPurchaseCompleted,
                  pending = pending_](std::stop_token stop) {
        for (const Purchase& purchase : pending) {
            if (stop.stop_requested()) return;
            completions.Post([onCompleted, purchase] {
                if (onCompleted) onCompleted(purchase.productId, purchase.transactionId);
            });
        }
    });
}

// Loads all or nothing: entries gather in a local list that replaces pending_ only when the whole
// file is sound. With one good entry and one whose productId is a number, pending_ stays empty and
// the file is set aside. A missing file is a normal first start and logs nothing.
void SimulatedStore::ReadPending() {
    pending_.clear();
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
    auto text = ReadSmallFile(file_, kMaxFileBytes);
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false)
                                     : nlohmann::json(nlohmann::json::value_t::discarded);
    std::vector<Purchase> read;
    // The order matters: indexing a const json object with a missing key is undefined, so contains
    // is asked first.
    bool sound = json.is_object() && json.contains("pending") && json["pending"].is_array();
    if (sound) {
        for (const nlohmann::json& entry : json["pending"]) {
            // value() throws on anything but an object, so that is tested first. A missing key
            // yields null, which is not a string and so counts as damage.
            if (!entry.is_object() || !entry.value("transactionId", nlohmann::json()).is_string() ||
                !entry.value("productId", nlohmann::json()).is_string()) {
                sound = false;
                break;
            }
            read.push_back(
                {entry["transactionId"].get<std::string>(), entry["productId"].get<std::string>()});
        }
    }
    if (!sound) {
        // Moving the file away keeps the next WritePending from overwriting it. The suffix is
        // added to the full name: store_purchases.json becomes store_purchases.json.damaged.
        std::filesystem::path aside = file_;
        aside += kDamagedSuffix;
        std::filesystem::rename(file_, aside, ec);
        engine::LogError("store: {} is damaged; set aside as {}{}, nothing is delivered from it",
                         file_.string(), aside.filename().string(),
                         ec ? " (the move failed: " + ec.message() + ")" : "");
        return;
    }
    pending_ = std::move(read);
}

// Rewrites the whole list each time. Without a file it reports success, so purchases work but live
// in memory only.
bool SimulatedStore::WritePending() {
    if (file_.empty()) return true;
    // Starts as an explicit array so that an empty list is written as [] and not null, which
    // ReadPending would take for damage.
    nlohmann::json list = nlohmann::json::array();
    for (const Purchase& purchase : pending_)
        list.push_back(
            {{"transactionId", purchase.transactionId}, {"productId", purchase.productId}});
    auto written = WriteFileAtomically(file_, nlohmann::json{{"pending", list}}.dump(2));
    if (!written) {
        engine::LogError("store: could not write {}: {}", file_.string(), written.error().message);
        return false;
    }
    return true;
}

void SimulatedStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
    engine::LogInfo("store: purchase of {} failed: {}", productId,
                    PurchaseFailureReasonName(reason));
    completions_.Post([onFailed = listener_.onPurchaseFailed, productId, reason] {
        if (onFailed) onFailed(productId, reason, "");
    });
}

// Each refusal goes through Fail, so the caller hears of it by callback. An open sheet blocks
// every product, while an unconfirmed purchase blocks only its own: with "a" pending, "b" can
// still be bought.
void SimulatedStore::InitiatePurchase(const std::string& productId) {
    if (!initialized_) return Fail(productId, PurchaseFailureReason::PurchasingUnavailable);
    auto product = std::ranges::find(products_, productId, &StoreProduct::id);
    if (product == products_.end() || !product->availableToPurchase)
        return Fail(productId, PurchaseFailureReason::ProductUnavailable);
    if (sheet_ || std::ranges::find(pending_, productId, &Purchase::productId) != pending_.end())
        return Fail(productId, PurchaseFailureReason::ExistingPurchasePending);
    ShowSheet(*product);
}

void SimulatedStore::ShowSheet(const StoreProduct& product) {
    engine::Node* root = host_.Root().AddChild(std::string(kSheetName));
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingLayerName = "Toast";
    canvas->sortingOrder = kSheetOrder;
    root->AddComponent<engine::CanvasScaler>();
    engine::Node* backdrop = root->AddChild("Backdrop");
    backdrop->Rect().anchorMin = {0, 0};
    backdrop->Rect().anchorMax = {1, 1};
    backdrop->Rect().sizeDelta = {0, 0};
    backdrop->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    // A sheet rising from the bottom edge, as a phone's payment sheet does.
    engine::Node* panel = root->AddChild("Panel");
    // Anchored along the parent's bottom edge with the pivot at its own bottom: a width delta of 0
    // means the parent's full width, and the panel stands 860 high from the edge.
    panel->Rect().anchorMin = {0, 0};
    panel->Rect().anchorMax = {1, 0};
    panel->Rect().pivot = {0.5f, 0};
    panel->Rect().sizeDelta = {0, 860};
    panel->AddComponent<engine::Image>()->color = {0.97f, 0.97f, 0.95f, 1};
    AddText(panel, "TmpStore", {0, 370}, {640, 60}, 30, {0.45f, 0.45f, 0.45f, 1})->text =
        "Desktop store (simulated)";
    AddText(panel, "TmpTitle", {0, 280}, {640, 90}, 48, {0.1f, 0.1f, 0.1f, 1})->text =
        product.localizedTitle.empty() ? product.id : product.localizedTitle;
    // Two decimals whatever the currency: 4.5 in EUR shows as "EUR 4.50".
    AddText(panel, "TmpPrice", {0, 170}, {640, 90}, 56, {0.1f, 0.35f, 0.2f, 1})->text =
        fmt::format("{} {:.2f}", product.isoCurrencyCode, product.localizedPrice);
    for (const SheetButton& choice : kButtons) {
        engine::Node* node = panel->AddChild(choice.name);
        node->Rect().anchoredPosition = {0, choice.y};
        node->Rect().sizeDelta = {560, 104};
        auto* image = node->AddComponent<engine::Image>();
        image->color = choice.color;
        auto* button = node->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        button->onClick.AddListener(*node, [this, answer = choice.answer] { Press(answer); });
        AddText(node, "TmpLabel", {0, 0}, {540, 96}, 38, engine::Color::White())->text =
            choice.label;
    }
    root->SetActive(true);
    // The time shown here is what the headless delay in Tick is counted from.
    sheet_ = Sheet{product.id, host_.GetClock().Now(), false, root};
    engine::LogInfo("store: the purchase sheet of {} is up", product.id);
    // The payment sheet covers the app, which pauses; inside a frame that is the frame's end.
    if (host_.InFrame()) {
        pausePending_ = true;
    } else {
        Pause();
    }
}

// Reached from ShowSheet or from the Draw hook. If the host is already paused, pausedBySheet_
// stays false, so closing the sheet leaves that other pause in place.
void SimulatedStore::Pause() {
    pausePending_ = false;
    if (!sheet_ || host_.IsPaused()) return;
    pausedBySheet_ = true;
    host_.SetPaused(true);
}

// Runs from the host's paused hook and acts only during the sheet's own pause. Headless, a sheet
// shown at 10.0 with a delay of 0.5 is answered on the first tick at 10.5 or later.
void SimulatedStore::Tick() {
    if (!sheet_ || !pausedBySheet_) return;
    if (host_.Headless()) {
        if (host_.GetClock().Now() - sheet_->shownAt >= settings_.headlessAnswerSeconds)
            Press(settings_.headlessAnswer);
        return;
    }
    if (auto answer = TappedAnswer()) return Press(*answer);
    // Game frames do not run during the pause, so the sheet is laid out and drawn here.
    if (engine::UiSystem* ui = engine::UiSystem::Of(host_)) {
        ui->Layout();
        ui->Draw();
    }
}

// Polls the mouse itself and answers on release: button samples of up, down, down, up give an
// answer on the fourth call. Without a window renderer or SDL video there is nothing to poll.
std::optional<SheetAnswer> SimulatedStore::TappedAnswer() {
    engine::UiSystem* ui = engine::UiSystem::Of(host_);
    auto* window = ui ? dynamic_cast<engine::WindowRenderer*>(&ui->GetRenderer()) : nullptr;
    if (!window || !SDL_WasInit(SDL_INIT_VIDEO) || !sheet_) return std::nullopt;
    // SDL_GetMouseState returns the state as of the last pump, so without this call it would not
    // change.
    SDL_PumpEvents();
    int x = 0, y = 0;
    const bool pressed = (SDL_GetMouseState(&x, &y) & SDL_BUTTON_LMASK) != 0;
    const bool released = sheet_->mouseHeld && !pressed;
    sheet_->mouseHeld = pressed;
    if (!released) return std::nullopt;
    // The mouse position is in window coordinates, the raycast wants screen ones. Only the front
    // hit counts, and it may be the label inside a button, hence the IsChildOf test below.
    auto hits =
        ui->RaycastAll(window->WindowToScreen(static_cast<float>(x), static_cast<float>(y)));
    if (hits.empty()) return std::nullopt;
    engine::Node& hit = hits.front().graphic->GetNode();
    for (const SheetButton& choice : kButtons) {
        engine::Node* root = sheet_->root.Get();
        engine::Node* button = root ? root->Find(std::string("Panel/") + choice.name) : nullptr;
        if (button && (&hit == button || hit.IsChildOf(button))) return choice.answer;
    }
    return std::nullopt;
}

// Needs an open sheet, which Press checks before calling.
void SimulatedStore::CloseSheet() {
    // A tap on its button closes it from inside the button's own handler: it goes at the end of
    // the frame, hidden until then.
    if (engine::Node* root = sheet_->root.Get()) {
        root->SetActive(false);
        root->Destroy();
    }
    sheet_.reset();
    // A sheet answered in the frame that opened it, before the Draw phase, must not pause the host
    // afterwards.
    pausePending_ = false;
    if (std::exchange(pausedBySheet_, false)) host_.SetPaused(false);
}

// Without a sheet this does nothing, so a second answer is harmless. The product id is copied
// first because CloseSheet destroys the sheet that holds it.
void SimulatedStore::Press(SheetAnswer answer) {
    if (!sheet_) return;
    const std::string productId = sheet_->productId;
    CloseSheet();
    engine::LogInfo("store: the sheet of {} was answered {}", productId, SheetAnswerName(answer));
    if (answer == SheetAnswer::Cancel) return Fail(productId, PurchaseFailureReason::UserCancelled);
    if (answer == SheetAnswer::Decline)
        return Fail(productId, PurchaseFailureReason::PaymentDeclined);
    Purchase purchase{NewTransactionId(), productId};
    pending_.push_back(purchase);
    // Kept before it is reported: a kill after the report finds it pending at the next start.
    if (!WritePending()) {
        // Takes back the entry just added, so a purchase reported as failed is not left pending
        // and does not block another try.
        pending_.pop_back();
        return Fail(productId, PurchaseFailureReason::Unknown);
    }
    auto product = std::ranges::find(products_, productId, &StoreProduct::id);
    engine::LogInfo("store: bought {} ({} {:.2f}) as {}", productId, product->isoCurrencyCode,
                    product->localizedPrice, purchase.transactionId);
    // The purchase stays in pending_ after this report, until the listener's side confirms its
    // transaction id.
    completions_.Post([onCompleted = listener_.onPurchaseCompleted, purchase] {
        if (onCompleted) onCompleted(purchase.productId, purchase.transactionId);
    });
}

// An unknown or already confirmed id only logs a warning. If the write fails, the purchase is gone
// from memory but the file may still list it, and the next start then delivers it again.
void SimulatedStore::ConfirmPendingPurchase(const std::string& transactionId) {
    auto found = std::ranges::find(pending_, transactionId, &Purchase::transactionId);
    if (found == pending_.end()) {
        engine::LogWarning("store: no pending purchase {} to confirm", transactionId);
        return;
    }
    pending_.erase(found);
    WritePending();
    engine::LogInfo("store: {} confirmed", transactionId);
}

// The counter keeps ids distinct within one store object even if a draw repeats; it restarts with
// each object, where the random part tells ids apart. A draw of 255 for the third id gives
// SIM-00000000000000FF-3.
std::string SimulatedStore::NewTransactionId() {
    static std::random_device device;
    std::uniform_int_distribution<std::uint64_t> draw;
    return fmt::format("SIM-{:016X}-{}", draw(device), ++transactions_);
}

}  // namespace platform

/*
 * Keeps the last number, prefix and flag, and writes the formatted text to the label; Start
 * replays the stored values, so a number set earlier is not lost.
 */
#include "game/config/NumberText.h"

#include <utility>

#include "game/config/NumberFormat.h"

namespace quillo {

namespace {
constexpr std::string_view kGroupSeparator = " ";
}

void NumberText::Awake() {
    label_ = GetComponent<engine::Text>();
}

void NumberText::Start() {
    SetNumber(number_, prefix_, displayFlag_);
}

void NumberText::SetNumber(std::int64_t value, bool flag) {
    displayFlag_ = flag;
    number_ = value;
    Show(NumberFormat::FormatGrouped(value, kGroupSeparator));
}

void NumberText::SetNumber(std::int64_t value, std::string_view prefix, bool flag) {
    displayFlag_ = flag;
    prefix_ = prefix;
    number_ = value;
    Show(prefix_ + NumberFormat::FormatGrouped(value, kGroupSeparator));
}

void NumberText::Show(std::string text) {
    // SetNumber may run before Awake has filled the handle, so the label is looked up again here.
    if (!label_) label_ = GetComponent<engine::Text>();
    if (auto* label = label_.Get()) label->SetText(std::move(text));
}

}  // namespace quillo

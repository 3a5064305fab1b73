#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace quillo {

// A number on the label beside it, in groups of three digits joined by blanks, perhaps after a
// prefix ("x1 250 000"). A number set before the label woke is shown when it starts. Main thread
// only.
class NumberText final : public engine::Component {
public:
    // Shows the grouped value alone; a stored prefix stays stored but is not shown.
    void SetNumber(std::int64_t value, bool flag);
    void SetNumber(std::int64_t value, std::string_view prefix, bool flag);
    std::int64_t GetNumber() const { return number_; }
    const std::string& Prefix() const { return prefix_; }
    // Kept for the callers that pass it; the text does not depend on it.
    bool DisplayFlag() const { return displayFlag_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Show(std::string text);

    engine::Handle<engine::Text> label_;
    std::int64_t number_ = 0;
    std::string prefix_;
    bool displayFlag_ = true;
};

}  // namespace quillo

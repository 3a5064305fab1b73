#pragma once

#include <memory>

#include "game/frame/dialogs/AnimatedDialog.h"
#include "game/frame/dialogs/DialogStyle2Animation.h"

namespace quillo {

enum class DialogOpenStyle : int { Pop = 0, Slider = 1 };

// The argument object a DialogStyle2 dialog may be opened with.
struct DialogStyle2Data {
    DialogOpenStyle openStyle = DialogOpenStyle::Pop;
};

// A dialog that pops in quickly, or slides in from the left when opened with a DialogStyle2Data
// whose style is Slider; it always closes with the pop close.
class DialogStyle2 : public AnimatedDialog {
public:
    DialogStyle2Animation* Animation() const { return animation_.Get(); }
    const std::shared_ptr<DialogStyle2Data>& Options() const { return options_; }

protected:
    void Start() override;
    void BindAnimation() override;
    void PlayOpen(std::function<void()> done) override;
    void PlayClose(std::function<void()> done) override;
    bool KeepsClearOfBanner() const override { return false; }

private:
    engine::Handle<DialogStyle2Animation> animation_;
    std::shared_ptr<DialogStyle2Data> options_;
};

}  // namespace quillo

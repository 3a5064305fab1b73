#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Base of the pressable widgets: interactable state (its own flag and every canvas group
// above it), press state, and a colour tint of its target graphic.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color pressedColor{0.78431f, 0.78431f, 0.78431f, 1};
        Color disabledColor{0.78431f, 0.78431f, 0.78431f, 0.50196f};
        float colorMultiplier = 1;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    // The flag itself; IsInteractable also asks the canvas groups above.
    bool Interactable() const { return interactable_; }
    virtual void SetInteractable(bool interactable);
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    Graphic* GetTargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTransition(); }
    void ApplyTransition();

private:
    Handle<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool pressed_ = false;
};

// Runs its click listeners when pressed and released over it while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;

protected:
    // The click itself: the listeners, when active and interactable.
    void Press();
};

// An on/off switch; a click flips it and tells the listeners. Its graphic (the checkmark)
// shows only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Start() override { ShowState(); }

private:
    void Set(bool on, bool notify);
    void ShowState();

    Handle<Graphic> graphic_;
    bool isOn_ = true;
};

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "game/frame/dialogs/DialogPriority.h"
#include "game/frame/events/IBackEventProcessor.h"
#include "game/frame/events/ObjectRef.h"
#include "game/frame/events/TypeName.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

// The base component of every dialog. DialogManager adds it to the dialog's freshly created
// tree, so Awake (the creation handler) finds the whole tree; a derived dialog that overrides
// Awake, Start or OnDestroy calls this base's version first. The argument object is set right
// after creation and may be read from Start on.
class DialogBehaviour : public engine::Component, public IBackEventProcessor {
public:
    static constexpr const char* kSortingLayer = "Pop";

    // The argument object as the dialog's own argument class; null when absent or of another.
    template <class T>
    std::shared_ptr<T> DataAs() const {
        return dialogData_.As<T>();
    }
    const ObjectRef& DialogData() const { return dialogData_; }
    void SetDialogData(ObjectRef data) { dialogData_ = std::move(data); }
    DialogPriority Priority() const { return priority_; }
    void SetPriority(DialogPriority priority) { priority_ = priority; }

    // The canvas of the direct child "Canvas", whose sorting order places the dialog.
    engine::Canvas* MainCanvas() const { return mainCanvas_.Get(); }
    void SetMainCanvasOrder(int order);
    int GetMainCanvasOrder() const;

    // Destroys the dialog (it goes at the end of the frame), then runs onClosed at once.
    virtual void Close(std::function<void()> onClosed);
    // Closing or gone: such a dialog is no longer handed back as the open one of its type.
    virtual bool IsClosing() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // A node of the dialog's tree it cannot do without; a missing one is logged.
    engine::Node* BindChild(std::string_view name) {
        return FindRequired(GetNode(), name, ReadableTypeName(typeid(*this)));
    }
    // The button on the named node; its clicks run `onClick` on this dialog while it lives.
    template <class D>
    LumoButton* BindButton(std::string_view name, void (D::*onClick)()) {
        engine::Node* node = BindChild(name);
        if (!node) return nullptr;
        LumoButton* button = node->GetOrAddComponent<LumoButton>();
        engine::Handle<D> self(static_cast<D*>(this));
        button->onClick.AddListener(*this, [self, onClick] {
            if (D* dialog = self.Get()) (dialog->*onClick)();
        });
        return button;
    }

private:
    ObjectRef dialogData_;
    engine::Handle<engine::Canvas> mainCanvas_;
    DialogPriority priority_ = DialogPriority::Low;
};

}  // namespace quillo

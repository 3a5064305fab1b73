#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/frame/dialogs/DialogPriority.h"
#include "game/frame/events/ObjectRef.h"
#include "game/frame/events/TypeName.h"

namespace quillo {

// Registers dialog types with their templates and opens them under the window root's pop-up
// parent. Registrations outlive scenes; a dialog's sorting order is its priority band's running
// count of opens (which only grows) + priority x 100 + 100. A singleton component on the
// keep-alive object. Main thread only.
//
//   dialogs.RegisterDialogs<DlgShop>("Common_DialogShop", false);
//   auto* shop = dialogs.OpenDialog<DlgShop>(std::make_shared<DlgShopData>(), DialogPriority::Low);
class DialogManager final : public engine::Component {
public:
    // One registered dialog type.
    struct DialogInfo {
        std::string assetAddress;
        // Every open creates a new instance; otherwise an open instance is handed back.
        bool allowMultiple = false;
        std::string typeName;
        std::function<DialogBehaviour*(engine::Node&)> add;
        std::function<bool(const DialogBehaviour&)> isType;
    };

    // The live manager, or null.
    static DialogManager* Instance() { return instance_.Get(); }

    template <class T>
    void RegisterDialogs(std::string assetAddress, bool allowMultiple) {
        static_assert(std::is_base_of_v<DialogBehaviour, T>, "a dialog is a DialogBehaviour");
        registrations_[std::type_index(typeid(T))] = DialogInfo{
            std::move(assetAddress), allowMultiple, ReadableTypeName(typeid(T)),
            [](engine::Node& node) -> DialogBehaviour* { return node.AddComponent<T>(); },
            [](const DialogBehaviour& d) { return dynamic_cast<const T*>(&d) != nullptr; }};
    }

    // The opened (or, for a single-instance type, the already open) dialog; null when the type is
    // not registered or its template cannot be loaded or created.
    template <class T>
    DialogBehaviour* OpenDialog(ObjectRef data, DialogPriority priority) {
        return OpenDialog(std::type_index(typeid(T)), std::move(data), priority);
    }
    DialogBehaviour* OpenDialog(std::type_index type, ObjectRef data, DialogPriority priority);

    // The first live dialog of the type under the pop-up parent, depth first; one that is closing
    // or being destroyed does not count.
    template <class T>
    T* DialogAlreadyOpened() const {
        return dynamic_cast<T*>(DialogAlreadyOpened(std::type_index(typeid(T))));
    }
    DialogBehaviour* DialogAlreadyOpened(std::type_index type) const;

    // No object at all under the pop-up parent, dialog or not, active or not.
    bool Empty() const;
    // At least one active dialog under the pop-up parent.
    bool HaveDialogOpened() const;

    // Destroys the first open T at once, without animation; true when there was one.
    template <class T>
    bool CloseDialog() {
        T* dialog = DialogAlreadyOpened<T>();
        if (!dialog) return false;
        dialog->GetNode().Destroy();
        return true;
    }
    // Plays the animated close of the first open T when it is a DialogStyle3.
    template <class T>
    bool CloseDialogStyle3();

    const DialogInfo* Registration(std::type_index type) const;
    // Dialogs opened with the priority in this run.
    int OpenCount(DialogPriority priority) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Node* PopParent();
    DialogBehaviour* FindOpen(std::type_index type, const DialogInfo& info) const;

    static inline engine::Handle<DialogManager> instance_;
    std::map<std::type_index, DialogInfo> registrations_;
    std::map<DialogPriority, int> openCounts_;
};

}  // namespace quillo

// DialogStyle3 completes CloseDialogStyle3.
#include "game/frame/dialogs/DialogStyle3.h"

namespace quillo {

template <class T>
bool DialogManager::CloseDialogStyle3() {
    auto* dialog = dynamic_cast<DialogStyle3*>(DialogAlreadyOpened(std::type_index(typeid(T))));
    if (!dialog) return false;
    dialog->OnCloseClick();
    return true;
}

}  // namespace quillo

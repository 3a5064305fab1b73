/*
 * Opens registered dialogs under the pop-up parent and finds those already there. OpenDialog looks
 * up the registration, hands back an open instance where only one is allowed, or else loads the
 * template, adds the dialog component and sets its place, data and order. Open dialogs are not
 * kept in a list: each lookup searches the live tree.
 */
#include "game/frame/dialogs/DialogManager.h"

#include "engine/assets/AssetHandle.h"
#include "engine/core/Log.h"
#include "game/frame/dialogs/DlgAssetLoader.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

void DialogManager::Awake() {
    instance_ = engine::Handle<DialogManager>(this);
}

void DialogManager::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

engine::Node* DialogManager::PopParent() {
    WindowManager* window = WindowManager::Instance();
    return window ? window->popParent.Get() : nullptr;
}

const DialogManager::DialogInfo* DialogManager::Registration(std::type_index type) const {
    auto it = registrations_.find(type);
    return it == registrations_.end() ? nullptr : &it->second;
}

int DialogManager::OpenCount(DialogPriority priority) const {
    auto it = openCounts_.find(priority);
    return it == openCounts_.end() ? 0 : it->second;
}

DialogBehaviour* DialogManager::FindOpen(std::type_index, const DialogInfo& info) const {
    engine::Node* parent = PopParent();
    if (!parent) return nullptr;
    for (DialogBehaviour* dialog : parent->GetComponentsInChildren<DialogBehaviour>()) {
        // isType is a dynamic_cast, so a dialog derived from the registered type matches too.
        // Skipping closing ones lets a single-instance type open anew while its old instance still
        // plays its close.
        if (info.isType(*dialog) && !dialog->IsClosing()) return dialog;
    }
    return nullptr;
}

DialogBehaviour* DialogManager::DialogAlreadyOpened(std::type_index type) const {
    const DialogInfo* info = Registration(type);
    return info ? FindOpen(type, *info) : nullptr;
}

bool DialogManager::Empty() const {
    engine::Node* parent = PopParent();
    // Without a window or parent this counts as empty.
    return !parent || parent->ChildCount() == 0;
}

bool DialogManager::HaveDialogOpened() const {
    engine::Node* parent = PopParent();
    return parent && parent->GetComponentInChildren<DialogBehaviour>() != nullptr;
}

DialogBehaviour* DialogManager::OpenDialog(std::type_index type, ObjectRef data,
                                           DialogPriority priority) {
    // Owns what this one open loads, until the new instance takes it over.
    AssetGroup group;
    const DialogInfo* info = Registration(type);
    if (!info) return nullptr;
    if (!info->allowMultiple) {
        // Handed back as it is: the new data and priority are dropped and the open count stays.
        if (DialogBehaviour* open = FindOpen(type, *info)) return open;
    }
    engine::Node* parent = PopParent();
    if (!parent) {
        engine::LogError("DialogManager: no pop-up parent to open {} under", info->typeName);
        return nullptr;
    }
    auto tree = group.LoadAssetSync<engine::Template>(info->assetAddress);
    engine::Node* instance = tree.Result() ? tree.InstantiateSync(parent) : nullptr;
    if (!instance) {
        engine::LogError("DialogManager: {} could not be opened from \"{}\"{}{}", info->typeName,
                         info->assetAddress, tree.Error().empty() ? "" : ": ", tree.Error());
        group.ReleaseAll();
        return nullptr;
    }
    instance->SetName(info->typeName);
    // The component's Awake comes before SetDialogData below, so it cannot rely on the argument
    // object.
    DialogBehaviour* dialog = info->add(*instance);
    engine::RectTransform& rect = instance->Rect();
    // Cancels the rotation inherited from the parents: with a local z of 30 and a world z of 90,
    // the local becomes -60 and the world 0.
    rect.localEulerAngles = {0, 0, rect.localEulerAngles.z - rect.WorldRotationZ()};
    rect.SetPosition({0, 0, 0});
    rect.localScale = engine::Vector3::One();
    // The assets now belong to a component on the dialog's own node.
    instance->GetOrAddComponent<DlgAssetLoader>()->SetAssetsLoader(std::move(group));
    dialog->SetDialogData(std::move(data));
    int count = ++openCounts_[priority];
    dialog->SetPriority(priority);
    // The first Medium open gets 1 + 100 + 100 = 201, just above the 200 of the hundredth Low one.
    // Later opens in a band get higher orders, so they draw above earlier ones.
    dialog->SetMainCanvasOrder(count + static_cast<int>(priority) * 100 + 100);
    engine::LogInfo("Dialog: open {} ({}, order {})", info->typeName, DialogPriorityName(priority),
                    dialog->GetMainCanvasOrder());
    return dialog;
}

}  // namespace quillo

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

class AssetPackage;

// What a component's property setter sees while a template is being instantiated: the whole new
// tree (every node exists, none has woken yet), the package for the assets it names, and a
// place to report bad values. A reported error is logged with the template, node and component
// and the instance is still created; templatecheck fails on any.
class TemplateContext {
public:
    TemplateContext(std::string templateAddress, Node& root, AssetPackage* package);

    const std::string& TemplateAddress() const { return address_; }
    Node& Root() const { return root_; }
    // Child path relative to the instance root ("a/b"); "" or "." is the root itself.
    Node* FindNode(std::string_view path) const;

    // Loads an asset of the template's package; an empty address gives null quietly, a missing
    // or mistyped one gives null and an error.
    template <class T>
    std::shared_ptr<T> Load(std::string_view address);

    // Property readers: the value under key when present and of the right shape, else the
    // fallback (with an error when present but malformed).
    float Read(const nlohmann::json& props, std::string_view key, float fallback);
    int Read(const nlohmann::json& props, std::string_view key, int fallback);
    bool Read(const nlohmann::json& props, std::string_view key, bool fallback);
    std::string Read(const nlohmann::json& props, std::string_view key, std::string fallback);
    std::string Read(const nlohmann::json& props, std::string_view key, const char* fallback) {
        return Read(props, key, std::string(fallback));
    }
    Vector2 Read(const nlohmann::json& props, std::string_view key, Vector2 fallback);
    Vector3 Read(const nlohmann::json& props, std::string_view key, Vector3 fallback);
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
    Color Read(const nlohmann::json& props, std::string_view key, Color fallback);

    void Error(std::string message);
    const std::vector<std::string>& Errors() const { return errors_; }

    // Set by the instantiation while it applies one component.
    void SetCurrent(Node* node, std::string_view componentType);

private:
    std::string address_;
    Node& root_;
    AssetPackage* package_;
    Node* currentNode_ = nullptr;
    std::string currentType_;
    std::vector<std::string> errors_;
};

}  // namespace engine

// AssetPackage.h completes Load<T>.
#include "engine/assets/AssetPackage.h"

namespace engine {

template <class T>
std::shared_ptr<T> TemplateContext::Load(std::string_view address) {
    if (address.empty()) return nullptr;
    if (!package_) {
        Error("no package to load \"" + std::string(address) + "\" from");
        return nullptr;
    }
    AssetHandle<T> handle = package_->LoadAssetSync<T>(address);
    std::shared_ptr<T> result = handle.Result();
    if (!result) Error(handle.Error());
    handle.Release();
    return result;
}

}  // namespace engine

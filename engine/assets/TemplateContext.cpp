/*
 * Turns a component's JSON properties into typed values and collects what goes wrong on the way.
 * Each Read overload looks its key up through Field: an absent key gives the fallback in silence,
 * a value of the wrong shape goes to Error and then gives the fallback. Error labels its message
 * with the node and component type last passed to SetCurrent, so SetCurrent has to run before the
 * reads it should describe. Messages are both logged and kept in errors_, and reading goes on
 * after them.
 */
#include "engine/assets/TemplateContext.h"

#include <charconv>

#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

TemplateContext::TemplateContext(std::string templateAddress, Node& root, AssetPackage* package)
    : address_(std::move(templateAddress)), root_(root), package_(package) {}

Node* TemplateContext::FindNode(std::string_view path) const {
    if (path.empty() || path == ".") return &root_;
    return root_.Find(path);
}

// Both values stay in force until the next call. A null node and an empty type drop their parts
// from the error prefix.
void TemplateContext::SetCurrent(Node* node, std::string_view componentType) {
    currentNode_ = node;
    currentType_ = componentType;
}

void TemplateContext::Error(std::string message) {
    std::string where = "template " + address_;
    if (currentNode_) {
        // The node path inside the template, from its root.
        std::string path;
        // Climbs from the node to the root, putting each parent's name in front: "TmpToast" first,
        // then "Bg/TmpToast". The root's own name is left out, so the path has the form FindNode
        // takes, and an error on the root itself shows an empty path.
        for (Node* n = currentNode_; n && n != &root_; n = n->Parent()) {
            path = path.empty() ? n->Name() : n->Name() + "/" + path;
        }
        where += " node \"" + path + "\"";
    }
    if (!currentType_.empty()) where += " " + currentType_;
    std::string line = where + ": " + message;
    LogError("{}", line);
    errors_.push_back(std::move(line));
}

namespace {

// Properties that are not a JSON object count as having no keys, so they lead to fallbacks and not
// to errors. The pointer refers into props and lives no longer than it.
const json* Field(const json& props, std::string_view key) {
    if (!props.is_object()) return nullptr;
    auto it = props.find(key);
    return it == props.end() ? nullptr : &*it;
}

}  // namespace

float TemplateContext::Read(const json& props, std::string_view key, float fallback) {
    const json* v = Field(props, key);
    if (!v) return fallback;
    if (!v->is_number()) {
        Error(std::string(key) + " must be a number");
        return fallback;
    }
    return v->get<float>();
}

int TemplateContext::Read(const json& props, std::string_view key, int fallback) {
    const json* v = Field(props, key);
    if (!v) return fallback;
    // The JSON type decides, not the value: 3 is accepted, while 3.0 is parsed as a floating-point
    // number and refused.
    if (!v->is_number_integer()) {
        Error(std::string(key) + " must be a whole number");
        return fallback;
    }
    return v->get<int>();
}

bool TemplateContext::Read(const json& props, std::string_view key, bool fallback) {
    const json* v = Field(props, key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Error(std::string(key) + " must be true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string TemplateContext::Read(const json& props, std::string_view key, std::string fallback) {
    const json* v = Field(props, key);
    if (!v) return fallback;
    if (!v->is_string()) {
        Error(std::string(key) + " must be a text");
        return fallback;
    }
    return v->get<std::string>();
}

Vector2 TemplateContext::Read(const json& props, std::string_view key, Vector2 fallback) {
    const json* v = Field(props, key);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Error(std::string(key) + " must be [x, y]");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

Vector3 TemplateContext::Read(const json& props, std::string_view key, Vector3 fallback) {
    const json* v = Field(props, key);
    if (!v) return fallback;
    bool ok = v->is_array() && v->size() == 3;
    // Testing ok before each index keeps this loop off values that are not arrays or have fewer
    // than three elements.
    for (std::size_t i = 0; ok && i < 3; ++i) ok = (*v)[i].is_number();
    if (!ok) {
        Error(std::string(key) + " must be [x, y, z]");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

Color TemplateContext::Read(const json& props, std::string_view key, Color fallback) {
    const json* v = Field(props, key);
    if (!v) return fallback;
    if (v->is_string()) {
        std::string text = v->get<std::string>();
        // Alpha starts at 255, so the seven-character form comes out opaque.
        unsigned channels[4] = {0, 0, 0, 255};
        bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        // Two hex digits per channel after the '#': 7 characters give (7 - 1) / 2 = 3 channels, 9
        // give 4. "#FF8000" fills 255, 128, 0 and returns about (1, 0.502, 0, 1).
        for (std::size_t i = 0; ok && i < (text.size() - 1) / 2; ++i) {
            const char* first = text.data() + 1 + 2 * i;
            auto [end, ec] = std::from_chars(first, first + 2, channels[i], 16);
            // from_chars stops quietly at the first character that is not a hex digit, so "1G"
            // would pass as 1 without the check that both characters were used.
            ok = ec == std::errc() && end == first + 2;
        }
        if (ok) {
            return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f,
                    channels[3] / 255.0f};
        }
    } else if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        bool ok = true;
        for (const json& c : *v) ok = ok && c.is_number();
        if (ok) {
            return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                    v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
        }
    }
    // Reached by bad strings, bad arrays and values of any other type alike.
    Error(std::string(key) + " must be \"#RRGGBB[AA]\" or [r, g, b, a]");
    return fallback;
}

}  // namespace engine

/*
 * Tests templates without any package: JSON literals are parsed against the global component
 * registry and some are then built into nodes. Problems surface in two stages. Parse refuses a
 * malformed tree as a whole, while Instantiate builds the nodes anyway and lists bad property
 * values in the errors of the instance. Probe has to be registered before a template that uses it
 * is parsed.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/assets/Template.h"
#include "engine/core/Host.h"

namespace engine::test {
namespace {

// A refusal is recorded but does not stop the caller, who gets null and has to check it before
// use.
std::shared_ptr<Template> MustParse(const std::string& json) {
    auto tpl = Template::Parse(json, "T_Test", ComponentRegistry::Global());
    EXPECT_TRUE(tpl) << tpl.error().message;
    return tpl ? *tpl : nullptr;
}

TEST(TemplateTest, RefusesBrokenTreesNamingTheTemplate) {
    RegisterProbe();
    std::string deep = R"({"name": "n"})";
    // Wraps the innermost node 70 times, so the tree under "root" is 71 levels deep, which must
    // stay beyond the depth the parser accepts.
    for (int i = 0; i < 70; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    // The cases use the known type Probe where something else is wrong, so a refusal is not due to
    // the type. Most leave the root unnamed, which is allowed; a child must have a name.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not json", "{\"root\": "},
        {"no root", R"({"tree": {}})"},
        {"child without name", R"({"root": {"children": [{"active": true}]}})"},
        {"slash in a name", R"({"root": {"children": [{"name": "a/b"}]}})"},
        {"unknown component", R"({"root": {"components": [{"type": "Gizmo"}]}})"},
        {"component without type", R"({"root": {"components": [{"label": "x"}]}})"},
        {"components not a list", R"({"root": {"components": {"type": "Probe"}}})"},
        {"bad rect value", R"({"root": {"rect": {"pivot": [0.5]}}})"},
        {"unknown rect field", R"({"root": {"rect": {"width": 3}}})"},
        {"active not a bool", R"({"root": {"active": 1}})"},
        {"too deep", R"({"root": )" + deep + "}"},
    };
    for (const auto& [what, json] : cases) {
        auto tpl = Template::Parse(json, "T_Test", ComponentRegistry::Global());
        // Stops at the first input that is accepted, since the next line needs an error to read.
        ASSERT_FALSE(tpl) << what;
        EXPECT_NE(tpl.error().message.find("T_Test"), std::string::npos) << tpl.error().message;
    }
}

TEST(TemplateTest, BadPropertyValuesAreReportedAndTheInstanceStillBuilt) {
    RegisterProbe();
    Host host;
    auto tpl = MustParse(R"({"root": {"name": "R", "active": false, "components": [
        {"type": "Probe", "label": 5, "size": [1, 2]},
        {"type": "ReferenceCollector", "data": [{"key": "Gone", "node": "Nowhere"},
                                                {"key": "Pic", "sprite": "X_Pic"}]}]}})");
    ASSERT_TRUE(tpl);
    // Both pointers are null, so nothing can supply the sprite X_Pic and its binding becomes one
    // of the expected errors.
    auto instance = tpl->Instantiate(nullptr, nullptr, ComponentRegistry::Global());
    ASSERT_TRUE(instance);
    Node* root = instance->root;
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(root->GetComponent<Probe>()->size, (Vector2{1, 2}));
    EXPECT_EQ(root->GetComponent<Probe>()->label, "");
    // The errors keep the order of the JSON: first the label that is a number, then the two
    // collector entries. The valid size next to the bad label is still applied.
    ASSERT_EQ(instance->errors.size(), 3u);
    EXPECT_NE(instance->errors[0].find("label"), std::string::npos);
    EXPECT_NE(instance->errors[1].find("Nowhere"), std::string::npos);
    EXPECT_NE(instance->errors[2].find("X_Pic"), std::string::npos);
    // The key whose node was not found keeps its entry, with an empty node.
    EXPECT_EQ(root->GetComponent<ReferenceCollector>()->GetObject("Gone")->node.Get(), nullptr);
}

TEST(TemplateTest, EveryRootCarriesACollectorAndDisabledComponentsStayOff) {
    RegisterProbe();
    Host host;
    auto tpl = MustParse(
        R"({"root": {"components": [{"type": "Probe", "enabled": false}],
                     "children": [{"name": "A", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                         "offsetMin": [10, 20], "offsetMax": [-10, -20]}}]}})");
    auto instance = tpl->Instantiate(nullptr, nullptr, ComponentRegistry::Global());
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->errors.empty());
    // The root has no name in the JSON, so it takes that of the template. The collector checked
    // next is not in the JSON either; instantiating adds it.
    EXPECT_EQ(instance->root->Name(), "T_Test");
    EXPECT_TRUE(instance->root->GetComponent<ReferenceCollector>());
    EXPECT_FALSE(instance->root->GetComponent<Probe>()->Enabled());
    EXPECT_EQ(instance->root->Find("A")->Rect().OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(instance->root->Find("A")->Rect().OffsetMax(), (Vector2{-10, -20}));
}

TEST(TemplateTest, ReaderAcceptsColoursInBothForms) {
    Host host;
    Node* node = host.Root().AddChild("N");
    TemplateContext ctx("T_Test", *node, nullptr);
    // nlohmann::json turns a list of pairs that start with strings into an object, so a, b and c
    // become keys. The three numbers of b stay an array.
    nlohmann::json props = {{"a", "#FF000080"}, {"b", {0, 1, 0}}, {"c", "#12"}};
    EXPECT_EQ(ctx.Read(props, "a", Color::White()), (Color{1, 0, 0, 128 / 255.0f}));
    // Three numbers are enough; the alpha is then 1.
    EXPECT_EQ(ctx.Read(props, "b", Color::White()), (Color{0, 1, 0, 1}));
    EXPECT_EQ(ctx.Read(props, "c", Color::Black()), Color::Black());
    EXPECT_EQ(ctx.Read(props, "absent", Color::Black()), Color::Black());
    // Only the malformed "#12" counts as an error. An absent key also gives the default, but
    // silently.
    EXPECT_EQ(ctx.Errors().size(), 1u);
}

}  // namespace
}  // namespace engine::test

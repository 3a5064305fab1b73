/*
 * Gives UI tests a complete scene without a window. The constructor puts a main camera under the
 * host's root and then a canvas that renders through it. Tests add nodes with the static helpers,
 * and either step frames or ask for a screen rectangle, which runs the layout by itself. At the
 * default width of 360 pixels against 720 canvas units, one pixel spans two units.
 */
#pragma once

#include <string>

#include "engine/core/Host.h"
#include "engine/core/Node.h"
#include "engine/input/EventSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

// A headless host with a software screen, a camera and a camera canvas at reference width 720.
struct UiTestScene {
    explicit UiTestScene(int width = 360, int height = 800) : screen(width, height) {
        cameraNode = host.Root().AddChild("Camera");
        camera = cameraNode->AddComponent<Camera>();
        camera->orthographicSize = Camera::PortraitSize(width, height);
        camera->isMainCamera = true;
        canvas = AddCanvas("Canvas", camera);
    }

    // Without a parent the canvas goes under the host's root.
    Canvas* AddCanvas(const std::string& name, Camera* eye, Node* parent = nullptr) {
        Node* node = parent ? parent->AddChild(name) : host.Root().AddChild(name);
        auto* c = node->AddComponent<Canvas>();
        c->renderMode = RenderMode::ScreenSpaceCamera;
        c->SetWorldCamera(eye);
        node->AddComponent<CanvasScaler>();
        return c;
    }

    static Node* AddRect(Node* parent, const std::string& name, Vector2 anchorMin,
                         Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
        Node* n = parent->AddChild(name);
        RectTransform& r = n->Rect();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return n;
    }
    // A centred rectangle of the given size at a position from the parent's centre.
    static Node* AddBox(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
        return AddRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }

    // Screen rectangle (pixels, y up) covered by a node.
    engine::Rect ScreenRect(Node* node, const Camera* eye = nullptr) {
        // Laid out first, so that changes made since the last frame count.
        ui.Layout();
        if (!eye) eye = camera;
        auto corners = node->Rect().GetWorldCorners();
        // Corners 0 and 2 are opposite ones, so their difference gives width and height for a node
        // that is not rotated.
        Vector3 a = eye->WorldToScreenPoint(corners[0]), b = eye->WorldToScreenPoint(corners[2]);
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) host.Step(1.0 / 60);
    }

    // The order matters: members are built as declared, and ui and events are built from the ones
    // above them.
    Host host;
    SoftwareRenderer screen;
    UiSystem ui{host, screen};
    EventSystem events{host, ui};
    Node* cameraNode = nullptr;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing

/*
 * Supplies the default look and hit test of a graphic: its rectangle in one flat colour, accepting
 * every point. BuildMesh calls the virtual OnPopulateMesh and MainTexture, so a subclass can
 * change shape or texture and keep the single run.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

Color32 ToColor32(Color c) {
    auto ch = [](float v) {
        // Clamping first keeps out-of-range colours from wrapping in eight bits; 0.5 becomes 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

Canvas* Graphic::GetCanvas() const {
    for (Node* n = &GetNode(); n; n = n->Parent()) {
        if (Canvas* c = n->GetComponent<Canvas>(); c && c->Enabled()) return c;
    }
    return nullptr;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    engine::Rect r = Rect().LocalRect();
    vh.AddQuad(r.Min(), r.Max(), {0, 0, 1, 1}, ToColor32(color));
}

void Graphic::BuildMesh(VertexHelper& vh, std::vector<MeshRun>& runs, const MeshContext&) {
    vh.Clear();
    OnPopulateMesh(vh);
    runs.push_back({MainTexture(), 0, vh.Indices().size()});
}

bool Graphic::IsRaycastLocationValid(Vector2, const Camera*) const {
    return true;
}

}  // namespace engine

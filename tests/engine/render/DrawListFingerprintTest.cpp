// The fingerprint a window uses to skip a frame that would show the picture already on the screen: the
// same list gives the same fingerprint, and any change that shows on the screen gives another.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/DrawListFingerprint.h"

using namespace engine;

namespace {

DrawList AList() {
    DrawList list;
    MeshInstance mesh;
    mesh.mesh = MeshId{3};
    mesh.wobble = WobbleKind::Ripple;
    list.meshes.push_back(mesh);
    TextLabel3D label;
    label.text = "12";
    list.labels.push_back(label);
    UiRect rect;
    rect.position = {10, 20};
    rect.size = {100, 50};
    list.ui.push_back(rect);
    UiText text;
    text.text = "BALLS";
    list.ui.push_back(text);
    return list;
}

}  // namespace

TEST(DrawListFingerprint, TheSamePictureHasTheSameFingerprint) {
    EXPECT_EQ(Fingerprint(AList()), Fingerprint(AList()));
    DrawList copied = AList();
    copied.Clear();
    copied = AList();  // lists refilled after a clear, as the renderer does every frame
    EXPECT_EQ(Fingerprint(copied), Fingerprint(AList()));
}

TEST(DrawListFingerprint, EveryChangeThatShowsChangesIt) {
    const std::pair<const char*, std::function<void(DrawList&)>> changes[] = {
        {"camera moves", [](DrawList& l) { l.camera.position.z += 0.01f; }},
        {"a mesh ripples on", [](DrawList& l) { l.meshes[0].ripple.phase += 0.02f; }},
        {"a mesh is added", [](DrawList& l) { l.meshes.push_back(l.meshes[0]); }},
        {"a label's number drops", [](DrawList& l) { l.labels[0].text = "11"; }},
        {"a panel pulses", [](DrawList& l) { std::get<UiRect>(l.ui[0]).size.x += 1; }},
        {"a text's colour fades", [](DrawList& l) { std::get<UiText>(l.ui[1]).color.a = 0.5f; }},
        {"the fog comes in", [](DrawList& l) { l.sky.fogEnd = 40; }},
        {"a shadow appears", [](DrawList& l) { l.shadows.push_back({}); }},
    };
    for (const auto& [what, change] : changes) {
        DrawList list = AList();
        change(list);
        EXPECT_NE(Fingerprint(list), Fingerprint(AList())) << what;
    }
}

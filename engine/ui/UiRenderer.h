#pragma once
// Turns the UI walk (UiDraw.h) into the renderer's UI lists: one UiRect per Image and one UiText per
// Text, in draw order, converted to the render list's pixels (origin top-left, y down).
namespace engine {

class RenderService;
class Scene;
struct DrawList;

// Appends the UI of the scene's active screen-space canvases to `list.ui` for a window of
// `width` x `height` pixels.
void AppendUiToDrawList(const Scene& scene, RenderService& render, DrawList& list, int width, int height);

// Makes the render service draw the UI every frame: the world-space UI images (WorldUiImages), then
// the screen UI through AppendUiToDrawList at Screen's size.
void AttachUiDrawer(RenderService& render);

}  // namespace engine

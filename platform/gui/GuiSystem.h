#pragma once
// Runs the immediate-mode GUI (Gui.h) in the frame loop: each frame, after rendering, the
// frame's input becomes GUI events (Event.h) and every active component's OnGUI() is called
// once per event, components in creation order:
//
//   Layout, MouseDown..., MouseDrag, MouseUp..., KeyDown (keys, then typed characters)...,
//   KeyUp..., ScrollWheel, Repaint
//
// Only Repaint draws, into OverlayDrawList(), which the backend draws over the 3D frame; each
// window draws into a layer of its own, added over everything else at the end of the Repaint
// (Gui.h). After it, the rectangles of the windows drawn become the input's covered areas
// (InputState::SetCoveredAreas), so the next frame's retained UI and game leave them alone.
// Application::Run installs it; a test installs it on its own world:
//
//   World world;
//   gui::Install(world);
//   Input::State().SetPointer({40, 500});
//   Input::State().SetButton(0, true);
//   world.StepFrame(1 / 60.0f);   // MouseDown reaches every OnGUI()
//
// Install also starts the GUI state afresh: no hot or focused control, no window being dragged,
// and the GUI's scale following the screen (Gui.h). PinScale(1) after it holds one pixel a
// unit on any screen, for tests written in pixels; PinScale(0) follows the screen again.
namespace plat {
class World;
}

namespace plat::gui {

void Install(World& world);
void PinScale(float scale);

}  // namespace plat::gui

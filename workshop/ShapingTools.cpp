#include "workshop/ShapingTools.h"

#include "platform/input/Input.h"

namespace Cobalune::Pottery {

using plat::Input::GetKey;
using plat::Input::GetKeyDown;
using plat::KeyCode;

void ShapingTools::Awake() {
  if (pottery) startingClay_.Capture(pottery->meshData);
  // Listening from creation: the first stroke may come in the physics step before any Start.
  if (shaping) {
    listening_ = shaping;
    shaping->OnStrokeBegin.Add(this, &ShapingTools::StrokeBegan);
    shaping->OnStrokeEnd.Add(this, &ShapingTools::StrokeEnded);
  }
  if (smoothButton) {
    if (const auto* background = smoothButton->GetComponent<plat::ui::Image>()) smoothOffColor_ = background->color;
  }
  ShowState();
}

void ShapingTools::OnDestroy() {
  if (!listening_) return;
  listening_->OnStrokeBegin.Remove(this, &ShapingTools::StrokeBegan);
  listening_->OnStrokeEnd.Remove(this, &ShapingTools::StrokeEnded);
}

void ShapingTools::StrokeBegan() {
  if (pottery) history_.Begin(pottery->meshData);
}

void ShapingTools::StrokeEnded() {
  if (pottery) history_.End(pottery->meshData);
}

void ShapingTools::Undo() {
  if (pottery) history_.Undo(*pottery);
}

void ShapingTools::Redo() {
  if (pottery) history_.Redo(*pottery);
}

void ShapingTools::ResetClay() {
  if (!pottery || history_.strokeOpen() || startingClay_.Matches(pottery->meshData)) return;
  history_.Record(pottery->meshData);  // a reset is a step too: undo brings the pot back
  startingClay_.Restore(*pottery);
}

void ShapingTools::ToggleSmoothing() {
  if (!shaping || history_.strokeOpen()) return;
  shaping->smoothing = !shaping->smoothing;
  if (smoothButton) {
    if (auto* background = smoothButton->GetComponent<plat::ui::Image>()) {
      background->color = shaping->smoothing ? smoothOnColor : smoothOffColor_;
    }
  }
}

void ShapingTools::Update() {
  if (GetKey(KeyCode::Control)) {
    const bool shift = GetKey(KeyCode::Shift);
    if (GetKeyDown(KeyCode::Z)) shift ? Redo() : Undo();
    if (GetKeyDown(KeyCode::Y)) Redo();
  }
  ShowState();
}

// Undo, redo and reset look pressable only when they would do something.
void ShapingTools::ShowState() {
  const bool idle = !history_.strokeOpen();
  if (undoButton) undoButton->SetInteractable(idle && history_.CanUndo());
  if (redoButton) redoButton->SetInteractable(idle && history_.CanRedo());
  if (resetButton) resetButton->SetInteractable(idle && pottery && !startingClay_.Matches(pottery->meshData));
}

}  // namespace Cobalune::Pottery

#include "workshop/ShapingTools.h"

#include "platform/input/Input.h"

namespace Cobalune::Pottery {

using plat::KeyCode;
using plat::Input::GetKey;
using plat::Input::GetKeyDown;

void ShapingTools::ListWiring(plat::Wiring& w) const {
  w.Need({{"shaping", shaping},
          {"pottery", pottery},
          {"undoButton", undoButton},
          {"redoButton", redoButton},
          {"resetButton", resetButton},
          {"smoothButton", smoothButton}});
}

// Runs while the scene is built, before its wiring is checked: a missing piece is left for
// that check to name.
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
}

void ShapingTools::OnDestroy() {
  if (!listening_) return;  // the shaping controller may be gone first
  listening_->OnStrokeBegin.Remove(this, &ShapingTools::StrokeBegan);
  listening_->OnStrokeEnd.Remove(this, &ShapingTools::StrokeEnded);
}

void ShapingTools::StrokeBegan() { history_.Begin(pottery->meshData); }
// A stroke open when the scene is torn down ends as the shaping controller goes, maybe after the pot.
void ShapingTools::StrokeEnded() {
  if (pottery) history_.End(pottery->meshData);
}
void ShapingTools::Undo() { history_.Undo(*pottery); }
void ShapingTools::Redo() { history_.Redo(*pottery); }

void ShapingTools::ResetClay() {
  if (history_.strokeOpen() || startingClay_.Matches(pottery->meshData)) return;
  history_.Record(pottery->meshData);  // a reset is a step too: undo brings the pot back
  startingClay_.Restore(*pottery);
}

void ShapingTools::ToggleSmoothing() {
  if (history_.strokeOpen()) return;
  shaping->smoothing = !shaping->smoothing;
  if (auto* background = smoothButton->GetComponent<plat::ui::Image>()) {
    background->color = shaping->smoothing ? smoothOnColor : smoothOffColor_;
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
  undoButton->SetInteractable(idle && history_.CanUndo());
  redoButton->SetInteractable(idle && history_.CanRedo());
  resetButton->SetInteractable(idle && !startingClay_.Matches(pottery->meshData));
}

}  // namespace Cobalune::Pottery

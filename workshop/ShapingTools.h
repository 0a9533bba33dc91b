#pragma once
// The shaping stage's tools: undo and redo of strokes (Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z), a
// reset to the clay the scene started with, and the smoothing toggle. It listens to the
// shaping controller's strokes and keeps them in a StrokeHistory. Put it on the object that
// holds the shaping stage's controls: the shortcuts work while they show, and not once the
// pot is fired. With every tool left alone a drag shapes as it always did.
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "pottery/InputController.h"
#include "pottery/PotteryGenerator.h"
#include "pottery/StrokeHistory.h"

namespace Cobalune::Pottery {

class ShapingTools : public plat::Component, public plat::Wired {
 public:
  // Configured per scene, every one (the buttons show what each tool can do now).
  plat::Ref<InputController> shaping;
  plat::Ref<PotteryGenerator> pottery;
  plat::Ref<plat::ui::Button> undoButton, redoButton, resetButton, smoothButton;
  plat::Color smoothOnColor{0.98f, 0.74f, 0.30f, 1};  // the smoothing button's face while on

  // Button handlers; each does nothing while a stroke is under way.
  void Undo();
  void Redo();
  void ResetClay();
  void ToggleSmoothing();

  bool smoothing() const { return shaping->smoothing; }
  // Whether the clay carries a change that was made on purpose (a kept stroke or a reset).
  bool HasShapedPot() const { return history_.CanUndo(); }
  const StrokeHistory& history() const { return history_; }

  void ListWiring(plat::Wiring& w) const override;

 protected:
  void Awake() override;
  void Start() override { ShowState(); }  // once the scene's wiring has been checked
  void Update() override;
  void OnDestroy() override;

 private:
  void StrokeBegan();
  void StrokeEnded();
  void ShowState();

  StrokeHistory history_;
  ProfileSnapshot startingClay_;
  plat::Color smoothOffColor_;  // the smoothing button's own face
  plat::Ref<InputController> listening_;
};

}  // namespace Cobalune::Pottery

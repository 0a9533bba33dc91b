// The built-in scenario `--autoplay` runs: the whole road of one pot, from the menu to the pot
// saved in the collection, on a 540 × 960 screen.
#include "game/Scenes.h"
#include "platform/app/Scenario.h"

namespace Cobalune::Pottery::Scenes {

namespace {

constexpr const char* kAutoplay = R"(# One pot, start to finish.
scene MainMenu
wait 0.5
click "Make Button"
wait 0.5
expect-shown "Fire Button"
# Shape the clay: widen the middle, then draw it up.
press 280 600
move 300 600
move 330 600
move 360 600
move 380 590
release
press 280 480
move 310 480
move 340 480
move 350 470
release
wait 0.3
click "Fire Button"
expect-hidden "Fire Button"
wait 12.5
expect-shown "Decoration Panel"
click "Plain Button"
click "Polished Button"
click "Painted Family"
wait 0.2
click "Colour Button"
wait 0.5
# The picker's Ok button, at (W - 40, 382) of its window, which opens 220 wide at (8, 349):
# left of the pot on this screen.
tap 203 740
wait 0.2
click "Save Button"
expect-hidden "Save Button"
wait 1.5
expect-shown "Make Button"
expect-file CharacterData.txt
expect-file Vantorro
log autoplay: one pot made and saved
# Sell it in the collection.
click "Collection Button"
wait 0.5
expect-shown "Slot 0"
expect-hidden "Slot 1"
click "Sell Button"
expect-hidden "Back Button"
wait 6
expect-shown "Back Button"
click "Back Button"
wait 0.3
expect-shown "No Items"
log autoplay: the pot was sold at auction
)";

}  // namespace

void RegisterScenarios() {
  plat::Scenario::RegisterBuiltIn(std::string(plat::Scenario::kAutoplay), kAutoplay);
  RegisterOrderSteps();
}

}  // namespace Cobalune::Pottery::Scenes

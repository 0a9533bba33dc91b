#pragma once
// The target of an order while the clay is shaped: a translucent ghost of the target pot around
// the clay, drawn at the pot's own height (so it shows the radius each ring should reach), and a
// live accuracy meter (a bar and "Match N%"). Scores the pot once per frame without allocating:
// the ghost is rebuilt only when the pot's height changes, into buffers that keep their size,
// and the meter's text changes only with its whole percent.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "pottery/PotteryGenerator.h"
#include "workshop/OrderCatalogue.h"

namespace Cobalune::Pottery {

class OrderGuide : public plat::Component {
 public:
  // Configured per scene.
  Order order;
  plat::Ref<PotteryGenerator> pottery;
  plat::Ref<plat::MeshFilter> ghost;             // its mesh is made here
  plat::Ref<plat::ui::Text> meterText;           // "Match 87%"
  plat::Ref<plat::ui::RectTransform> meterFill;  // stretched across its parent by the score
  plat::Ref<plat::GameObject> whileShown;        // the ghost shows while this does (the shaping controls)

  static constexpr int kGhostColumns = 48;
  static constexpr float kGhostGap = 1.02f;  // just outside a pot that matches, so the two never fight

  // The shape's score of the pot as it stands, 0-100 (no finish asked yet).
  float liveScore() const { return liveScore_; }
  // Scores the pot and updates the meter and ghost now (Update does it every frame).
  void Refresh();

  // The ghost's mesh for `order` drawn at `height`: kGhostColumns + 1 columns per ring, open at
  // both ends, into `mesh` keeping its buffers.
  static void BuildGhost(const Order& order, float height, plat::Mesh& mesh);

 protected:
  void Start() override;
  void Update() override { Refresh(); }

 private:
  void ShowScore(float score);

  float liveScore_ = 0;
  float ghostHeight_ = -1;  // the pot height the ghost was last built for
  int shownPercent_ = -1;
};

// The height a profile of `rings` rings `spacing` apart stands.
inline float ProfileHeight(int rings, float spacing) { return float(rings - 1) * spacing; }

}  // namespace Cobalune::Pottery

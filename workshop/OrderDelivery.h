#pragma once
// Delivering the pot made for an order: once the pot is fired and the decoration panel is open,
// the Deliver button scores it (its fired shape, its finish and design family against what the
// order asks), records the score and pays the new stars (OrderProgress), and shows the result
// card: the score, the stars, the coins and the target drawn over the pot. The pot can then be
// saved to the collection like any other, or left for the order board.
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "pottery/PotteryGenerator.h"
#include "workshop/OrderProgress.h"
#include "workshop/OrderScore.h"

namespace Cobalune::Pottery {

class OrderDelivery : public plat::Component {
 public:
  // Configured per scene.
  Order order;
  plat::Ref<PotteryGenerator> pottery;
  plat::Ref<plat::GameObject> deliverButton;  // shown while `whileShown` is, until delivered
  plat::Ref<plat::GameObject> whileShown;     // the decoration panel
  plat::Ref<plat::GameObject> resultCard;
  plat::Ref<plat::ui::Text> resultText;
  plat::Ref<plat::ui::Image> resultPicture;
  std::vector<plat::Ref<plat::ui::Image>> resultStars;  // three
  std::function<OrderScore::Finish()> readFinish;       // the pot's finish and design family

  static constexpr plat::Color kStarEarned{1.0f, 0.84f, 0.38f, 1};
  static constexpr plat::Color kStarMissing{0.35f, 0.28f, 0.22f, 1};

  // The Deliver button's handler.
  void Deliver();
  bool delivered() const { return delivered_; }
  const OrderProgress::Delivery& last() const { return last_; }
  // The order's score of the pot as it stands, finish included.
  float Score() const;

  // "Score 87 of 100" and the coins line of the result card.
  static std::string ResultLines(const OrderProgress::Delivery& d);

 protected:
  void Update() override;

 private:
  bool delivered_ = false;
  OrderProgress::Delivery last_;
};

}  // namespace Cobalune::Pottery

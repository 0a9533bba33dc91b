/*
 * Scores the pot against its order, once, and fills the result card. Update keeps the button in
 * step with whileShown until Deliver sets delivered_. Deliver takes the number from Score, passes
 * it to OrderProgress::Deliver and builds text and stars from the Delivery that comes back.
 */
#include "workshop/OrderDelivery.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "platform/engine/Debug.h"
#include "workshop/OrderGuide.h"
#include "workshop/OrderSilhouette.h"

namespace Cobalune::Pottery {

namespace {
constexpr plat::Color kPotFill{0.80f, 0.66f, 0.52f, 1};
constexpr plat::Color kTargetLine{0.36f, 0.22f, 0.14f, 1};  // dark on the card's cream
}  // namespace

void OrderDelivery::Update() {
  if (!deliverButton) return;
  // Without a whileShown object the button shows until delivery. The hierarchy test also hides it
  // when a parent of the panel is inactive.
  const bool shown = !delivered_ && (!whileShown || whileShown->activeInHierarchy());
  if (deliverButton->activeSelf() != shown) deliverButton->SetActive(shown);
}

float OrderDelivery::Score() const {
  // A missing pot or missing radii score 0, and Deliver still goes through with that.
  if (!pottery || !pottery->meshData.Radius()) return 0;
  const MeshData& data = pottery->meshData;
  const OrderScore::Finish finish = readFinish ? readFinish() : OrderScore::Finish{};
  return OrderScore::Total(order, {*data.Radius(), ProfileHeight(int(data.Radius()->size()), data.Height())}, finish);
}

std::string OrderDelivery::ResultLines(const OrderProgress::Delivery& d) {
  // Rounded down, so 59.7 reads as 59 and not as a 60 that seems to have earned a star.
  std::string lines = "Score " + std::to_string(int(std::floor(d.score))) + " of 100\n";
  // Coins are tested first, so the other two lines appear just when nothing was paid.
  if (d.coinsPaid > 0) lines += "+" + std::to_string(d.coinsPaid) + " coins";
  else if (d.stars == 0) lines += "Not yet: 60 points earn a star";
  else lines += "No new stars this time";
  return lines;
}

void OrderDelivery::Deliver() {
  if (delivered_) return;
  // Set before any scoring or paying, so a second press returns at once.
  delivered_ = true;
  const float score = Score();
  // Named before the store is written, with the score in full (a float's nine digits), so a
  // reader of the log can tell what the delivery is worth even when it is cut short.
  std::array<char, 24> digits{};
  std::snprintf(digits.data(), digits.size(), "%.9g", double(score));
  plat::Debug::Log("Orders: delivering \"" + order.id + "\", score " + digits.data());
  last_ = OrderProgress::Deliver(order, score);
  plat::Debug::Log("Orders: \"" + order.id + "\" delivered, score " + std::to_string(last_.score) + ", " +
                   std::to_string(last_.stars) + " stars, " + std::to_string(last_.coinsPaid) + " coins paid");
  if (resultText) resultText->SetText(ResultLines(last_));
  for (size_t k = 0; k < resultStars.size(); ++k) {
    // Stars fill from the left: with 2 earned, indexes 0 and 1 are lit and 2 is dimmed.
    if (resultStars[k]) resultStars[k]->color = int(k) < last_.stars ? kStarEarned : kStarMissing;
  }
  // Without radii the picture is left alone, and the card still opens with its text and stars.
  if (resultPicture && pottery && pottery->meshData.Radius()) {
    const MeshData& data = pottery->meshData;
    const OrderSilhouette::Shape pot{*data.Radius(), ProfileHeight(int(data.Radius()->size()), data.Height())};
    resultPicture->sprite = plat::Sprite{
        OrderSilhouette::Draw(240, 400, pot, kPotFill, {order.rings, order.height}, kTargetLine), {}, {0.5f, 0.5f}, plat::Vector4{0}};
  }
  if (resultCard) resultCard->SetActive(true);
  if (deliverButton) deliverButton->SetActive(false);
}

}  // namespace Cobalune::Pottery

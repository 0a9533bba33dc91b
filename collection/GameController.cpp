#include "collection/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AssignAdIds_Qel.h"
#include "collection/GeneralScript.h"
#include "collection/SaveData.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "collection/StaticScript.h"
#include "platform/engine/Random.h"
#include "platform/storage/Preferences.h"
#include "pottery/SavesManager.h"
#include "workshop/TextureSpecs.h"

namespace Cobalune::Pottery {

namespace Preferences = plat::Preferences;

plat::Ref<GameController> GameController::_instance;

namespace {
constexpr float kBackToMenuSeconds = 1.0f;
}

// ---- start-up and the coin display --------------------------------------------------------------

void GameController::Start() {
  if (_instance && _instance.get() != this) {
    gameObject().world().Destroy(*this);
    return;
  }
  _instance = this;
  if (!isLoadingPots) {
    ReloadUnlockedTextureList();
    if (AssignAdIds_Qel::instance) AssignAdIds_Qel::instance->ShowBanner();
  } else if (AssignAdIds_Qel::instance) {
    AssignAdIds_Qel::instance->HideBanner();
  }
}

void GameController::Update() {
  const int coins = Preferences::GetInt("Coins", 0);
  if (coins == shownCoins_) return;  // the texts change only when the balance does
  shownCoins_ = coins;
  const std::string text = std::to_string(coins);
  if (textTotalCoins) textTotalCoins->SetText(text);
  if (!isLoadingPots && textTotalCoinsTextures) textTotalCoinsTextures->SetText(text);
}

// ---- saving -----------------------------------------------------------------------------------

std::string GameController::generateID() { return plat::Random::NewGuidHex(); }

std::string GameController::ColorText(const plat::Color& c) {
  const auto channel = [](float v) {
    return int(std::clamp(std::nearbyint(double(v * 255.0f)), 0.0, 255.0));
  };
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

void GameController::SavePot() {
  pot->potName = "pot_" + generateID();
  plat::MeshRenderer* renderer = pottery ? pottery->GetComponent<plat::MeshRenderer>() : nullptr;
  const plat::Color color = renderer && renderer->sharedMaterial ? renderer->sharedMaterial->GetColor("_Diffusecolor") : plat::Color::White();
  pot->color = ColorText(color);
  plat::Debug::Log("Pot Color " + pot->color);
  SaveImage(pot->potName);
  Demo::SavesManager* saves = Demo::SavesManager::_instance.get();
  if (!saves || !saves->Save(pot->potName)) {
    plat::Debug::LogError("The pot could not be saved: its shape was not written");
    return;  // no record without its shape, and the scene stays
  }
  PotContainer collection = SaveData::LoadPots().value_or(PotContainer{});
  collection.pots.push_back(*pot);
  SaveData::SavePots(collection);
  StartCoroutine(changeScene());
}

plat::Routine GameController::changeScene() {
  co_await plat::Seconds{kBackToMenuSeconds};
  gameObject().world().LoadScene("MainMenu");
}

void GameController::btnHome() { gameObject().world().LoadScene("MainMenu"); }
void GameController::btnCreate() { gameObject().world().LoadScene("PotteryMaking_Scene"); }

// ---- pictures -----------------------------------------------------------------------------------

void GameController::SaveImage(const std::string& Name) {
  if (ScreenCaptureAndLoad::instance) ScreenCaptureAndLoad::instance->TakeScreenShot(Name, image.get());
}

void GameController::share() {
  if (GeneralScript::_instance) GeneralScript::_instance->TakeScreenShot(panelTextures.get(), ObjectToShow.get());
}

// ---- buying designs -----------------------------------------------------------------------------

void GameController::ReloadUnlockedTextureList() {
  std::vector<int32_t>* lists[] = {&marbelUnlockedTextures, &blueMarbleUnlockedTextures, &paintedUnlockedTextures,
                                   &ancientUnlockedTextures, &vintageUnlockedTextures};
  for (int32_t family = 0; family < 5; ++family) {
    *lists[family] = StaticScript::GetPurchasedItemList(family).value_or(std::vector<int32_t>{});
  }
}

const std::vector<int32_t>* GameController::UnlockedList(int32_t type) const {
  switch (type) {
    case 0: return &marbelUnlockedTextures;
    case 1: return &blueMarbleUnlockedTextures;
    case 2: return &paintedUnlockedTextures;
    case 3: return &ancientUnlockedTextures;
    case 4: return &vintageUnlockedTextures;
    default: return nullptr;
  }
}

bool GameController::isLocked(int32_t type, int32_t index) const {
  const std::vector<int32_t>* list = UnlockedList(type);
  return !list || std::find(list->begin(), list->end(), index) == list->end();
}

void GameController::showPricePopUp(int32_t index, int32_t category, int32_t price, TextureSpecs* textureSpecs) {
  if (priceText) priceText->SetText("Buy this design for " + std::to_string(price) + " coins.");
  indexTemp = index;
  categoryTemp = category;
  priceTemp = price;
  textureSpecsTemp = textureSpecs;
  if (priceDialogue) priceDialogue->SetActive(true);
}

void GameController::buyDesign() {
  StaticScript* shop = StaticScript::_instance.get();
  const bool bought = shop && shop->buyItem(indexTemp, priceTemp, categoryTemp);
  if (priceDialogue) priceDialogue->SetActive(false);
  if (!bought) {
    if (coinsInsuficientDialogue) coinsInsuficientDialogue->SetActive(true);
    return;
  }
  if (TextureSpecs* specs = textureSpecsTemp.get()) {
    specs->OpenItem();
    if (specs->lockedImg) specs->lockedImg->SetActive(false);
    specs->isLocked = false;
  }
}

}  // namespace Cobalune::Pottery

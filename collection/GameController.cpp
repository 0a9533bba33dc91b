#include "collection/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "ads/AssignAdIds_Qel.h"
#include "collection/CollectionStrip.h"
#include "collection/GeneralScript.h"
#include "collection/PotStyle.h"
#include "collection/SaveData.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "collection/StaticScript.h"
#include "platform/engine/Random.h"
#include "platform/services/Audio.h"
#include "platform/services/Toast.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "pottery/SavesManager.h"
#include "collection/ScrollItem.h"
#include "workshop/PotteryTextureController.h"
#include "workshop/TextureSpecs.h"

namespace Cobalune::Pottery {

namespace Preferences = plat::Preferences;

plat::Ref<GameController> GameController::_instance;

namespace {
constexpr float kBackToMenuSeconds = 1.0f;
}  // namespace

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
  } else {
    LoadPots();
    if (AssignAdIds_Qel::instance) AssignAdIds_Qel::instance->HideBanner();
  }
}

void GameController::Update() {
  // The store is asked only after a write, and the texts change only when the balance does.
  if (Preferences::Version() == shownVersion_) return;
  shownVersion_ = Preferences::Version();
  const int coins = Preferences::GetInt("Coins", 0);
  if (coins == shownCoins_) return;
  if (shownCoins_ >= 0 && coins > shownCoins_) plat::Audio::PlaySound("coin");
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

std::optional<std::string> GameController::UnusedPotName(const std::function<std::string()>& draw) {
  const PotContainer records = SaveData::LoadPots().value_or(PotContainer{});
  const auto recorded = [&](const std::string& name) {
    return std::any_of(records.pots.begin(), records.pots.end(), [&](const PotSpecs& p) { return p.potName == name; });
  };
  const std::filesystem::path pictures = plat::DataFolder::Path() / ScreenCaptureAndLoad::kFolder;
  for (int attempt = 0; attempt < kNameDraws; ++attempt) {
    const std::string name = "pot_" + draw();
    std::error_code ec;
    const bool pictured = std::filesystem::exists(pictures / (name + ".png"), ec) || ec;
    if (!recorded(name) && !Demo::SavesManager::FileHolds(name) && !pictured) return name;
    plat::Debug::LogWarning("The pot name " + name + " is taken; another is drawn");
  }
  return std::nullopt;
}

void GameController::SavePot(plat::Ref<plat::GameObject> saveButton) {
  saveButton_ = std::move(saveButton);
  const std::optional<std::string> name = UnusedPotName();
  if (!name) {
    SaveFailed("no free name was found for it", "");
    return;
  }
  pot->potName = *name;
  plat::MeshRenderer* renderer = pottery ? pottery->GetComponent<plat::MeshRenderer>() : nullptr;
  const plat::Color color = renderer && renderer->sharedMaterial ? renderer->sharedMaterial->GetColor("_Diffusecolor") : plat::Color::White();
  pot->color = ColorText(color);
  plat::Debug::Log("Pot Color " + pot->color);
  plat::Debug::Log("Saving " + pot->potName);
  Demo::SavesManager* saves = Demo::SavesManager::_instance.get();
  std::string error = "there is no shape store in this scene";
  if (!saves || !saves->Save(pot->potName, &error)) {
    SaveFailed("its shape was not written", error);
    return;  // no record without its shape, and the scene stays
  }
  keepingPot_ = true;
  StartCoroutine(KeepInCollection(*pot));
}

// The record goes last, once the shape and the picture it names are on disk: a crash before it
// leaves files that no record names, never a record without its picture.
plat::Routine GameController::KeepInCollection(PotSpecs record) {
  if (ScreenCaptureAndLoad* capture = ScreenCaptureAndLoad::instance.get()) co_await capture->Capture(record.potName);
  PotContainer collection = SaveData::LoadPots().value_or(PotContainer{});
  const std::string name = record.potName;
  collection.pots.push_back(std::move(record));
  std::string error;
  const bool kept = SaveData::SaveCharacter(collection, &error);
  keepingPot_ = false;
  potKept_ = kept;
  if (!kept) {
    ForgetUnkeptFiles(name);
    SaveFailed("the collection was not written", error);
    co_return;  // the scene stays, with the pot on the wheel
  }
  plat::Toast::Show(std::string(kSavedToast));  // only now is the pot kept for good
  co_await changeScene();
}

// The toast gives the system's own words for the fault, the log the whole error with its path.
void GameController::SaveFailed(const std::string& what, const std::string& error) {
  plat::Debug::LogError("The pot could not be saved: " + what + (error.empty() ? "" : " (" + error + ")"));
  const std::string reason = error.empty() ? "" : " (" + SystemWords(error) + ")";
  plat::Toast::Show("Your pot could not be saved: " + what + reason + ". Press Save to try again.");
  if (saveButton_) saveButton_->SetActive(true);
}

// A file error ends with the system's reason: "cannot create PATH: No space left on device".
std::string GameController::SystemWords(const std::string& error) {
  const size_t colon = error.rfind(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}

// A save that wrote the shape and the picture but not the record leaves them to no record; the
// retry draws a new name, so they would only fill the folder.
void GameController::ForgetUnkeptFiles(const std::string& name) {
  const std::filesystem::path& folder = plat::DataFolder::Path();
  for (const std::filesystem::path& file : {folder / (name + ".json"), folder / ScreenCaptureAndLoad::kFolder / (name + ".png")}) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec) plat::Debug::LogWarning("The unkept pot's file " + file.string() + " stays: " + ec.message());
  }
}

plat::Routine GameController::changeScene() {
  co_await plat::Seconds{kBackToMenuSeconds};
  gameObject().world().LoadScene("MainMenu");
}

void GameController::btnHome() {
  if (keepingPot_) return;  // leaving now would lose the pot being saved; the menu follows it
  gameObject().world().LoadScene("MainMenu");
}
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
  plat::Audio::PlaySound("unlock");
  if (TextureSpecs* specs = textureSpecsTemp.get()) {
    specs->OpenItem();
    if (specs->lockedImg) specs->lockedImg->SetActive(false);
    specs->isLocked = false;
  }
}

// ---- the collection list and the turntable ------------------------------------------------------

void GameController::LoadPots() {
  potsContainer = PotContainer{};
  potsContainer = SaveData::LoadPots().value_or(PotContainer{});
  // The shapes the records name, read before the turntable asks for the first of them.
  if (Demo::SavesManager* saves = Demo::SavesManager::_instance.get()) {
    std::vector<std::string> names;
    names.reserve(potsContainer.pots.size());
    for (const PotSpecs& record : potsContainer.pots) names.push_back(record.potName);
    saves->LoadAll(std::move(names));
  }
  if (!potsContainer.pots.empty()) {
    const size_t shown = std::min(potsContainer.pots.size(), scrollItems.size());
    for (size_t i = 0; i < shown; ++i) {
      ScrollItem* slot = scrollItems[i].get();
      if (!slot) continue;
      slot->gameObject().SetActive(true);
      slot->name = potsContainer.pots[i].potName;
      slot->potSpecs = potsContainer.pots[i];
      if (ScreenCaptureAndLoad::instance) ScreenCaptureAndLoad::instance->LoadImage(slot->name, slot->image.get());
    }
    if (strip) strip->Show(shown);
    if (pottery) pottery->SetActive(true);  // back on the pedestal after a sale took the last one off
    if (shown > 0 && scrollItems[0]) LoadPotteryObject(*scrollItems[0]);
  } else {
    plat::Debug::Log("No Pots Created");
    if (pottery) pottery->SetActive(false);
    if (noItemTxt) noItemTxt->SetActive(true);
    if (sellButton) sellButton->SetActive(false);
  }
}

void GameController::LoadPotteryObject(ScrollItem& item) {
  selectedScrollItem = &item;
  if (strip) strip->Select(item);
  if (Demo::SavesManager::_instance) Demo::SavesManager::_instance->Load(item.name);
  LoadStyle(item.potSpecs);
  pot = &item.potSpecs;
}

void GameController::LoadStyle(const PotSpecs& record) {
  plat::MeshRenderer* renderer = pottery ? pottery->GetComponent<plat::MeshRenderer>() : nullptr;
  meshRenderer = renderer;
  plat::Material* m = renderer ? renderer->sharedMaterial.get() : nullptr;
  if (!m) return;
  // The design comes from the catalogue; tiles, colour, finish and normal map from the record.
  const PotteryTextureController* catalogue = PotteryTextureController::_instance.get();
  if (!catalogue) throw std::runtime_error("there is no design catalogue in this scene");
  if (const PotSpecs* design = DesignOf(catalogue->potteryData, record)) {
    myPotTemp = *design;
  } else {
    // No design picked (Id -1), or one the catalogue no longer has: the record's own texture.
    if (record.Id != -1) {
      plat::Debug::LogWarning("The pot " + record.potName + " names design " + std::to_string(record.Id) + " of family " +
                              std::to_string(record.category) + ", which the catalogue does not have; it keeps its own texture");
    }
    myPotTemp = record;
  }
  tempColor = plat::ParseHtmlColor("#" + record.color).value_or(plat::Color::White());
  ApplyPotStyle(*m, record, myPotTemp);
}

// ---- selling ------------------------------------------------------------------------------------

void GameController::ShowListView(bool list) {
  if (BidingPanel) BidingPanel->SetActive(!list);
  if (potteryObj) potteryObj->SetActive(list);
  if (mainPanel) mainPanel->SetActive(list);
  if (mainSprite) mainSprite->SetActive(list);
  if (sellSprite) sellSprite->SetActive(!list);
}

size_t GameController::ShownIndex() const {
  const auto slot = std::find_if(scrollItems.begin(), scrollItems.end(),
                                 [&](const plat::Ref<ScrollItem>& item) { return item && item == selectedScrollItem; });
  return slot == scrollItems.end() ? SIZE_MAX : size_t(slot - scrollItems.begin());
}

void GameController::biding() { StartCoroutine(Sold()); }

plat::Routine GameController::Sold() {
  ShowListView(false);
  // Back would reread the collection mid-sale and the sale would pay for a pot that stays:
  // the button waits until the pot is sold.
  if (backButton) backButton->SetActive(false);
  potsContainer = PotContainer{};
  const auto collection = SaveData::LoadPots();
  if (!collection) {
    plat::Debug::Log("No Pots Created");
    if (backButton) backButton->SetActive(true);  // never trapped in the auction view
    co_return;
  }
  potsContainer = *collection;
  // The record on show, by its place in the list: another record may bear the same name.
  const size_t shown = ShownIndex();
  const PotSpecs record = selectedScrollItem ? selectedScrollItem->potSpecs : PotSpecs{};
  const std::string& sold = record.potName;
  if (!potsContainer.pots.empty()) {
    if (shown < potsContainer.pots.size()) potsContainer.pots.erase(potsContainer.pots.begin() + long(shown));
    for (const auto& slot : scrollItems) {
      if (slot) slot->gameObject().SetActive(false);
    }
  }
  for (const auto& marker : bidImages) {
    if (marker) marker->SetActive(false);
  }
  if (BidingTxtObj) BidingTxtObj->SetActive(false);
  if (SoldTxtObj) SoldTxtObj->SetActive(false);
  if (BidingTxtObj) BidingTxtObj->SetActive(true);
  const float waits[] = {2, 2, 1};
  minAmount = 0;
  for (int bid = 0; bid < 3; ++bid) {
    if (bid > 0) minAmount = randAmount;
    maxAmount = minAmount + kBidWindow;
    randAmount = plat::Random::Range(minAmount, maxAmount);
    ShowBid(size_t(bid));
    plat::Audio::PlaySound("bid");
    StartCoroutine(GoToAmount(randAmount));
    co_await plat::Seconds{waits[bid]};
  }
  if (BidingTxtObj) BidingTxtObj->SetActive(false);
  plat::Debug::Log("The auction sold " + sold + " for " + std::to_string(randAmount) + " coins");
  if (SaveData::SellPot(shown, record, randAmount)) {
    plat::Audio::PlaySound("sold");
    if (SoldTxtObj) SoldTxtObj->SetActive(true);
    if (coinsEffect) coinsEffect->SetActive(true);
    if (pottery) pottery->SetActive(false);  // sold: it leaves the pedestal
  } else {
    plat::Toast::Show("The sale could not be saved; your pot stays on the shelf");
  }
  if (backButton) backButton->SetActive(true);
}

// A bid's marker comes up with the bid written on it.
void GameController::ShowBid(size_t bid) {
  if (bid < bidTexts.size() && bidTexts[bid]) bidTexts[bid]->SetText(std::to_string(randAmount));
  if (bid < bidImages.size() && bidImages[bid]) bidImages[bid]->SetActive(true);
}

plat::Routine GameController::GoToAmount(int32_t Amount) {
  int32_t shown = 0;
  if (amountTxt) {
    try {
      shown = std::stoi(amountTxt->text());
    } catch (const std::exception&) {
      shown = 0;  // a counter that holds no number starts from 0
    }
  }
  StartAmount = shown;
  for (int32_t step = shown; step < Amount; ++step) {
    co_await plat::Seconds{0.01f};
    ++StartAmount;
    if (amountTxt) amountTxt->SetText(std::to_string(StartAmount));
  }
}

void GameController::btnBack() {
  if (amountTxt) amountTxt->SetText("0");
  ShowListView(true);
  if (coinsEffect) coinsEffect->SetActive(false);
  LoadPots();
}

}  // namespace Cobalune::Pottery

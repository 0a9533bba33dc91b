#include "collection/GameController.h"

#include <algorithm>

#include "ads/AssignAdIds_Qel.h"
#include "collection/CollectionStrip.h"
#include "collection/DesignShop.h"
#include "collection/GeneralScript.h"
#include "collection/PotSaving.h"
#include "collection/PotStyle.h"
#include "collection/SaveData.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "collection/ScrollItem.h"
#include "collection/StaticScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/services/Audio.h"
#include "platform/services/Toast.h"
#include "platform/storage/Preferences.h"
#include "pottery/SavesManager.h"
#include "workshop/PotteryTextureController.h"
#include "workshop/TextureSpecs.h"

namespace Cobalune::Pottery {

namespace Preferences = plat::Preferences;

plat::Ref<GameController> GameController::_instance;

namespace {
constexpr float kBackToMenuSeconds = 1.0f;
}  // namespace

// ---- the scene's pieces -------------------------------------------------------------------------

void GameController::ListWiring(plat::Wiring& w) const {
  w.Need({{"pottery", pottery},
          {"pottery's MeshRenderer", pottery && pottery->GetComponent<plat::MeshRenderer>()},
          {"textTotalCoins", textTotalCoins}});
  w.NeedInScene<Demo::SavesManager>("SavesManager");
  w.NeedInScene<ScreenCaptureAndLoad>("ScreenCaptureAndLoad");
  if (!isLoadingPots) {
    w.Need({{"textTotalCoinsTextures", textTotalCoinsTextures},
            {"priceDialogue", priceDialogue},
            {"priceText", priceText},
            {"coinsInsuficientDialogue", coinsInsuficientDialogue}});
    w.NeedInScene<StaticScript>("StaticScript");
    return;
  }
  w.NeedEach("scrollItems", scrollItems);
  w.Need({{"noItemTxt", noItemTxt}, {"sellButton", sellButton}, {"amountTxt", amountTxt}});
  w.NeedEach("bidImages", bidImages, Auction::kBids);
  w.NeedEach("bidTexts", bidTexts, 0);
  w.Need({{"BidingTxtObj", BidingTxtObj},
          {"SoldTxtObj", SoldTxtObj},
          {"BidingPanel", BidingPanel},
          {"backButton", backButton},
          {"mainPanel", mainPanel},
          {"mainSprite", mainSprite},
          {"sellSprite", sellSprite},
          {"coinsEffect", coinsEffect}});
  w.NeedInScene<PotteryTextureController>("PotteryTextureController");
}

// ---- start-up and the coin display --------------------------------------------------------------

void GameController::Start() {
  if (_instance && _instance.get() != this) {
    gameObject().world().Destroy(*this);
    return;
  }
  _instance = this;
  // The advertising objects are kept across scenes; a run without them shows no banner.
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
  textTotalCoins->SetText(text);
  if (!isLoadingPots) textTotalCoinsTextures->SetText(text);
}

// ---- saving -----------------------------------------------------------------------------------

std::string GameController::generateID() { return plat::Random::NewGuidHex(); }

std::string GameController::ColorText(const plat::Color& c) { return PotSaving::ColorText(c); }

std::optional<std::string> GameController::UnusedPotName(const std::function<std::string()>& draw) {
  return PotSaving::UnusedPotName(draw, kNameDraws);
}

std::string GameController::SystemWords(const std::string& error) { return PotSaving::SystemWords(error); }

void GameController::SavePot(plat::Ref<plat::GameObject> saveButton) {
  saveButton_ = std::move(saveButton);
  const std::optional<std::string> name = UnusedPotName();
  if (!name) {
    SaveFailed("no free name was found for it", "");
    return;
  }
  PotSaving::Label(pot, *name, pottery->GetComponent<plat::MeshRenderer>()->sharedMaterial.get());
  plat::Debug::Log("Pot Color " + pot.color);
  plat::Debug::Log("Saving " + pot.potName);
  std::string error;
  if (!Demo::SavesManager::_instance->Save(pot.potName, &error)) {
    SaveFailed("its shape was not written", error);
    return;  // no record without its shape, and the scene stays
  }
  keepingPot_ = true;
  StartCoroutine(KeepInCollection(pot));
}

// The record goes last, once the shape and the picture it names are on disk: a crash before it
// leaves files that no record names, never a record without its picture.
plat::Routine GameController::KeepInCollection(PotSpecs record) {
  co_await ScreenCaptureAndLoad::instance->Capture(record.potName);
  const std::string name = record.potName;
  std::string error;
  const bool kept = PotSaving::AppendToCollection(std::move(record), &error);
  keepingPot_ = false;
  potKept_ = kept;
  if (!kept) {
    PotSaving::ForgetUnkeptFiles(name);
    SaveFailed("the collection was not written", error);
    co_return;  // the scene stays, with the pot on the wheel
  }
  plat::Toast::Show(std::string(kSavedToast));  // only now is the pot kept for good
  co_await changeScene();
}

// The toast gives the system's own words for the fault, the log the whole error with its path.
void GameController::SaveFailed(const std::string& what, const std::string& error) {
  PotSaving::ReportFailure(what, error);
  if (saveButton_) saveButton_->SetActive(true);  // a save asked without its button has none to show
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

void GameController::SaveImage(const std::string& Name) { ScreenCaptureAndLoad::instance->TakeScreenShot(Name, image.get()); }

void GameController::share() {
  // The share comes with the advertising objects, which a run may leave out.
  if (GeneralScript::_instance) GeneralScript::_instance->TakeScreenShot(panelTextures.get(), ObjectToShow.get());
}

// ---- buying designs -----------------------------------------------------------------------------

void GameController::ReloadUnlockedTextureList() {
  std::vector<int32_t>* lists[] = {&marbelUnlockedTextures, &blueMarbleUnlockedTextures, &paintedUnlockedTextures,
                                   &ancientUnlockedTextures, &vintageUnlockedTextures};
  for (int32_t family = 0; family < DesignShop::kFamilies; ++family) *lists[family] = DesignShop::UnlockedDesigns(family);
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

bool GameController::isLocked(int32_t type, int32_t index) const { return DesignShop::IsLocked(UnlockedList(type), index); }

void GameController::showPricePopUp(int32_t index, int32_t category, int32_t price, TextureSpecs* textureSpecs) {
  priceText->SetText(DesignShop::PriceQuestion(price));
  indexTemp = index;
  categoryTemp = category;
  priceTemp = price;
  textureSpecsTemp = textureSpecs;
  priceDialogue->SetActive(true);
}

void GameController::buyDesign() {
  const bool bought = DesignShop::Buy(indexTemp, priceTemp, categoryTemp);
  priceDialogue->SetActive(false);
  if (!bought) {
    coinsInsuficientDialogue->SetActive(true);
    return;
  }
  plat::Audio::PlaySound("unlock");
  // No design waits when the buy was asked before any price question.
  if (TextureSpecs* specs = textureSpecsTemp.get()) DesignShop::OpenBought(*specs);
}

// ---- the collection list and the turntable ------------------------------------------------------

void GameController::LoadPots() {
  potsContainer = PotContainer{};
  potsContainer = SaveData::LoadPots().value_or(PotContainer{});
  // The shapes the records name, read before the turntable asks for the first of them.
  std::vector<std::string> names;
  names.reserve(potsContainer.pots.size());
  for (const PotSpecs& record : potsContainer.pots) names.push_back(record.potName);
  Demo::SavesManager::_instance->LoadAll(std::move(names));
  if (potsContainer.pots.empty()) {
    ShowNoPots();
    return;
  }
  ListSlots();
}

// Slot k shows record k, as far as there are slots; the first stands on the turntable.
void GameController::ListSlots() {
  const size_t shown = std::min(potsContainer.pots.size(), scrollItems.size());
  for (size_t i = 0; i < shown; ++i) {
    ScrollItem& slot = *scrollItems[i];
    slot.gameObject().SetActive(true);
    slot.name = potsContainer.pots[i].potName;
    slot.potSpecs = potsContainer.pots[i];
    ScreenCaptureAndLoad::instance->LoadImage(slot.name, slot.image.get());
  }
  if (strip) strip->Show(shown);  // a list without paging has no strip
  pottery->SetActive(true);       // back on the pedestal after a sale took the last one off
  if (shown > 0) LoadPotteryObject(*scrollItems[0]);
}

void GameController::ShowNoPots() {
  plat::Debug::Log("No Pots Created");
  pottery->SetActive(false);
  noItemTxt->SetActive(true);
  sellButton->SetActive(false);
}

void GameController::LoadPotteryObject(ScrollItem& item) {
  selectedScrollItem = &item;
  if (strip) strip->Select(item);
  Demo::SavesManager::_instance->Load(item.name);
  LoadStyle(item.potSpecs);
  pot = item.potSpecs;
}

void GameController::LoadStyle(const PotSpecs& record) {
  plat::MeshRenderer* renderer = pottery->GetComponent<plat::MeshRenderer>();
  meshRenderer = renderer;
  plat::Material* m = renderer->sharedMaterial.get();
  if (!m) return;  // a renderer that draws nothing yet has no surface to style
  // The design comes from the catalogue; tiles, colour, finish and normal map from the record.
  const PotteryTextureController* catalogue = PotteryTextureController::_instance.get();
  if (!catalogue) throw std::runtime_error("there is no design catalogue in this scene");
  if (const PotSpecs* design = DesignOf(catalogue->potteryData(), record)) {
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
  BidingPanel->SetActive(!list);
  if (potteryObj) potteryObj->SetActive(list);  // a scene may leave the pot on show while it is bid for
  mainPanel->SetActive(list);
  mainSprite->SetActive(list);
  sellSprite->SetActive(!list);
}

void GameController::HideSlots() {
  for (const auto& slot : scrollItems) slot->gameObject().SetActive(false);
}

void GameController::ShowCaptionsForBidding() {
  for (const auto& marker : bidImages) marker->SetActive(false);
  BidingTxtObj->SetActive(false);
  SoldTxtObj->SetActive(false);
  BidingTxtObj->SetActive(true);
}

void GameController::ShowSold() {
  plat::Audio::PlaySound("sold");
  SoldTxtObj->SetActive(true);
  coinsEffect->SetActive(true);
  pottery->SetActive(false);  // sold: it leaves the pedestal
}

void GameController::biding() { StartCoroutine(Sold()); }

plat::Routine GameController::Sold() {
  ShowListView(false);
  // Back would reread the collection mid-sale and the sale would pay for a pot that stays:
  // the button waits until the pot is sold.
  backButton->SetActive(false);
  potsContainer = PotContainer{};
  const auto collection = SaveData::LoadPots();
  if (!collection) {
    plat::Debug::Log("No Pots Created");
    backButton->SetActive(true);  // never trapped in the auction view
    co_return;
  }
  potsContainer = *collection;
  // The record on show, by its place in the list: another record may bear the same name.
  const size_t shown = Auction::PlaceOf(scrollItems, selectedScrollItem);
  const PotSpecs record = selectedScrollItem ? selectedScrollItem->potSpecs : PotSpecs{};
  if (!potsContainer.pots.empty()) {
    Auction::TakeOut(potsContainer, shown);
    HideSlots();
  }
  ShowCaptionsForBidding();
  minAmount = 0;
  for (int bid = 0; bid < Auction::kBids; ++bid) {
    const Auction::Bid drawn = Auction::DrawBid(bid > 0 ? randAmount : 0);
    minAmount = drawn.min;
    maxAmount = drawn.max;
    randAmount = drawn.value;
    ShowBid(size_t(bid));
    plat::Audio::PlaySound("bid");
    StartCoroutine(GoToAmount(randAmount));
    co_await plat::Seconds{Auction::kWaitsAfterBids[bid]};
  }
  BidingTxtObj->SetActive(false);
  if (Auction::Settle(shown, record, randAmount)) {
    ShowSold();
  } else {
    plat::Toast::Show("The sale could not be saved; your pot stays on the shelf");
  }
  backButton->SetActive(true);
}

// A bid's marker comes up with the bid written on it (markers without a text show no number).
void GameController::ShowBid(size_t bid) {
  if (bid < bidTexts.size()) bidTexts[bid]->SetText(std::to_string(randAmount));
  bidImages[bid]->SetActive(true);
}

plat::Routine GameController::GoToAmount(int32_t Amount) {
  const int32_t shown = Auction::CounterValue(amountTxt->text());
  StartAmount = shown;
  for (int32_t step = shown; step < Amount; ++step) {
    co_await plat::Seconds{Auction::kCountStepSeconds};
    ++StartAmount;
    amountTxt->SetText(std::to_string(StartAmount));
  }
}

void GameController::btnBack() {
  amountTxt->SetText("0");
  ShowListView(true);
  coinsEffect->SetActive(false);
  LoadPots();
}

}  // namespace Cobalune::Pottery

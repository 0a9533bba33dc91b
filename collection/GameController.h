#pragma once
// Stands between a finished pot and the collection. In the making scene it holds the record of
// the pot being made, saves it (name, colour, picture, mesh file, record) and returns to the
// menu, and serves the dialogue for buying locked designs. In the collection scene it lists the
// saved pots, shows one on the turntable and sells it. Both scenes show the coin balance.
// The steps of saving, buying and selling are their own units (PotSaving.h, DesignShop.h,
// Auction.h); this component holds the scene's pieces and the state, and runs the steps.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collection/Auction.h"
#include "collection/PotSpecs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Cobalune::Pottery {

class TextureSpecs;
class ScrollItem;
class CollectionStrip;

class GameController : public plat::Component, public plat::Wired {
 public:
  static plat::Ref<GameController> _instance;

  plat::Ref<plat::ui::Image> image;
  PotContainer potsContainer;
  std::vector<plat::Ref<ScrollItem>> scrollItems;
  plat::Ref<plat::ui::Text> amountTxt;
  std::vector<plat::Ref<plat::GameObject>> bidImages;
  std::vector<plat::Ref<plat::ui::Text>> bidTexts;  // each bid marker's amount, written as the bid comes
  plat::Ref<CollectionStrip> strip;                 // pages the list and marks the pot on show
  plat::Ref<plat::GameObject> BidingTxtObj, SoldTxtObj, BidingPanel;
  plat::Ref<plat::GameObject> pottery;
  plat::Ref<plat::GameObject> noItemTxt;
  plat::Ref<plat::GameObject> sellButton;
  plat::Ref<plat::ui::Text> textTotalCoins;
  plat::Ref<plat::ui::Text> textTotalCoinsTextures;
  bool isLoadingPots = false;
  plat::Ref<plat::GameObject> coinsInsuficientDialogue, priceDialogue;
  plat::Ref<plat::ui::Text> priceText;
  std::vector<int32_t> marbelUnlockedTextures, blueMarbleUnlockedTextures, paintedUnlockedTextures, ancientUnlockedTextures,
      vintageUnlockedTextures;
  // The record of the pot being made (or on show), a copy of its own: the scene's default record
  // until a design pick hands over a copy of its catalogue entry; the catalogue stays as it is.
  PotSpecs pot;
  plat::Ref<plat::MeshRenderer> meshRenderer;
  plat::Ref<plat::GameObject> backButton, potteryObj, mainPanel, mainSprite, sellSprite, coinsEffect;
  plat::Ref<plat::GameObject> panelTextures, ObjectToShow;

  // ---- saving -------------------------------------------------------------------------
  // Saves the pot being made and returns to the menu. On failure a toast names the reason, the
  // pot stays on the wheel and `saveButton` (hidden by the press) is shown again for a retry.
  void SavePot(plat::Ref<plat::GameObject> saveButton = {});
  // 32 hexadecimal digits from the operating system's randomness, never the seeded source.
  static std::string generateID();
  // "pot_" + a drawn identifier that no record, mesh file or picture holds yet (drawn again
  // while one does); none after kNameDraws draws.
  static std::optional<std::string> UnusedPotName(const std::function<std::string()>& draw = generateID);
  static constexpr int kNameDraws = 16;
  // Shown once the pot's record is on disk.
  static constexpr std::string_view kSavedToast = "Saved to your collection";
  void btnHome();
  void btnCreate();
  // The pot made here is being kept in the collection, or is kept: leaving loses nothing.
  bool potKept() const { return keepingPot_ || potKept_; }

  // ---- buying designs -----------------------------------------------------------------
  void ReloadUnlockedTextureList();
  bool isLocked(int32_t type, int32_t index) const;
  void showPricePopUp(int32_t index, int32_t category, int32_t price, TextureSpecs* textureSpecs);
  void buyDesign();

  // ---- the collection list and the turntable ------------------------------------------------
  void LoadPots();
  void LoadPotteryObject(ScrollItem& item);
  void LoadStyle(const PotSpecs& record);

  // ---- selling --------------------------------------------------------------------------
  void biding();
  void btnBack();
  static constexpr int kBidWindow = Auction::kBidWindow;

  // ---- pictures -----------------------------------------------------------------------
  void SaveImage(const std::string& Name);
  void share();

  // PotSaving's, under the names callers know (PotSaving.h).
  static std::string SystemWords(const std::string& error);
  static std::string ColorText(const plat::Color& c);

  // The pieces each scene must give it: the making scene's dialogues and the collection scene's
  // list and auction view (potteryObj, strip, bidTexts, image and the share's objects are left
  // out where a scene has no use for them).
  void ListWiring(plat::Wiring& wiring) const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  plat::Routine changeScene();
  plat::Routine KeepInCollection(PotSpecs record);
  void SaveFailed(const std::string& what, const std::string& error);
  void ListSlots();
  void ShowNoPots();
  void HideSlots();
  void ShowCaptionsForBidding();
  void ShowSold();
  bool keepingPot_ = false;                 // between Save and the record on disk: Home waits
  plat::Ref<plat::GameObject> saveButton_;  // shown again when a save fails
  bool potKept_ = false;
  plat::Routine Sold();
  plat::Routine GoToAmount(int32_t Amount);
  void ShowBid(size_t bid);
  void ShowListView(bool list);
  const std::vector<int32_t>* UnlockedList(int32_t type) const;

  plat::Ref<ScrollItem> selectedScrollItem;
  PotSpecs myPotTemp;
  plat::Color tempColor;
  int32_t minAmount = 0, maxAmount = 0, randAmount = 0;
  int32_t StartAmount = 0;
  int32_t indexTemp = 0, categoryTemp = 0, priceTemp = 0;
  plat::Ref<TextureSpecs> textureSpecsTemp;
  int shownCoins_ = -1;
  uint64_t shownVersion_ = UINT64_MAX;  // the store's version when the balance was last read
};

}  // namespace Cobalune::Pottery

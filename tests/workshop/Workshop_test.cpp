// The main menu, the making scene's stages and the decoration panel, on the null backend.
#include <gtest/gtest.h>

#include "collection/GameController.h"
#include "collection/SaveData.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "collection/StaticScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Wiring.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/OpenUrl.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "pottery/PotteryGenerator.h"
#include "pottery/SavesManager.h"
#include "tests/TempDataFolder.h"
#include "tests/collection/ControllerPieces.h"
#include "workshop/GameStepsController.h"
#include "workshop/MainMenuController.h"
#include "workshop/PotColorController.h"
#include "workshop/PotteryTextureController.h"
#include "workshop/TextureSpecs.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

// Googletest builds a new fixture object for every test, so no test sees another's world. The
// members are destroyed in reverse order, which means the world goes before the folder does. Debug
// echo is switched through a static call that outlives the fixture, hence the switch back in
// TearDown.
struct WorkshopFixture : ::testing::Test {
  TempDataFolder folder;
  World world;
  void SetUp() override { Debug::SetEcho(false); }
  void TearDown() override { Debug::SetEcho(true); }
  // Advances the world by n steps of dt seconds, so simulated time is n × dt: Frames(60, 0.1f)
  // passes 6 s, and Frames(1) passes a sixtieth of a second.
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world.StepFrame(dt);
  }
};

// The pots are default-constructed, since the menu test varies just their number. A count of 0
// would still save a collection, an empty one, which is a different case from saving nothing.
void SavePots(size_t count) {
  PotContainer c;
  c.pots.resize(count);
  SaveData::SavePots(c);
}

}  // namespace

// The rows sit on both sides of the limit: with 4 pots the make button stays, with 5 it gives way
// to the sell popup, and having no file counts as having room. Consent depends on the privacy key
// alone, so the 5-pot row with privacy 0 expects both the popup and the consent panel.
TEST_F(WorkshopFixture, TheMenuStopsANewPotAtFiveAndShowsConsentUntilGiven) {
  struct Case {
    int pots;  // −1: no collection file at all
    int privacy;
    bool makeShown, sellShown, consentShown;
  };
  const Case cases[] = {{-1, 0, true, false, true}, {4, 1, true, false, false}, {5, 0, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pots);
    // The folder lasts for the whole test, so a collection from the previous row has to go before
    // the −1 row could mean "no file". Removing a file that does not exist just returns false,
    // which is what the first pass relies on.
    std::filesystem::remove(folder / "CharacterData.txt");
    // The sign is tested before the cast because size_t(−1) would ask for an enormous number of
    // pots.
    if (c.pots >= 0) SavePots(size_t(c.pots));
    Preferences::SetInt("privacy", c.privacy);
    GameObject& make = world.CreateGameObject("make");
    GameObject& sell = world.CreateGameObject("sell");
    GameObject& consent = world.CreateGameObject("consent");
    // The popup and the panel start hidden, so where a row expects them shown, the menu must have
    // done it.
    sell.SetActive(false);
    consent.SetActive(false);
    // Nothing removes the menus of earlier rows from the shared world. They do no harm to the
    // checks because each menu points at the three objects made in its own pass.
    world.CreateGameObject("menu").AddComponent<MainMenuController>([&](MainMenuController& m) {
      m.makeButton = &make;
      m.sellPopup = &sell;
      m.privacyPanel = &consent;
    });
    Frames(1);
    EXPECT_EQ(make.activeSelf(), c.makeShown);
    EXPECT_EQ(sell.activeSelf(), c.sellShown);
    EXPECT_EQ(consent.activeSelf(), c.consentShown);
  }
}

TEST_F(WorkshopFixture, RatingWritesAppRateBeforeOpeningThePage) {
  MainMenuController& menu = world.CreateGameObject("menu").AddComponent<MainMenuController>([&](MainMenuController& m) {
    m.makeButton = &world.CreateGameObject("make");
    m.sellPopup = &world.CreateGameObject("sell");
    m.privacyPanel = &world.CreateGameObject("consent");
  });
  Frames(1);
  menu.btnRateUs();  // no configuration: no page, but the key is written first
  // The fallback of 0 differs from the expected 1, so a key that was never written fails the
  // check.
  EXPECT_EQ(Preferences::GetInt("AppRate", 0), 1);
  menu.accept();
  EXPECT_EQ(Preferences::GetInt("privacy", 0), 1);
}

namespace {

// Builds the shaping stage around one pot. The renderer and the fixture hold the same material, so
// a test can read what the stages paint straight from `material`, without going through the pot.
struct MakingFixture : WorkshopFixture {
  GameObject* pot = nullptr;
  std::shared_ptr<Material> material = std::make_shared<Material>("Pottery");
  GameStepsController* steps = nullptr;
  GameObject *panel = nullptr, *save = nullptr;

  void SetUp() override {
    // An override replaces the base SetUp, so it has to be called by hand or the debug echo would
    // stay on. TearDown is inherited and needs no such call.
    WorkshopFixture::SetUp();
    pot = &world.CreateGameObject("pot");
    pot->AddComponent<MeshFilter>();
    pot->AddComponent<MeshRenderer>().sharedMaterial = material;
    CapsuleCollider& collider = pot->AddComponent<CapsuleCollider>();
    PotteryGenerator& generator = pot->AddComponent<PotteryGenerator>();
    world.CreateGameObject("saves").AddComponent<Demo::SavesManager>([&](Demo::SavesManager& s) { s._generator = &generator; });
    world.CreateGameObject("capture").AddComponent<ScreenCaptureAndLoad>();
    world.CreateGameObject("shop").AddComponent<StaticScript>();
    world.CreateGameObject("controller").AddComponent<GameController>([&](GameController& c) {
      c.pottery = pot;
      ControllerPieces::Making(world, c);
    });
    panel = &world.CreateGameObject("panel");
    // Hidden from the start, so the kiln test can take its appearance as the sign that decoration
    // has begun.
    panel->SetActive(false);
    save = &world.CreateGameObject("save");
    steps = &world.CreateGameObject("steps").AddComponent<GameStepsController>([&](GameStepsController& g) {
      g.potteryObject = pot;
      g.potteryCollider = &collider;
      g.ColoringScenePanel = panel;
      g.btnSave = save;
      ControllerPieces::Steps(world, g);
    });
    // EXPECT lets the set-up carry on after a mismatch, and the failure prints the names in the
    // list, which says what still has to be wired.
    EXPECT_EQ(MissingPieces(world), std::vector<std::string>{});
    Frames(1);
  }
};

}  // namespace

// The frames add up to 60 + 20 + 35 + 6 = 121 steps of 0.1 s. Each change is caught between two
// checks: the firing between 6 s and 8 s, the panel between 11.5 s and 12.1 s. Repeated addition
// of 0.1f is inexact, so a check at exactly 120 steps could land on either side of twelve seconds.
TEST_F(MakingFixture, TheKilnTakesTwelveSecondsToDecoration) {
  EXPECT_EQ(ToColor32(material->GetColor("_Diffusecolor")), (Color32{255, 218, 155, 255}));
  steps->BakePotteryObject();
  // No frame has run since the call, so the collider must be disabled by BakePotteryObject itself
  // and not by a later step of the kiln.
  EXPECT_FALSE(pot->GetComponent<CapsuleCollider>()->enabled()) << "shaping ends at once";
  Frames(60, 0.1f);  // 6 s
  EXPECT_EQ(ToColor32(material->GetColor("_Diffusecolor")), (Color32{255, 218, 155, 255}));
  Frames(20, 0.1f);  // 8 s: fired
  EXPECT_EQ(ToColor32(material->GetColor("_Diffusecolor")), (Color32{203, 203, 203, 255}));
  EXPECT_EQ(material->GetTextureScale("_MainTex"), (Vector2{5, 5}));
  Frames(35, 0.1f);  // 11.5 s
  EXPECT_FALSE(panel->activeSelf());
  Frames(6, 0.1f);  // 12.1 s
  EXPECT_TRUE(panel->activeSelf());
}

// The button is created active, and no frame runs between the call and the check, so it has to be
// hidden before SavePots returns.
TEST_F(MakingFixture, TheSaveButtonHidesItselfSoAPotIsSavedOnce) {
  steps->SavePots();
  EXPECT_FALSE(save->activeSelf());
}

namespace {

// Sets up the decoration panel with a catalogue of five families of three designs, plus one button
// for design 0 of every family. A family's position in the catalogue equals its category number,
// so potteryData()[2] is the family that the tests call 2.
struct DecorationFixture : WorkshopFixture {
  std::shared_ptr<Material> material = std::make_shared<Material>("Pottery");
  MeshRenderer* renderer = nullptr;
  PotteryTextureController* textures = nullptr;
  GameController* controller = nullptr;
  std::vector<TextureSpecs*> firsts;

  void SetUp() override {
    WorkshopFixture::SetUp();
    GameObject& pot = world.CreateGameObject("pot");
    pot.AddComponent<MeshFilter>();
    renderer = &pot.AddComponent<MeshRenderer>();
    renderer->sharedMaterial = material;
    PotteryGenerator& generator = pot.AddComponent<PotteryGenerator>();
    world.CreateGameObject("saves").AddComponent<Demo::SavesManager>([&](Demo::SavesManager& s) { s._generator = &generator; });
    world.CreateGameObject("capture").AddComponent<ScreenCaptureAndLoad>();
    controller = &world.CreateGameObject("controller").AddComponent<GameController>([&](GameController& c) {
      c.pottery = &pot;
      ControllerPieces::Making(world, c);
    });
    world.CreateGameObject("shop").AddComponent<StaticScript>();
    textures = &world.CreateGameObject("textures").AddComponent<PotteryTextureController>([&](PotteryTextureController& t) {
      t.polishedButton = &world.CreateGameObject("polished").AddComponent<ui::Image>();
      t.simpleClayButton = &world.CreateGameObject("plain").AddComponent<ui::Image>();
      t.TextureTypeSelection = &world.CreateGameObject("families");
      t.TextureSelectionPanel = &world.CreateGameObject("designs");
      // The loop goes over the addresses of the controller's fields, so assigning through `panel`
      // sets the field itself. Each field receives a hidden object of its own.
      for (Ref<GameObject>* panel : {&t.TexturesPanelMarbel, &t.TexturesPanelMarbelBlue, &t.TexturesPanelPaint,
                                     &t.TexturesPanelAncient, &t.TexturesPanelVintage}) {
        *panel = &ControllerPieces::Hidden(world, "family panel");
      }
      std::vector<PotteryDataContainer> catalogue;
      for (int f = 0; f < 5; ++f) {
        PotteryDataContainer family;
        family.name = TextureCategory(f);
        for (int d = 0; d < 3; ++d) {
          PotSpecs s;
          s.Id = d;
          // The two tile counts differ on purpose of the check: were they swapped on the way to
          // the material, the scale would read (2, 4) and not (4, 2).
          s.potXTiles = 4, s.potYTiles = 2;
          // Design 1 alone carries a normal map. Picking design 0 therefore shows a cleared relief
          // (no bump texture, intensity 0), and picking design 1 shows an applied one (0.3).
          s.isNormalActive = d == 1;
          s.potNomalTexture = s.isNormalActive ? std::make_shared<Texture2D>(2, 2) : nullptr;
          family.PotsTexture.push_back(s);
        }
        catalogue.push_back(family);
      }
      t.SetPotteryData(catalogue);
    });
    for (int f = 0; f < 5; ++f) {
      GameObject& button = world.CreateGameObject("design");
      button.AddComponent<ui::Button>();
      firsts.push_back(&button.AddComponent<TextureSpecs>([&](TextureSpecs& s) {
        s.TextureId = 0;
        s.meshRenderer = renderer;
        s.category = TextureCategory(f);
      }));
      textures->textureSpecs.push_back(firsts.back());
    }
    EXPECT_EQ(MissingPieces(world), std::vector<std::string>{});
    Frames(1);
  }
  // Adds another button for a design of the Painting family, which is category 2. It is not
  // registered in `textureSpecs`, and the same id may be used again with a different price. The
  // frame at the end runs before the reference is returned, so callers can read `isLocked` at
  // once. The world keeps the button; the caller just borrows it.
  TextureSpecs& Design(int id, int price = 0) {
    GameObject& button = world.CreateGameObject("design");
    button.AddComponent<ui::Button>();
    TextureSpecs& s = button.AddComponent<TextureSpecs>([&](TextureSpecs& t) {
      t.TextureId = id;
      t.meshRenderer = renderer;
      t.category = TextureCategory::Painting;
      t.price = price;
      t.lockedImg = &world.CreateGameObject("badge");
      t.lockedImg->SetActive(false);
    });
    Frames(1);
    return s;
  }
};

}  // namespace

// The finish and the design are separate choices: a finish button leaves the material as it is,
// and the next design picked takes it up. That is why glossiness is still 0 right after the
// polished click and 0.78 after design 1.
TEST_F(DecorationFixture, PlainThenADesignIsMatteAndFamilyTwoAppliesItsEntry) {
  textures->SimpleClayTextureClicked();
  textures->ClickOnTexturesType(2);
  EXPECT_EQ(material->GetFloat("_SpecIntensity"), 0);
  EXPECT_EQ(material->GetFloat("_Glossiness"), 0);
  EXPECT_EQ(controller->pot.Id, 0);
  EXPECT_EQ(controller->pot.category, 2);
  EXPECT_FALSE(controller->pot.glow);
  EXPECT_EQ(material->GetTextureScale("_MainTex"), (Vector2{4, 2}));
  EXPECT_EQ(material->GetTextureScale("_BumpMap"), (Vector2{4, 2}));
  EXPECT_EQ(material->GetTexture("_BumpMap"), nullptr);
  EXPECT_EQ(material->GetFloat("_NormalIntensity"), 0);
  textures->PolishedTextureClick();
  EXPECT_EQ(material->GetFloat("_Glossiness"), 0) << "the finish waits for the next design";
  Design(1).OnTextureClick();
  EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.78f);
  EXPECT_FLOAT_EQ(material->GetFloat("_NormalIntensity"), 0.3f);
}

// The record of the pot being made was the catalogue's entry itself: picking a design wrote its
// finish and family into the catalogue, and saving the pot its name and colour, so the next pick
// of that design started from the last pot saved.
TEST_F(DecorationFixture, PickingAndSavingADesignLeaveTheCatalogueAsConfigured) {
  // This must be a copy. A reference would follow the catalogue entry, and the comparison would
  // then match whatever had been written into it.
  const PotSpecs configured = textures->potteryData()[2].PotsTexture[1];
  const auto unchanged = [&](const char* after) {
    const PotSpecs& entry = textures->potteryData()[2].PotsTexture[1];
    EXPECT_EQ(entry.potName, configured.potName) << after;
    EXPECT_EQ(entry.color, configured.color) << after;
    EXPECT_EQ(entry.glow, configured.glow) << after;
    EXPECT_EQ(entry.category, configured.category) << after;
  };
  textures->ClickOnTexturesType(2);
  // No finish button was clicked in this test, yet the saved record is expected to have `glow`
  // set, so polished is the finish a new scene starts with.
  Design(1).OnTextureClick();  // polished, family 2
  unchanged("a design pick");
  // The saved colour text comes from this material colour: 1 gives FF, 0.5 gives 127.5, which
  // rounds to 128 or 80 in hex, and 0 gives 00.
  material->SetColor("_Diffusecolor", {1, 0.5f, 0, 1});
  controller->SavePot();
  Frames(3);
  unchanged("a save");
  const auto saved = SaveData::LoadPots();
  // ASSERT and not EXPECT, here and for the size, because the lines after them dereference the
  // optional and take element 0.
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->pots.size(), 1u);
  const PotSpecs& record = saved->pots[0];
  EXPECT_EQ(record.Id, 1);
  EXPECT_EQ(record.category, 2);
  EXPECT_TRUE(record.glow);
  EXPECT_EQ(record.color, "FF8000");
  EXPECT_TRUE(record.isNormalActive) << "the design's own relief";
  EXPECT_EQ(record.potName, controller->pot.potName);
}

TEST_F(DecorationFixture, LockedDesignsAskTheirPriceAndBuyingOpensThem) {
  // Exactly the price of the locked design, so the purchase tests the boundary: having just enough
  // is enough, and it leaves 0 coins.
  Preferences::SetInt("Coins", 250);
  textures->ClickOnTexturesType(2);
  TextureSpecs& free = Design(2, 0);
  EXPECT_FALSE(free.isLocked) << "a price of 0 opens freely";
  TextureSpecs& locked = Design(2, 250);
  ASSERT_TRUE(locked.isLocked);
  EXPECT_TRUE(locked.lockedImg->activeSelf());
  controller->priceDialogue = &world.CreateGameObject("price");
  controller->priceText = &world.CreateGameObject("price text").AddComponent<ui::Text>();
  controller->coinsInsuficientDialogue = &world.CreateGameObject("broke");
  controller->coinsInsuficientDialogue->SetActive(false);
  locked.OnTextureClick();
  EXPECT_EQ(controller->priceText->text(), "Buy this design for 250 coins.");
  controller->buyDesign();
  // The fallback is −1 because 0 is the expected balance; a missing key would otherwise pass.
  EXPECT_EQ(Preferences::GetInt("Coins", -1), 0);
  EXPECT_FALSE(locked.isLocked);
  EXPECT_FALSE(locked.lockedImg->activeSelf());
  EXPECT_EQ(controller->pot.Id, 2);
  EXPECT_EQ(controller->pot.category, 2);
  // One coin short: the other dialogue.
  TextureSpecs& dear = Design(1, 1);
  // Locked by hand, so this part does not hang on the state the button got in its first frame. The
  // purse is empty after the purchase, one coin below the price of 1.
  dear.isLocked = true;
  dear.OnTextureClick();
  controller->buyDesign();
  EXPECT_TRUE(controller->coinsInsuficientDialogue->activeSelf());
  // Bought for good: open when the scene starts again.
  controller->ReloadUnlockedTextureList();
  EXPECT_FALSE(controller->isLocked(2, 2));
  EXPECT_TRUE(controller->isLocked(5, 0));
}

// The pot is never fired in this fixture, so the grey 203 has to come from the cancel. The red of
// 0.1 set in the picker must not survive it.
TEST_F(DecorationFixture, CancellingThePickerPaintsTheFiredGrey) {
  RTColorPicker& picker = world.CreateGameObject("RTColorPicker").AddComponent<RTColorPicker>();
  PotColorController& colors = world.CreateGameObject("colors").AddComponent<PotColorController>([&](PotColorController& c) {
    c.rTColorPicker = &picker;
    c.potObject = &renderer->gameObject();
  });
  Frames(1);
  colors.ColorPickerShowDialogue();
  picker.GetCurrentRGBColor().r = 0.1f;
  Input::State().SetKey(KeyCode::Escape, true);
  Frames(1);
  // Input state is reached through a static call and not through the world, so a key left down
  // could carry over into whatever runs next.
  Input::State().SetKey(KeyCode::Escape, false);
  Frames(1);
  EXPECT_EQ(ToColor32(material->GetColor("_Diffusecolor")), (Color32{203, 203, 203, 255}));
}

TEST(GameControllerColor, IsSixUpperCaseDigitsHalvesToEven) {
  EXPECT_EQ(GameController::ColorText({1, 0.5f, 0, 1}), "FF8000");
  // Channels are clamped before conversion: 1.5 becomes FF, −0.2 becomes 00, and 0.2 × 255 = 51 is
  // 33 in hex. Alpha adds no digits.
  EXPECT_EQ(GameController::ColorText({1.5f, -0.2f, 0.2f, 1}), "FF0033");
  EXPECT_EQ(GameController::generateID().size(), 32u);
}

// The collection scene's list, turntable and auction on the null backend, and the making
// scene's save.
#include "collection/GameController.h"

#include <gtest/gtest.h>

#include "collection/SaveData.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "collection/ScrollItem.h"
#include "collection/StaticScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Wiring.h"
#include "platform/render/Camera.h"
#include "platform/render/Readback.h"
#include "platform/render/RenderTexture.h"
#include "platform/services/Toast.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "pottery/SavesManager.h"
#include "tests/FullDisk.h"
#include "tests/TempDataFolder.h"
#include "tests/collection/ControllerPieces.h"
#include "workshop/GameStepsController.h"
#include "workshop/PotteryTextureController.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

// The collection scene put together by hand. A test first stores the records it wants, then calls
// Build, because the controller has already shown the list by the time Build returns. The raw
// pointers point at objects the world holds. The data folder is declared before the world, so it
// is destroyed after it and is still there while the components are torn down.
struct CollectionFixture : ::testing::Test {
  TempDataFolder folder;
  World world;
  std::shared_ptr<Material> material = std::make_shared<Material>("Pottery");
  GameObject* pot = nullptr;
  GameController* controller = nullptr;
  std::vector<ScrollItem*> slots;
  GameObject *empty = nullptr, *sell = nullptr, *back = nullptr;
  ui::Text* amount = nullptr;
  std::vector<ui::Text*> bidTexts;

  void SetUp() override { Debug::SetEcho(false); }

  // A record with a fixed style: tiling 3 by 2 and the colour FF8000, which the style test expects
  // back on the material. Only the record is made, with no shape or picture file behind its name.
  static PotSpecs Record(const std::string& name, int family, int id) {
    PotSpecs p;
    p.potName = name;
    p.category = family;
    p.Id = id;
    p.potXTiles = 3, p.potYTiles = 2;
    p.color = "FF8000";
    return p;
  }
  // Replaces the stored collection with these records. An empty list still writes a file, which is
  // a different case from having no file at all.
  void Store(const std::vector<PotSpecs>& pots) {
    PotContainer c;
    c.pots = pots;
    SaveData::SavePots(c);
  }
  // Builds the scene's objects, wires the controller and runs one frame. The assertion on missing
  // pieces is fatal only to this function: when it fails, Build returns before that frame, but the
  // calling test carries on.
  void Build() {
    pot = &world.CreateGameObject("pot");
    pot->AddComponent<MeshFilter>();
    pot->AddComponent<MeshRenderer>().sharedMaterial = material;
    PotteryGenerator& generator = pot->AddComponent<PotteryGenerator>();
    world.CreateGameObject("saves").AddComponent<Demo::SavesManager>([&](Demo::SavesManager& s) { s._generator = &generator; });
    world.CreateGameObject("catalogue").AddComponent<PotteryTextureController>([](PotteryTextureController& t) {
      std::vector<PotteryDataContainer> catalogue;
      // Five families, 0 to 4, of three designs each, 0 to 2. Tests rely on these bounds: design 7
      // of family 1 and anything of family 9 lie outside the catalogue. A design gets a colour
      // texture and no normal map.
      for (int f = 0; f < 5; ++f) {
        PotteryDataContainer family;
        for (int d = 0; d < 3; ++d) {
          PotSpecs s;
          s.Id = d;
          s.potTexture = std::make_shared<Texture2D>(1, 1);
          family.PotsTexture.push_back(s);
        }
        catalogue.push_back(family);
      }
      t.SetPotteryData(catalogue);
    });
    world.CreateGameObject("capture").AddComponent<ScreenCaptureAndLoad>();
    empty = &world.CreateGameObject("empty");
    // Hidden to begin with, so a test that finds the notice active knows the controller showed it.
    // The slots and bid markers below start hidden for the same reason.
    empty->SetActive(false);
    sell = &world.CreateGameObject("sell");
    back = &world.CreateGameObject("back");
    amount = &world.CreateGameObject("amount").AddComponent<ui::Text>();
    amount->SetText("0");
    std::vector<Ref<ScrollItem>> refs;
    for (int i = 0; i < 5; ++i) {
      GameObject& slot = world.CreateGameObject("slot " + std::to_string(i));
      slot.AddComponent<ui::Button>();
      ui::Image& image = slot.AddComponent<ui::Image>();
      slots.push_back(&slot.AddComponent<ScrollItem>([&](ScrollItem& s) { s.image = &image; }));
      slot.SetActive(false);
      refs.push_back(slots.back());
    }
    controller = &world.CreateGameObject("controller").AddComponent<GameController>([&](GameController& c) {
      // Puts the controller in the collection's role. The making scene's tests further down leave
      // this field alone.
      c.isLoadingPots = true;
      c.scrollItems = refs;
      c.pottery = pot;
      c.noItemTxt = empty;
      c.sellButton = sell;
      c.amountTxt = amount;
      c.backButton = back;
      for (int i = 0; i < 3; ++i) {
        GameObject& marker = world.CreateGameObject("bid");
        marker.SetActive(false);
        c.bidImages.push_back(&marker);
        // The text sits on the marker object itself, so a test can reach both the written bid and
        // the marker's active state through this one pointer.
        bidTexts.push_back(&marker.AddComponent<ui::Text>());
        c.bidTexts.push_back(bidTexts.back());
      }
      ControllerPieces::Collection(world, c);
    });
    ASSERT_EQ(MissingPieces(world), std::vector<std::string>{});
    // The first frame lets the components start, so the slots, the notice and the pot on show can
    // be checked as soon as Build returns.
    world.StepFrame(1.0f / 60);
  }
  // Advances the world by whole frames of a sixtieth of a second, without waiting in real time.
  // The count is cut to an integer: 0.2 gives 12 frames and 6 gives 360.
  void Seconds(float s) {
    for (int i = 0; i < int(s * 60); ++i) world.StepFrame(1.0f / 60);
  }
};

}  // namespace

TEST_F(CollectionFixture, NoCollectionOrAnEmptyOneShowsTheNotice) {
  // The first pass runs with no collection file, the second with a file holding an empty list;
  // both must look the same to the player.
  for (const bool file : {false, true}) {
    if (file) Store({});
    Build();
    EXPECT_TRUE(empty->activeSelf());
    EXPECT_FALSE(sell->activeSelf());
    EXPECT_FALSE(pot->activeSelf());
    // The second pass builds another controller in the same world, so the first is taken out
    // beforehand. The slot list is emptied too, because Build appends to it and would otherwise
    // leave the old slots at the front.
    world.Destroy(*controller);
    world.StepFrame(1.0f / 60);
    slots.clear();
  }
}

// The balance is read again after each write to the store, not every frame, and still follows it.
TEST_F(CollectionFixture, TheCoinTextFollowsEveryChangeOfTheBalance) {
  Build();
  // Build has already given the controller a coin text of its own; this one takes its place so the
  // test can read it.
  ui::Text& coins = world.CreateGameObject("coins").AddComponent<ui::Text>();
  controller->textTotalCoins = &coins;
  // The balance goes down from three digits to one and ends at zero, so a text that only followed
  // gains, or treated zero as nothing to show, would fail.
  for (const int balance : {120, 7, 0}) {
    Preferences::SetInt("Coins", balance);
    world.StepFrame(1.0f / 60);
    EXPECT_EQ(coins.text(), std::to_string(balance));
  }
}

TEST_F(CollectionFixture, ThreeRecordsFillThreeSlotsAndTheFirstStandsWithItsStyle) {
  Store({Record("pot_a", 1, 2), Record("pot_b", 0, 1), Record("pot_c", 2, 0)});
  Build();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(slots[size_t(i)]->gameObject().activeSelf(), i < 3) << i;
  EXPECT_EQ(slots[0]->name, "pot_a");
  EXPECT_EQ(material->GetTextureScale("_MainTex"), (Vector2{3, 2}));
  EXPECT_EQ(material->GetTextureScale("_BumpMap"), (Vector2{3, 2}));
  // The record's FF8000 read as two hex digits a channel: FF is 255/255 = 1, 80 is 128/255 and 00
  // is 0, with full alpha.
  EXPECT_EQ(material->GetColor("_Diffusecolor"), (Color{1, 128.0f / 255, 0, 1}));
  EXPECT_EQ(material->GetFloat("_Glossiness"), 0);
  EXPECT_EQ(material->GetFloat("_NormalIntensity"), 0);
  EXPECT_EQ(material->GetTexture("_BumpMap"), nullptr);
  // Pressing a slot makes its record the controller's current pot; until then the first record
  // stands there.
  slots[2]->OnBtnClick();
  EXPECT_EQ(controller->pot.potName, "pot_c");
}

// A pot saved before any design was picked has Id -1; one from an older catalogue may name a
// design there is no longer. Either once threw out of the collection's start, so the shapes were
// never loaded.
TEST_F(CollectionFixture, ARecordNamingNoDesignOfTheCatalogueStandsWithItsOwnTexture) {
  // Gathers what is logged during the start and the presses, one message to a line, with
  // exceptions marked. An exception the engine only logs would not fail the test by itself, so the
  // mark is searched for at the end.
  std::string log;
  const int listener = Debug::AddLogListener([&](LogType type, std::string_view m) {
    if (type == LogType::Exception) log += "[exception] ";
    log += std::string(m) + "\n";
  });
  // Three ways to name no design: Id -1 for none picked, design 7 where family 1 ends at 2, and
  // family 9 where the last is 4. The first is met at the start, the other two when their slots
  // are pressed.
  Store({Record("pot_plain", 0, -1), Record("pot_gone", 1, 7), Record("pot_family", 9, 0)});
  Build();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(slots[size_t(i)]->gameObject().activeSelf(), i < 3) << i;
  EXPECT_EQ(material->GetTexture("_MainTex"), nullptr) << "the record's own texture: none";
  EXPECT_EQ(material->GetTextureScale("_MainTex"), (Vector2{3, 2}));
  ASSERT_TRUE(Demo::SavesManager::_instance);
  EXPECT_TRUE(Demo::SavesManager::_instance->bodies()) << "the shapes were loaded";
  slots[1]->OnBtnClick();
  slots[2]->OnBtnClick();
  EXPECT_EQ(controller->pot.potName, "pot_family");
  // The listener writes to a local string by reference, so it is removed before that string goes
  // out of scope.
  Debug::RemoveLogListener(listener);
  EXPECT_EQ(log.find("[exception]"), std::string::npos) << log;
  EXPECT_NE(log.find("pot_gone names design 7 of family 1"), std::string::npos) << log;
  EXPECT_NE(log.find("pot_family names design 0 of family 9"), std::string::npos) << log;
  EXPECT_EQ(log.find("pot_plain names"), std::string::npos) << "no design picked is no damage";
}

TEST_F(CollectionFixture, TheAuctionBidsRiseAndPayTheLastBid) {
  Store({Record("pot_a", 0, 0), Record("pot_b", 0, 0)});
  Build();
  // The second pot is put on show, so the sale has to take the chosen record and not simply the
  // first. The starting balance of 10 then shows that the price is added to what was there.
  slots[1]->OnBtnClick();
  Preferences::SetInt("Coins", 10);
  Random::Seed(7);
  // The bids a seed of 7 draws, in the order the auction draws them.
  int expected[3];
  {
    Random::Seed(7);
    int low = 0;
    // Each range starts at the bid before it, so the bids can repeat but not fall. The running low
    // takes the new bid in the same statement, just as the next draw needs it.
    for (int& bid : expected) low = bid = Random::Range(low, low + GameController::kBidWindow);
    // Seeding again rewinds the source after the three trial draws, so the auction draws the same
    // bids. A draw added between here and the auction's own would shift them all.
    Random::Seed(7);
  }
  // Each marker comes up with its bid written on it; the later ones wait their turn.
  const auto expectMarkers = [&](int shown) {
    // Checks all three markers each time, so one that comes up early fails as well as one that is
    // late. The text is compared only for markers already shown.
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(testing::Message() << shown << " bids in, marker " << i);
      EXPECT_EQ(bidTexts[size_t(i)]->gameObject().activeSelf(), i < shown);
      if (i < shown) {
        EXPECT_EQ(bidTexts[size_t(i)]->text(), std::to_string(expected[i]));
      }
    }
  };
  controller->biding();
  EXPECT_FALSE(back->activeSelf()) << "no way back while the pot is being sold";
  expectMarkers(1);
  EXPECT_TRUE(pot->activeSelf()) << "the pot stays on show while it is bid for";
  // The checks straddle the moments a new bid comes in. At 1.9 seconds the amount has reached the
  // first bid, at 2.1 the second marker is up, at 3.9 the amount has reached the second bid, and
  // at 4.1 the third marker is up. The sale is checked at 5.4.
  Seconds(1.9f);
  EXPECT_EQ(amount->text(), std::to_string(expected[0]));
  Seconds(0.2f);
  expectMarkers(2);
  Seconds(1.8f);
  EXPECT_EQ(amount->text(), std::to_string(expected[1]));
  EXPECT_LE(expected[0], expected[1]);
  EXPECT_LE(expected[1], expected[2]);
  EXPECT_LE(expected[2], 147);
  Seconds(0.2f);
  expectMarkers(3);
  EXPECT_TRUE(pot->activeSelf());
  Seconds(1.3f);
  EXPECT_TRUE(back->activeSelf());
  EXPECT_FALSE(pot->activeSelf()) << "sold: it leaves the pedestal";
  // Only the last bid is paid, not the sum of the three.
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 10 + expected[2]);
  const auto left = SaveData::LoadPots();
  ASSERT_TRUE(left);
  ASSERT_EQ(left->pots.size(), 1u);
  EXPECT_EQ(left->pots[0].potName, "pot_a");

  // Going back lists the collection afresh: with one record left the second slot is hidden, the
  // amount is back to zero and the remaining pot is shown.
  controller->btnBack();
  EXPECT_EQ(amount->text(), "0");
  EXPECT_TRUE(slots[0]->gameObject().activeSelf());
  EXPECT_FALSE(slots[1]->gameObject().activeSelf());
  EXPECT_TRUE(pot->activeSelf()) << "the next pot stands on the pedestal";
}

// Two records of one name (a merged file): selling the one on show leaves the other.
TEST_F(CollectionFixture, SellingOneOfTwoPotsOfOneNameLeavesTheOther) {
  // Same name but another family, design and colour; the colour is what tells the two apart once
  // one is sold.
  PotSpecs other = Record("pot_a", 1, 2);
  other.color = "00FF00";
  Store({Record("pot_a", 0, 0), other});
  Build();
  slots[1]->OnBtnClick();
  controller->biding();
  // Six seconds outlast the whole auction, which the test above finds finished after 5.4.
  Seconds(6);
  const auto left = SaveData::LoadPots();
  ASSERT_TRUE(left);
  ASSERT_EQ(left->pots.size(), 1u);
  EXPECT_EQ(left->pots[0].color, "FF8000") << "the pot on show was sold, not the other";
}

TEST_F(CollectionFixture, SellingTheOnlyPotLeavesAnEmptyListAndNoCollectionFreesTheWayBack) {
  Store({Record("pot_a", 0, 0)});
  Build();
  controller->biding();
  Seconds(6);
  const auto left = SaveData::LoadPots();
  ASSERT_TRUE(left);
  EXPECT_TRUE(left->pots.empty());
  controller->btnBack();
  EXPECT_TRUE(empty->activeSelf());

  // Selling the last pot leaves a file with an empty list; removing that file gives the other
  // case, no collection. The auction must then end at once, so the back button is checked without
  // stepping a frame.
  std::filesystem::remove(folder / "CharacterData.txt");
  controller->biding();
  EXPECT_TRUE(back->activeSelf()) << "no collection: the auction view must not trap the player";
}

// A crash can come between any two frames of a save: whenever the record is on disk, the shape
// and the picture it names must be there too. The record once came two frames before the picture.
TEST(SavingAPot, TheRecordIsWrittenOnlyOnceItsShapeAndPictureAreOnDisk) {
  TempDataFolder folder;
  Debug::SetEcho(false);
  World world;
  // Where pictures are drawn: every capture reads back as a blank picture of its size.
  Readback::Install({[](const RenderTexture& target, Texture2D& into) {
                       // Fills the texture at the target's size and reports success straight away,
                       // so the save gets its picture without a graphics context.
                       into.Reinitialize(target.width(), target.height());
                       return true;
                     },
                     nullptr});
  GameObject& pot = world.CreateGameObject("pot");
  pot.AddComponent<MeshFilter>();
  pot.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>("Pottery");
  PotteryGenerator& generator = pot.AddComponent<PotteryGenerator>();
  world.CreateGameObject("saves").AddComponent<Demo::SavesManager>([&](Demo::SavesManager& s) { s._generator = &generator; });
  Camera& camera = world.CreateGameObject("picture camera").AddComponent<Camera>();
  camera.SetEnabled(false);
  world.CreateGameObject("capture").AddComponent<ScreenCaptureAndLoad>().cameraForScreenshot = &camera;
  world.CreateGameObject("shop").AddComponent<StaticScript>();
  GameController& controller = world.CreateGameObject("controller").AddComponent<GameController>([&](GameController& c) {
    c.pottery = &pot;
    ControllerPieces::Making(world, c);
  });
  ASSERT_EQ(MissingPieces(world), std::vector<std::string>{});
  world.RegisterScene("MainMenu", [](World&) {});
  world.StepFrame(1.0f / 60);

  Toast::Clear();
  const auto toldSaved = [] { return Toast::Current() && Toast::Current()->text == GameController::kSavedToast; };
  controller.SavePot();
  // Copied before the home button is pressed, so the name does not depend on the controller
  // outlasting the change of scene.
  const std::string name = controller.pot.potName;
  controller.btnHome();  // pressed at once: the pot is kept first, then the menu comes
  bool recorded = false;
  // Looks at the disk before each step, beginning right after the two presses, and stops at the
  // first sight of the record. That is the moment that matters: a shape or picture written even
  // one frame later would be found missing.
  for (int frame = 0; frame < 10 && !recorded; ++frame) {
    const auto collection = SaveData::LoadPots();
    recorded = collection && !collection->pots.empty();
    EXPECT_EQ(toldSaved(), recorded) << "Save says the pot was kept when its record is on disk, after frame " << frame;
    if (recorded) {
      EXPECT_EQ(collection->pots[0].potName, name);
      EXPECT_TRUE(std::filesystem::exists(folder / (name + ".json"))) << "after frame " << frame;
      EXPECT_TRUE(std::filesystem::exists(folder.path / ScreenCaptureAndLoad::kFolder / (name + ".png"))) << "after frame " << frame;
    }
    world.StepFrame(1.0f / 60);
  }
  // The readback hook, the toasts and the log echo are shared by the whole test program, so they
  // are put back before the last check.
  Readback::Uninstall();
  Toast::Clear();
  Debug::SetEcho(true);
  EXPECT_TRUE(recorded) << "the pot was never kept";
}

// Pot names came from the seeded source: two starts with one seed (or one process id, as in every
// PID namespace) named their first pots alike, and the second save overwrote the first's files.
TEST(PotNames, ComeFromTheSystemSoNoSeedRepeatsThem) {
  // The same seed is set before both calls, so a name drawn from the seeded source would come out
  // twice.
  Random::Seed(7);
  const std::string first = GameController::generateID();
  Random::Seed(7);
  const std::string second = GameController::generateID();
  EXPECT_NE(first, second);
  for (const std::string& id : {first, second}) {
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  }
}

TEST(PotNames, ANameHeldByARecordAMeshFileOrAPictureIsDrawnAgain) {
  const TempDataFolder folder;
  PotContainer records;
  // Each of the three names is taken in one place only: pot_a in the records, pot_b as a file
  // beside them, pot_c in the picture folder. Skipping any one of those lookups would return its
  // name.
  records.pots.resize(1);
  records.pots[0].potName = "pot_a";
  SaveData::SavePots(records);
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "pot_b.txt", "{}"));  // any extension names a shape
  ASSERT_TRUE(Files::WriteTextAtomic(folder.path / ScreenCaptureAndLoad::kFolder / "pot_c.png", "png"));
  Debug::SetEcho(false);
  // The source gives bare names and the controller puts "pot_" in front. The first three are
  // refused and the fourth is free, hence four draws; a fifth would throw from at().
  const std::vector<std::string> draws = {"a", "b", "c", "d"};
  size_t drawn = 0;
  EXPECT_EQ(GameController::UnusedPotName([&] { return draws.at(drawn++); }), "pot_d");
  EXPECT_EQ(drawn, 4u);
  EXPECT_FALSE(GameController::UnusedPotName([] { return std::string("a"); })) << "a source that only repeats ends";
  Debug::SetEcho(true);
}

namespace {

// The making scene's save as far as it reaches the files: the pot, its shape store, and the
// save step that hides the button its press came from.
struct FailingSave : ::testing::Test {
  TempDataFolder folder;
  World world;
  GameObject* saveButton = nullptr;
  GameStepsController* steps = nullptr;
  bool inMenu = false;

  void SetUp() override {
    Debug::SetEcho(false);
    Toast::Clear();
    GameObject& pot = world.CreateGameObject("pot");
    pot.AddComponent<MeshFilter>();
    pot.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>("Pottery");
    PotteryGenerator& generator = pot.AddComponent<PotteryGenerator>();
    world.CreateGameObject("saves").AddComponent<Demo::SavesManager>([&](Demo::SavesManager& s) { s._generator = &generator; });
    world.CreateGameObject("capture").AddComponent<ScreenCaptureAndLoad>();
    world.CreateGameObject("shop").AddComponent<StaticScript>();
    world.CreateGameObject("controller").AddComponent<GameController>([&](GameController& c) {
      c.pottery = &pot;
      ControllerPieces::Making(world, c);
    });
    saveButton = &world.CreateGameObject("Save Button");
    steps = &world.CreateGameObject("steps").AddComponent<GameStepsController>([&](GameStepsController& g) {
      g.potteryObject = &pot;
      // Set before the helper runs, because the helper fills only empty fields and would otherwise
      // put in a button the test could not watch.
      g.btnSave = saveButton;
      ControllerPieces::Steps(world, g);
    });
    ASSERT_EQ(MissingPieces(world), std::vector<std::string>{});
    // Reaching the menu is how the tests see that a save went through; after a failed one the flag
    // stays false.
    world.RegisterScene("MainMenu", [this](World&) { inMenu = true; });
    world.StepFrame(1.0f / 60);
  }
  void TearDown() override {
    Toast::Clear();
    Debug::SetEcho(true);
  }
  void Seconds(float s) {
    for (int i = 0; i < int(s * 60); ++i) world.StepFrame(1.0f / 60);
  }
  // Looks only at the top of the data folder, so pictures in their own folder are not counted, and
  // the collection file is left out by its name. Directory order is unspecified, so the result is
  // compared only when it should hold one name or none.
  std::vector<std::string> ShapeFiles() const {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder.path)) {
      if (e.path().filename().string().starts_with("pot_")) files.push_back(e.path().filename().string());
    }
    return files;
  }

  // Save fails while the fault lasts, says why and comes back; once mended, it saves the pot.
  void FailThenRetry(const std::function<void()>& fault, const std::function<void()>& mend, const std::string& says) {
    fault();
    steps->SavePots();
    Seconds(2);
    const std::string toast = Toast::Current() ? std::string(Toast::Current()->text) : "(no toast)";
    EXPECT_NE(toast.find("Your pot could not be saved: " + says), std::string::npos) << toast;
    EXPECT_TRUE(saveButton->activeSelf()) << "Save is back for a retry";
    EXPECT_FALSE(inMenu) << "the pot stays on the wheel";
    EXPECT_TRUE(ShapeFiles().empty()) << "the failed save leaves no file behind";
    EXPECT_EQ(Toast::Waiting(), 0u) << "the reason alone: a failed save never says the pot was kept";
    Toast::Clear();  // the reason read: what comes next is on screen at once
    mend();
    steps->SavePots();
    // Checked before any frame runs: the press itself hides the button, so a second press cannot
    // come while the save is under way.
    EXPECT_FALSE(saveButton->activeSelf());
    Seconds(1.5f);
    EXPECT_TRUE(inMenu);
    EXPECT_TRUE(Toast::Current() && Toast::Current()->text == GameController::kSavedToast);
    const auto kept = SaveData::LoadPots();
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->pots.size(), 1u);
    // Exactly one shape, named as the one record names it: the failed attempt left nothing and the
    // retry wrote a matching pair.
    EXPECT_EQ(ShapeFiles(), std::vector<std::string>{kept->pots[0].potName + ".json"});
  }
};

}  // namespace

// Save hid its button for good: a failed shape write said nothing, a failed collection write
// left no way to try again.
TEST_F(FailingSave, AFullDiskIsNamedAndSaveComesBack) {
  // The fault lasts as long as the object lives: emplace starts it and reset ends it. Should the
  // test leave early, the optional's destructor ends it too.
  std::optional<FullDisk> full;
  FailThenRetry([&] { full.emplace(); }, [&] { full.reset(); }, "its shape was not written (File too large)");
}

TEST_F(FailingSave, ACollectionFileThatCannotBeReplacedIsNamedAndSaveComesBack) {
  // A directory under the collection's own name stands in the way of the write. The shape has no
  // such obstacle, so the check for leftover shapes also covers one written before the collection
  // failed. It must stay empty, since remove does not delete a directory with something in it.
  const std::filesystem::path blocked = folder / SaveData::kFileName;
  FailThenRetry([&] { std::filesystem::create_directory(blocked); }, [&] { std::filesystem::remove(blocked); },
                "the collection was not written (it is not a regular file)");
}

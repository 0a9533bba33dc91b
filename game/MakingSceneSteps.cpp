// The making scene: the wheel, the kiln, the decoration panel and the save, wired to the
// components that run them.
#include "ads/AdsCaller_Qel.h"
#include "ads/AssignAdIds_Qel.h"
#include "ads/RewardVideoAdCaller_Qel.h"
#include "collection/GameController.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "collection/ShareScreenScript_Qel.h"
#include "collection/StaticScript.h"
#include "colorpicker/RTColorPicker.h"
#include "game/CrossPromotion.h"
#include "game/DesignCatalogue.h"
#include "game/PickerPlacement.h"
#include "game/SceneKit.h"
#include "game/Scenes.h"
#include "platform/physics/Physics.h"
#include "platform/render/Assets.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/AudioSource.h"
#include "pottery/SavesManager.h"
#include "workshop/GameStepsController.h"
#include "workshop/PotColorController.h"
#include "workshop/PotteryTextureController.h"
#include "workshop/TextureSpecs.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;
using namespace plat::ui;

namespace {

constexpr const char* kFamilyLabels[] = {"Marble", "Blue marble", "Painted", "Ancient", "Vintage"};

ParticleSystem& Particles(World& world, const char* name, const char* sprite, BlendMode blend, const Vector3& at) {
  GameObject& o = world.CreateGameObject(name);
  o.transform().SetPosition(at);
  return o.AddComponent<ParticleSystem>([&](ParticleSystem& p) { p.material = ParticleSystem::MakeMaterial(Assets::Texture(sprite), blend); });
}

void AddSound(GameObject& object, const char* clip, AudioSource::Mode mode) {
  object.AddComponent<AudioSource>([&](AudioSource& a) {
    a.clip = clip;
    a.mode = mode;
  });
}

GameObject& Fire(World& world) {
  ParticleSystem& fire = Particles(world, "Kiln Fire", "fire_sprite", BlendMode::Additive, {0, -0.2f, 0});
  fire.emissionRate = 60;
  fire.maxParticles = 160;
  fire.lifetimeMin = 0.6f, fire.lifetimeMax = 1.2f;
  fire.startSpeedMin = 0.8f, fire.startSpeedMax = 1.8f;
  fire.startSizeMin = 0.6f, fire.startSizeMax = 1.1f;
  fire.endSizeFactor = 0.3f;
  fire.shape = ParticleShape::Box;
  fire.shapeSize = {2.6f, 0.2f, 1.2f};
  fire.startColor = {1, 0.8f, 0.45f, 0.9f};
  fire.endColor = {1, 0.25f, 0.05f, 0};
  GameObject& glow = world.CreateGameObject("Kiln Glow", &fire.transform());
  glow.transform().SetLocalPosition({0, 1.5f, -1.5f});
  Light& light = glow.AddComponent<Light>();
  light.type = LightType::Point;
  light.color = {1, 0.55f, 0.25f, 1};
  light.intensity = 1.4f;
  light.range = 9;
  AddSound(fire.gameObject(), "fire", AudioSource::Mode::Once);  // the kiln catching
  AddSound(fire.gameObject(), "kiln", AudioSource::Mode::Loop);  // and roaring while it burns
  fire.gameObject().SetActive(false);
  return fire.gameObject();
}

GameObject& Dust(World& world) {
  ParticleSystem& dust = Particles(world, "Clay Dust", "particle_dust", BlendMode::Transparent, {0, 0.2f, 0});
  dust.emissionRate = 6;
  dust.maxParticles = 40;
  dust.lifetimeMin = 2, dust.lifetimeMax = 3.5f;
  dust.startSpeedMin = 0.1f, dust.startSpeedMax = 0.35f;
  dust.startSizeMin = 0.08f, dust.startSizeMax = 0.18f;
  dust.shape = ParticleShape::Box;
  dust.shapeSize = {2.4f, 0.3f, 2.4f};
  dust.startColor = {1, 0.9f, 0.75f, 0.6f};
  dust.endColor = {1, 0.9f, 0.75f, 0};
  return dust.gameObject();
}

GameObject& Sparkles(World& world) {
  ParticleSystem& white = Particles(world, "White Particles", "particle_white", BlendMode::Additive, {0, 1, 0});
  white.emissionRate = 25;
  white.burst = 30;
  white.maxParticles = 120;
  white.lifetimeMin = 1.5f, white.lifetimeMax = 3;
  white.startSpeedMin = 0.2f, white.startSpeedMax = 0.6f;
  white.startSizeMin = 0.05f, white.startSizeMax = 0.12f;
  white.shape = ParticleShape::Sphere;
  white.shapeSize = {1.6f, 1.6f, 1.6f};
  white.startColor = {1, 1, 1, 0.9f};
  white.endColor = {1, 0.95f, 0.8f, 0};
  AddSound(white.gameObject(), "success", AudioSource::Mode::Once);  // the fired pot comes out
  white.gameObject().SetActive(false);
  return white.gameObject();
}

Camera& CaptureCamera(World& world) {
  GameObject& o = world.CreateGameObject("Picture Camera");
  o.transform().SetPosition({0, 1.6f, -4.6f});
  o.transform().LookAt({0, 0.9f, 0});
  Camera& camera = o.AddComponent<Camera>();
  camera.fieldOfView = 40;
  camera.backgroundColor = {0.93f, 0.86f, 0.76f, 1};
  camera.SetEnabled(false);  // draws only for a picture
  return camera;
}

PotSpecs FiredClayRecord() {
  PotSpecs record;
  record.potTexture = Assets::Texture("fired_clay");
  record.potXTiles = record.potYTiles = 5;
  record.isNormalActive = true;
  record.potNomalTexture = Assets::Texture("fired_clay_normal");
  return record;
}

// ---- the decoration panel ----------------------------------------------------------------------

struct Panel {
  GameObject* root;
  Text* coins;
  Button* color;
  Button* save;
};

RectTransform& Row(GameObject& parent, const char* name, float top, float height) {
  RectTransform& rt = CreateElement(parent, name);
  rt.anchorMin = {0, 1};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 1};
  rt.anchoredPosition = {0, -top};
  rt.sizeDelta = {-60, height};
  return rt;
}

Button& RowButton(GameObject& row, const std::string& name, const std::string& label, int index, int count) {
  const float gap = 16, width = (960 - gap * float(count - 1)) / float(count);
  Button& b = CreateButton(row, name, label);
  RectTransform& rt = *b.GetComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0.5f};
  rt.anchoredPosition = {float(index) * (width + gap), 0};
  rt.sizeDelta = {width, 120};
  b.gameObject().GetComponentInChildren<Text>()->fontSize = 36;
  return b;
}

// One design button: a swatch of the design, its lock badge and price.
TextureSpecs& DesignButton(GameObject& panel, const PotSpecs& design, const DesignEntry& entry, int family, int index,
                           MeshRenderer& pot) {
  const float side = 220, gap = 26;
  Button& b = CreateButton(panel, std::string(kFamilyLabels[family]) + " Design " + std::to_string(index + 1), "");
  RectTransform& rt = *b.GetComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0.5f};
  rt.anchoredPosition = {float(index) * (side + gap), 0};
  rt.sizeDelta = {side, side};
  Image& swatch = CreateImage(b.gameObject(), "Swatch", {0.8f, 0.8f, 0.8f, 1}, Sprite{design.potTexture, {}, {0.5f, 0.5f}, Vector4{0}});
  swatch.raycastTarget = false;
  swatch.GetComponent<RectTransform>()->Fill(12);
  Image& lock = CreateImage(b.gameObject(), "Lock", {0.1f, 0.07f, 0.05f, 0.55f}, RoundedSprite());
  lock.raycastTarget = false;
  lock.GetComponent<RectTransform>()->Fill();
  if (auto badge = Assets::Texture("lock_badge")) {
    Image& icon = CreateImage(lock.gameObject(), "Badge", Color::White(), Sprite{badge, {}, {0.5f, 0.5f}, Vector4{0}});
    icon.raycastTarget = false;
    icon.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 22}, {100, 100});
  }
  Text& price = CreateText(lock.gameObject(), "Price", std::to_string(entry.price), 40);
  price.fontStyle = Font::Style::Bold;
  price.color = kGold;
  price.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 14}, {side, 50});
  lock.gameObject().SetActive(false);
  return b.gameObject().AddComponent<TextureSpecs>([&](TextureSpecs& t) {
    t.TextureId = index;
    t.meshRenderer = &pot;
    t.category = TextureCategory(family);
    t.price = entry.price;
    t.lockedImg = &lock.gameObject();
  });
}

Panel DecorationPanel(World& world, GameObject& canvas, MeshRenderer& pot) {
  Image& panel = CreatePanel(canvas, "Decoration Panel");
  RectTransform& rt = *panel.GetComponent<RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 0};
  rt.pivot = {0.5f, 0};
  rt.anchoredPosition = {0, 24};
  rt.sizeDelta = {-48, 800};
  GameObject& root = panel.gameObject();

  PotteryTextureController& textures = world.CreateGameObject("Texture Controller").AddComponent<PotteryTextureController>(
      [&](PotteryTextureController& c) { c.potteryData = Designs().ToContainers(); });

  // The finish.
  GameObject& finish = Row(root, "Finish", 30, 120).gameObject();
  Button& polished = RowButton(finish, "Polished Button", "Polished", 0, 2);
  Button& plain = RowButton(finish, "Plain Button", "Plain clay", 1, 2);
  for (Button* b : {&polished, &plain}) b->GetComponent<Image>()->color = Color::White(), b->gameObject().GetComponentInChildren<Text>()->color = {0.3f, 0.2f, 0.12f, 1};
  polished.onClick.Add(&textures, &PotteryTextureController::PolishedTextureClick);
  plain.onClick.Add(&textures, &PotteryTextureController::SimpleClayTextureClicked);
  textures.polishedButton = polished.GetComponent<Image>();
  textures.simpleClayButton = plain.GetComponent<Image>();

  // The families, then one family's designs.
  GameObject& families = Row(root, "Families", 190, 120).gameObject();
  for (int f = 0; f < 5; ++f) {
    RowButton(families, std::string(kFamilyLabels[f]) + " Family", kFamilyLabels[f], f, 5).onClick.Add([&textures, f] {
      textures.ClickOnTexturesType(f);
    });
  }
  GameObject& designs = Row(root, "Designs", 170, 300).gameObject();
  Button& back = CreateButton(designs, "Families Button", "< Families");
  back.GetComponent<RectTransform>()->Place({0, 1}, {0, 0}, {300, 70});
  back.gameObject().GetComponentInChildren<Text>()->fontSize = 34;
  back.onClick.Add(&textures, &PotteryTextureController::GoToTextureTypeSelection);
  const std::vector<PotteryDataContainer> catalogue = Designs().ToContainers();
  Ref<GameObject>* panels[] = {&textures.TexturesPanelMarbel, &textures.TexturesPanelMarbelBlue, &textures.TexturesPanelPaint,
                               &textures.TexturesPanelAncient, &textures.TexturesPanelVintage};
  for (int f = 0; f < 5 && size_t(f) < catalogue.size(); ++f) {
    RectTransform& familyPanel = CreateElement(designs, std::string(kFamilyLabels[f]) + " Designs");
    familyPanel.Fill(0, 0, 0, 80);
    for (size_t d = 0; d < catalogue[size_t(f)].PotsTexture.size(); ++d) {
      TextureSpecs& specs = DesignButton(familyPanel.gameObject(), catalogue[size_t(f)].PotsTexture[d], Designs().families[size_t(f)].designs[d],
                                         f, int(d), pot);
      if (d == 0) textures.textureSpecs.push_back(&specs);
    }
    familyPanel.gameObject().SetActive(false);
    *panels[f] = &familyPanel.gameObject();
  }
  designs.SetActive(false);
  textures.TextureTypeSelection = &families;
  textures.TextureSelectionPanel = &designs;

  // Colour, balance and save.
  GameObject& actions = Row(root, "Actions", 560, 170).gameObject();
  Button& color = IconButton(actions, "Colour Button", "Colour", "icon_palette", {0, 0.5f}, {0, 0}, {440, 160});
  Button& save = IconButton(actions, "Save Button", "Save", "icon_save", {1, 0.5f}, {0, 0}, {440, 160});
  Text& coins = CoinBadge(root, "Panel Coins", {-30, -478}, {280, 76});  // under the designs, by their prices
  root.SetActive(false);
  return {&root, &coins, &color, &save};
}

}  // namespace

namespace {
// The scene's large pictures, decoded side by side on other threads while it is built.
void PreloadMakingPictures() {
  for (const char* name : {"workshop_backdrop", "firing_backdrop", "showing_backdrop", "clay", "clay_normal", "wheel_top",
                           "wood", "fired_clay", "fired_clay_normal"}) {
    Assets::Preload(name);
  }
  PreloadDesigns();  // the decoration panel's swatches
}
}  // namespace

void BuildMaking(World& world) {
  PreloadMakingPictures();
  AddAdvertising(world);
  const Wheel wheel = BuildWheel(world);
  GameObject& potObject = wheel.pot->gameObject();
  MeshRenderer& potRenderer = *wheel.renderer;
  Demo::RotateAround* spin = potObject.GetComponent<Demo::RotateAround>();
  GameObject& cameraObject = wheel.camera->gameObject();
  cameraObject.AddComponent<WobbleEffect>().SetEnabled(false);
  cameraObject.AddComponent<BlurEffect>().SetEnabled(false);

  GameObject& firing = Backdrop(world, "Firing Backdrop", "firing_backdrop");
  firing.SetActive(false);
  GameObject& showing = Backdrop(world, "Showing Backdrop", "showing_backdrop");
  showing.SetActive(false);

  world.CreateGameObject("Static Script").AddComponent<StaticScript>();
  world.CreateGameObject("Saves Manager").AddComponent<Demo::SavesManager>([&](Demo::SavesManager& s) { s._generator = wheel.pot; });
  world.CreateGameObject("Screen Capture").AddComponent<ScreenCaptureAndLoad>().cameraForScreenshot = &CaptureCamera(world);
  RTColorPicker& picker = AddColorPicker(world);
  picker.gameObject().AddComponent<PickerPlacement>([&](PickerPlacement& p) {
    p.picker = &picker;
    p.pot = potObject.GetComponent<MeshFilter>();
    p.camera = wheel.camera;
  });

  GameObject& canvas = CreateCanvas(world, "Making Canvas");
  // The round buttons, the balance and the promotion hang from the top; the shaping controls
  // and the decoration panel stand on the bottom; both keep clear of the banner.
  GameObject& upper = SafeArea(canvas, "Making Top", BannerSafeArea::Part::Upper, 440);
  GameObject& lower = SafeArea(canvas, "Making Bottom", BannerSafeArea::Part::Lower, 840);
  Text& coins = CoinBadge(upper, "Coins");
  // Shaping controls.
  RectTransform& shapingUi = CreateElement(lower, "Making UI");
  shapingUi.Fill();
  Text& hint = CreateText(shapingUi.gameObject(), "Hint", "Drag on the clay to shape it", 48);
  hint.color = kCream;
  hint.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 330}, {1000, 70});
  Button& fireButton = IconButton(shapingUi.gameObject(), "Fire Button", "Fire it!", "icon_fire", {0.5f, 0}, {0, 110}, {640, 180});
  AddCrossPromotion(world, upper, CrossPromoPlace::Making);
  const Panel panel = DecorationPanel(world, lower, potRenderer);

  // Dialogues over everything.
  GameObject& dialogues = CreateCanvas(world, "Dialogue Canvas", 5);
  const Dialogue price = MakeDialogue(dialogues, "Price Dialogue", "", "Buy", "Cancel");
  const Dialogue broke = MakeDialogue(dialogues, "Coins Dialogue", "Not enough coins.\nWatch a video for 100 coins?", "Watch video", "OK");
  RewardVideoAdCaller_Qel& videoOffer = broke.root->AddComponent<RewardVideoAdCaller_Qel>([&](RewardVideoAdCaller_Qel& r) {
    r.PopUp = broke.root;
  });
  broke.confirm->onClick.Add(&videoOffer, &RewardVideoAdCaller_Qel::CallRewardedVideo);

  GameController& controller = world.CreateGameObject("Game Controller").AddComponent<GameController>([&](GameController& c) {
    c.isLoadingPots = false;
    c.pottery = &potObject;
    c.textTotalCoins = &coins;
    c.textTotalCoinsTextures = panel.coins;
    c.priceDialogue = price.root;
    c.priceText = price.message;
    c.coinsInsuficientDialogue = broke.root;
    c.defaultPot = FiredClayRecord();
  });
  price.confirm->onClick.Add(&controller, &GameController::buyDesign);
  RoundButton(upper, "Home Button", "icon_home", {0, 1}, {30, -30}, 120).onClick.Add(&controller, &GameController::btnHome);
  Button& shareButton = RoundButton(upper, "Share Button", "icon_share", {0, 1}, {170, -30}, 120);
  ShareScreenScript_Qel& sharing = shareButton.gameObject().AddComponent<ShareScreenScript_Qel>();
  shareButton.onClick.Add(&sharing, &ShareScreenScript_Qel::ShareScreenShot);

  PotColorController& colors = world.CreateGameObject("Pot Colour").AddComponent<PotColorController>([&](PotColorController& c) {
    c.rTColorPicker = &picker;
    c.potObject = &potObject;
  });
  panel.color->onClick.Add(&colors, &PotColorController::ColorPickerShowDialogue);

  GameStepsController& steps = world.CreateGameObject("Game Steps").AddComponent<GameStepsController>([&](GameStepsController& g) {
    g.potteryObject = &potObject;
    g.defaultText = Assets::Texture("clay");
    g.AfterBakeTexture = Assets::Texture("fired_clay");
    g.AfterBakeNormalText = Assets::Texture("fired_clay_normal");
    g.potteryBase1 = wheel.head;
    g.potteryBase2 = wheel.body;
    g.rotateAroundPottery = spin;
    g.potteryCollider = potObject.GetComponent<CapsuleCollider>();
    g.FiringObj = &Fire(world);
    g.makingPotteryLight = wheel.keyLight;
    g.FiringSprite = &firing;
    g.makingSceneSprite = wheel.backdrop;
    g.ShowingSceneSprite = &showing;
    g.cameraObj = &cameraObject;
    g.makingSceneUI = &shapingUi.gameObject();
    g.ColoringScenePanel = panel.root;
    g.particleDust = &Dust(world);
    g.particleWhite = &Sparkles(world);
    g.btnSave = &panel.save->gameObject();
  });
  fireButton.onClick.Add(&steps, &GameStepsController::BakePotteryObject);
  panel.save->onClick.Add(&steps, &GameStepsController::SavePots);

  // The direct placement when decoration opens is a game's end.
  GameObject& placement = world.CreateGameObject("Game End Placement");
  placement.SetActive(false);  // fired through the configuration, not by showing it
  AdsCaller_Qel& caller = placement.AddComponent<AdsCaller_Qel>();
  caller.AdsType = Adspref::GameEnd;
  if (AssignAdIds_Qel::instance) AssignAdIds_Qel::instance->adCaller = &caller;
}

}  // namespace Cobalune::Pottery::Scenes

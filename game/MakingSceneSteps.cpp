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
#include "game/PotFraming.h"
#include "game/SceneKit.h"
#include "game/Scenes.h"
#include "platform/physics/Physics.h"
#include "platform/render/Assets.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/AudioSource.h"
#include "pottery/SavesManager.h"
#include "workshop/GameStepsController.h"
#include "workshop/LeaveGuard.h"
#include "workshop/PotColorController.h"
#include "workshop/PotteryTextureController.h"
#include "workshop/ShapingTools.h"
#include "workshop/TextureSpecs.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;
using namespace plat::ui;

namespace {

constexpr const char* kFamilyLabels[] = {"Marble", "Blue marble", "Painted", "Ancient", "Vintage"};
constexpr float kTopBar = 170;            // how far the round buttons and the balance reach down
constexpr Vector2 kPickerRoom{600, 820};  // canvas units kept beside the pot for the colour picker

ParticleSystem& Particles(World& world, const char* name, const char* sprite, BlendMode blend, const Vector3& at) {
  GameObject& o = world.CreateGameObject(name);
  o.transform().SetPosition(at);
  return o.AddComponent<ParticleSystem>(
      [&](ParticleSystem& p) { p.material = ParticleSystem::MakeMaterial(Assets::Texture(sprite), blend); });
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
//
// Compact and docked out of the pot's way: a strip along the bottom of a portrait screen, a
// column beside the pot on a landscape one. Its rows (the finish, the families or one family's
// designs, then colour, balance and save) are arranged again whenever the window changes.

struct Panel {
  GameObject* root;
  Text* coins;
  Button* color;
  Button* save;
};

// What the arrangement moves.
struct PanelParts {
  RectTransform* panel = nullptr;
  RectTransform *finish = nullptr, *choice = nullptr;  // the finish row; the families or designs
  std::vector<RectTransform*> finishButtons, familyButtons;
  RectTransform* back = nullptr;
  std::vector<std::vector<RectTransform*>> designButtons;  // per family
  RectTransform *colour = nullptr, *save = nullptr, *coins = nullptr;
};

constexpr float kPad = 24, kGap = 16, kRowHeight = 96, kActionHeight = 120, kBadgeHeight = 76;

// Places an element by its top-left corner, measured from the parent's top left.
void AtTopLeft(RectTransform& rt, float x, float y, float width, float height) {
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
  rt.anchoredPosition = {x, -y};
  rt.sizeDelta = {width, height};
}

// `cells` in rows of `columns`, each `width` x `height`, from (x, y) of the parent's top left.
void Grid(const std::vector<RectTransform*>& cells, int columns, float x, float y, float width, float height) {
  for (size_t i = 0; i < cells.size(); ++i) {
    const int column = int(i) % columns, row = int(i) / columns;
    AtTopLeft(*cells[i], x + float(column) * (width + kGap), y + float(row) * (height + kGap), width, height);
  }
}

// The strip: the finish row, the choice row (swatches in one line), the actions row.
Vector2 ArrangeStrip(const PanelParts& p, float width) {
  const float inner = width - 2 * kPad, choiceHeight = 190;
  AtTopLeft(*p.finish, kPad, kPad, inner, kRowHeight);
  Grid(p.finishButtons, 2, 0, 0, (inner - kGap) / 2, kRowHeight);
  AtTopLeft(*p.choice, kPad, kPad + kRowHeight + kGap, inner, choiceHeight);
  Grid(p.familyButtons, 5, 0, (choiceHeight - 120) / 2, (inner - 4 * kGap) / 5, 120);
  const float back = 180, side = std::min(choiceHeight, (inner - back - 4 * kGap) / 4);
  AtTopLeft(*p.back, 0, 0, back, choiceHeight);
  for (const auto& designs : p.designButtons) Grid(designs, 4, back + kGap, (choiceHeight - side) / 2, side, side);
  const float actions = kPad + kRowHeight + kGap + choiceHeight + kGap, buttonWidth = std::min(360.0f, inner * 0.36f);
  AtTopLeft(*p.colour, kPad, actions, buttonWidth, kActionHeight);
  AtTopLeft(*p.save, width - kPad - buttonWidth, actions, buttonWidth, kActionHeight);
  const float badge = std::min(260.0f, inner - 2 * buttonWidth - 2 * kGap);
  AtTopLeft(*p.coins, (width - badge) / 2, actions + (kActionHeight - kBadgeHeight) / 2, badge, kBadgeHeight);
  return {width, actions + kActionHeight + kPad};
}

// The column: the same rows stacked, the choice a grid, the balance over colour and save.
Vector2 ArrangeColumn(const PanelParts& p) {
  const float width = 640, inner = width - 2 * kPad, side = 200, backHeight = 80;
  const float choiceHeight = backHeight + kGap + 2 * side + kGap;
  AtTopLeft(*p.finish, kPad, kPad, inner, kRowHeight);
  Grid(p.finishButtons, 2, 0, 0, (inner - kGap) / 2, kRowHeight);
  AtTopLeft(*p.choice, kPad, kPad + kRowHeight + kGap, inner, choiceHeight);
  Grid(p.familyButtons, 2, 0, 0, (inner - kGap) / 2, 110);
  AtTopLeft(*p.back, 0, 0, 300, backHeight);
  for (const auto& designs : p.designButtons) Grid(designs, 2, (inner - 2 * side - kGap) / 2, backHeight + kGap, side, side);
  const float badgeTop = kPad + kRowHeight + kGap + choiceHeight + kGap, actions = badgeTop + kBadgeHeight + kGap;
  AtTopLeft(*p.coins, width - kPad - 280, badgeTop, 280, kBadgeHeight);
  AtTopLeft(*p.colour, kPad, actions, (inner - kGap) / 2, kActionHeight);
  AtTopLeft(*p.save, kPad + (inner + kGap) / 2, actions, (inner - kGap) / 2, kActionHeight);
  return {width, actions + kActionHeight + kPad};
}

// The panel in `size` units of its parent, kept under the top bar of `topBar` units.
void ArrangePanel(const PanelParts& p, const Vector2& size, float topBar) {
  if (IsLandscape()) {
    const Vector2 column = ArrangeColumn(p);
    FitBox(*p.panel, column, {size.x - column.x - kPad, kPad, column.x, size.y - kPad - topBar}, {1, 0});
  } else {
    const Vector2 strip = ArrangeStrip(p, std::min(size.x - 2 * kPad, 1200.0f));
    FitBox(*p.panel, strip, {kPad, kPad, size.x - 2 * kPad, size.y * 0.4f}, {0.5f, 0});
  }
}

Button& RowButton(GameObject& row, const std::string& name, const std::string& label, std::vector<RectTransform*>& cells) {
  Button& b = CreateButton(row, name, label);
  b.gameObject().GetComponentInChildren<Text>()->fontSize = 36;
  cells.push_back(b.GetComponent<RectTransform>());
  return b;
}

// One design button: a swatch of the design, its lock badge and price.
TextureSpecs& DesignButton(GameObject& panel, const PotSpecs& design, const DesignEntry& entry, int family, int index,
                           MeshRenderer& pot) {
  Button& b = CreateButton(panel, std::string(kFamilyLabels[family]) + " Design " + std::to_string(index + 1), "");
  Image& swatch = CreateImage(b.gameObject(), "Swatch", {0.8f, 0.8f, 0.8f, 1},
                              Sprite{design.potTexture, {}, {0.5f, 0.5f}, Vector4{0}});
  swatch.raycastTarget = false;
  swatch.GetComponent<RectTransform>()->Fill(12);
  Image& lock = CreateImage(b.gameObject(), "Lock", {0.1f, 0.07f, 0.05f, 0.55f}, RoundedSprite());
  lock.raycastTarget = false;
  lock.GetComponent<RectTransform>()->Fill();
  if (auto badge = Assets::Texture("lock_badge")) {
    Image& icon = CreateImage(lock.gameObject(), "Badge", Color::White(), Sprite{badge, {}, {0.5f, 0.5f}, Vector4{0}});
    icon.raycastTarget = false;
    icon.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 20}, {90, 90});
  }
  Text& price = CreateText(lock.gameObject(), "Price", std::to_string(entry.price), 38);
  price.fontStyle = Font::Style::Bold;
  price.color = kGold;
  RectTransform& priceRt = *price.GetComponent<RectTransform>();
  priceRt.anchorMin = {0, 0}, priceRt.anchorMax = {1, 0}, priceRt.pivot = {0.5f, 0};
  priceRt.anchoredPosition = {0, 10}, priceRt.sizeDelta = {0, 48};
  lock.gameObject().SetActive(false);
  return b.gameObject().AddComponent<TextureSpecs>([&](TextureSpecs& t) {
    t.TextureId = index;
    t.meshRenderer = &pot;
    t.category = TextureCategory(family);
    t.price = entry.price;
    t.lockedImg = &lock.gameObject();
  });
}

// `area` holds the panel; `topBar` is how far the scene's own top controls reach down.
Panel DecorationPanel(World& world, GameObject& area, MeshRenderer& pot, float topBar) {
  Image& panel = CreatePanel(area, "Decoration Panel");
  GameObject& root = panel.gameObject();
  PanelParts parts;
  parts.panel = panel.GetComponent<RectTransform>();

  PotteryTextureController& textures =
      world.CreateGameObject("Texture Controller").AddComponent<PotteryTextureController>([&](PotteryTextureController& c) {
        c.SetPotteryData(Designs().ToContainers());
      });

  // The finish.
  parts.finish = &CreateElement(root, "Finish");
  Button& polished = RowButton(parts.finish->gameObject(), "Polished Button", "Polished", parts.finishButtons);
  Button& plain = RowButton(parts.finish->gameObject(), "Plain Button", "Plain clay", parts.finishButtons);
  for (Button* b : {&polished, &plain})
    b->GetComponent<Image>()->color = Color::White(), b->gameObject().GetComponentInChildren<Text>()->color = {0.3f, 0.2f, 0.12f, 1};
  polished.onClick.Add(&textures, &PotteryTextureController::PolishedTextureClick);
  plain.onClick.Add(&textures, &PotteryTextureController::SimpleClayTextureClicked);
  textures.polishedButton = polished.GetComponent<Image>();
  textures.simpleClayButton = plain.GetComponent<Image>();

  // The families, or one family's designs, in the same place.
  parts.choice = &CreateElement(root, "Choice");
  GameObject& families = CreateElement(parts.choice->gameObject(), "Families").gameObject();
  families.GetComponent<RectTransform>()->Fill();
  for (int f = 0; f < 5; ++f) {
    RowButton(families, std::string(kFamilyLabels[f]) + " Family", kFamilyLabels[f], parts.familyButtons).onClick.Add([&textures, f] {
      textures.ClickOnTexturesType(f);
    });
  }
  GameObject& designs = CreateElement(parts.choice->gameObject(), "Designs").gameObject();
  designs.GetComponent<RectTransform>()->Fill();
  Button& back = CreateButton(designs, "Families Button", "< Families");
  parts.back = back.GetComponent<RectTransform>();
  back.gameObject().GetComponentInChildren<Text>()->fontSize = 34;
  back.onClick.Add(&textures, &PotteryTextureController::GoToTextureTypeSelection);
  const std::vector<PotteryDataContainer> catalogue = Designs().ToContainers();
  Ref<GameObject>* panels[] = {&textures.TexturesPanelMarbel, &textures.TexturesPanelMarbelBlue, &textures.TexturesPanelPaint,
                               &textures.TexturesPanelAncient, &textures.TexturesPanelVintage};
  for (int f = 0; f < 5 && size_t(f) < catalogue.size(); ++f) {
    RectTransform& familyPanel = CreateElement(designs, std::string(kFamilyLabels[f]) + " Designs");
    familyPanel.Fill();
    std::vector<RectTransform*>& cells = parts.designButtons.emplace_back();
    for (size_t d = 0; d < catalogue[size_t(f)].PotsTexture.size(); ++d) {
      TextureSpecs& specs = DesignButton(familyPanel.gameObject(), catalogue[size_t(f)].PotsTexture[d],
                                         Designs().families[size_t(f)].designs[d], f, int(d), pot);
      cells.push_back(specs.GetComponent<RectTransform>());
      if (d == 0) textures.textureSpecs.push_back(&specs);
    }
    familyPanel.gameObject().SetActive(false);
    *panels[f] = &familyPanel.gameObject();
  }
  designs.SetActive(false);
  textures.TextureTypeSelection = &families;
  textures.TextureSelectionPanel = &designs;

  // Colour, balance and save.
  Button& color = IconButton(root, "Colour Button", "Colour", "icon_palette", {0, 1}, {0, 0}, {360, kActionHeight});
  Button& save = IconButton(root, "Save Button", "Save", "icon_save", {0, 1}, {0, 0}, {360, kActionHeight});
  Text& coins = CoinBadge(root, "Panel Coins", {0, 0}, {260, kBadgeHeight});
  parts.colour = color.GetComponent<RectTransform>();
  parts.save = save.GetComponent<RectTransform>();
  parts.coins = coins.transform().parent()->gameObject().GetComponent<RectTransform>();
  Arrange(area, [parts, topBar](const Vector2& size) { ArrangePanel(parts, size, topBar); });
  root.SetActive(false);
  return {&root, &coins, &color, &save};
}

}  // namespace

namespace {

// ---- the shaping stage ---------------------------------------------------------------------------

// Where the camera stands and what it looks at.
struct CameraPose {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView;

  static CameraPose Of(const Camera& camera) {
    return {camera.transform().position(), camera.transform().rotation(), camera.fieldOfView};
  }
  void ApplyTo(Camera& camera) const {
    camera.transform().SetPosition(position);
    camera.transform().SetRotation(rotation);
    camera.fieldOfView = fieldOfView;
  }
};

// While the clay is shaped the camera stands far off, about level with the middle of the pot,
// with a narrow view that frames the wheel as the workshop view does. The shaping ray meets the
// collider in front of the clay; from a camera above or below, the ray climbs or falls on its
// way from there to the clay it shows, and the shaped ring drifts from the one under the
// pointer. From far and level it stays within one ring over the whole pot.
constexpr Vector3 kShapingEye{0, 1.25f, -24}, kShapingTarget{0, 1.45f, 0};
constexpr float kShapingFieldOfView = 15.6f;

// Places the camera for shaping; the fire button puts back the workshop view for the kiln and
// everything after it.
void FrameTheShaping(Camera& camera, Button& fireButton) {
  const CameraPose workshop = CameraPose::Of(camera);
  camera.transform().SetPosition(kShapingEye);
  camera.transform().LookAt(kShapingTarget);
  camera.fieldOfView = kShapingFieldOfView;
  const Ref<Camera> target(&camera);
  fireButton.onClick.Add([target, workshop] {
    if (target) workshop.ApplyTo(*target);
  });
}

constexpr float kToolSide = 112;
constexpr float kToolColumn[] = {220, 90, -60, -190};  // heights about the middle, portrait

// Portrait: a column at the right edge of the shaping controls; landscape: a row along their
// top, over the hint. Either way away from the pot, so a drag near the clay never starts on them.
void PlaceShapingTools(const ShapingTools& tools, bool landscape) {
  const Ref<Button> buttons[] = {tools.undoButton, tools.redoButton, tools.smoothButton, tools.resetButton};
  for (size_t i = 0; i < 4; ++i) {
    if (!buttons[i]) continue;
    RectTransform& rt = *buttons[i]->GetComponent<RectTransform>();
    if (landscape) rt.Place({0.5f, 1}, {(float(i) - 1.5f) * 140, -10}, {kToolSide, kToolSide});
    else rt.Place({1, 0.5f}, {-30, kToolColumn[i]}, {kToolSide, kToolSide});
  }
}

// The small round buttons of the shaping tools.
ShapingTools& AddShapingTools(GameObject& shapingUi, const Wheel& wheel) {
  struct Tool {
    const char* name;
    const char* icon;
    float y;
  };
  constexpr Tool kTools[] = {{"Undo Button", "icon_undo", kToolColumn[0]},
                             {"Redo Button", "icon_redo", kToolColumn[1]},
                             {"Smooth Button", "icon_smooth", kToolColumn[2]},
                             {"Reset Button", "icon_reset", kToolColumn[3]}};
  Button* buttons[4] = {};
  for (size_t i = 0; i < 4; ++i)
    buttons[i] = &RoundButton(shapingUi, kTools[i].name, kTools[i].icon, {1, 0.5f}, {-30, kTools[i].y}, kToolSide);
  ShapingTools& tools = shapingUi.AddComponent<ShapingTools>([&](ShapingTools& t) {
    t.shaping = wheel.shaping;
    t.pottery = wheel.pot;
    t.undoButton = buttons[0];
    t.redoButton = buttons[1];
    t.smoothButton = buttons[2];
    t.resetButton = buttons[3];
  });
  buttons[0]->onClick.Add(&tools, &ShapingTools::Undo);
  buttons[1]->onClick.Add(&tools, &ShapingTools::Redo);
  buttons[2]->onClick.Add(&tools, &ShapingTools::ToggleSmoothing);
  buttons[3]->onClick.Add(&tools, &ShapingTools::ResetClay);
  return tools;
}

}  // namespace

namespace {
// The scene's large pictures, decoded side by side on other threads while it is built.
void PreloadMakingPictures() {
  for (const char* name : {"workshop_backdrop", "firing_backdrop", "showing_backdrop", "clay", "clay_normal", "wheel_top", "wood",
                           "fired_clay", "fired_clay_normal"}) {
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
  GameObject& upper = SafeArea(canvas, "Making Top", BannerSafeArea::Part::Upper, kTopBar + 270);
  GameObject& lower = SafeArea(canvas, "Making Bottom", BannerSafeArea::Part::Lower, 540, 0);
  Text& coins = CoinBadge(upper, "Coins");
  // Shaping controls.
  RectTransform& shapingUi = CreateElement(lower, "Making UI");
  shapingUi.Fill();
  Text& hint = CreateText(shapingUi.gameObject(), "Hint", "Drag on the clay to shape it", 48);
  hint.color = kCream;
  hint.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 330}, {1000, 70});
  Button& fireButton = IconButton(shapingUi.gameObject(), "Fire Button", "Fire it!", "icon_fire", {0.5f, 0}, {0, 110}, {640, 180});
  ShapingTools& tools = AddShapingTools(shapingUi.gameObject(), wheel);
  // In landscape they stand beside the pot, in the bottom right corner, the tools in a row over
  // the hint; in portrait the tools are a column at the right edge.
  Arrange(lower, [&shapingUi, &tools](const Vector2&) {
    const bool landscape = IsLandscape();
    if (landscape) shapingUi.Place({1, 0}, {-40, 40}, {680, 640});
    else shapingUi.Fill();
    PlaceShapingTools(tools, landscape);
  });
  AddCrossPromotion(world, upper, CrossPromoPlace::Making);
  const Panel panel = DecorationPanel(world, lower, potRenderer, kTopBar);

  // Dialogues over everything.
  GameObject& dialogues = CreateCanvas(world, "Dialogue Canvas", 5);
  const Dialogue price = MakeDialogue(dialogues, "Price Dialogue", "", "Buy", "Cancel");
  const Dialogue broke = MakeDialogue(dialogues, "Coins Dialogue", "Not enough coins.\nWatch a video for 100 coins?", "Watch video",
                                      "OK");
  RewardVideoAdCaller_Qel& videoOffer = broke.root->AddComponent<RewardVideoAdCaller_Qel>(
      [&](RewardVideoAdCaller_Qel& r) { r.PopUp = broke.root; });
  broke.confirm->onClick.Add(&videoOffer, &RewardVideoAdCaller_Qel::CallRewardedVideo);

  GameController& controller = world.CreateGameObject("Game Controller").AddComponent<GameController>([&](GameController& c) {
    c.isLoadingPots = false;
    c.pottery = &potObject;
    c.textTotalCoins = &coins;
    c.textTotalCoinsTextures = panel.coins;
    c.priceDialogue = price.root;
    c.priceText = price.message;
    c.coinsInsuficientDialogue = broke.root;
    c.pot = FiredClayRecord();
  });
  price.confirm->onClick.Add(&controller, &GameController::buyDesign);
  // Home, and Escape, ask before a shaped pot is thrown away.
  const Dialogue leave = MakeDialogue(dialogues, "Leave Dialogue", "Leave this pot?", "Leave", "Stay");
  LeaveGuard& guard = world.CreateGameObject("Leave Guard").AddComponent<LeaveGuard>([&](LeaveGuard& g) {
    g.tools = &tools;
    g.controller = &controller;
    g.leavePanel = leave.root;
  });
  leave.confirm->onClick.Add(&guard, &LeaveGuard::Leave);
  Button& homeButton = RoundButton(upper, "Home Button", "icon_home", {0, 1}, {30, -30}, 120);
  homeButton.onClick.Add(&guard, &LeaveGuard::btnHome);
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
  FrameTheShaping(*wheel.camera, fireButton);
  panel.save->onClick.Add(&steps, &GameStepsController::SavePots);

  // While decorating, the camera shows the whole pot in the room the panel and the top bar
  // leave, with room on its left where the colour picker opens.
  cameraObject.AddComponent<PotFraming>([&](PotFraming& f) {
    f.pot = potObject.GetComponent<MeshFilter>();
    f.canvas = canvas.GetComponent<Canvas>();
    f.around = {panel.root, &homeButton.gameObject(), &shareButton.gameObject(), coins.transform().parent()->gameObject()};
    f.aside = kPickerRoom;
    f.whileShown = panel.root;
    f.closest = 0.7f;  // nearer than while shaping: the design shows
  });

  AddOrderMode(world, {wheel, &upper, &shapingUi.gameObject(), panel.root, &dialogues,
                       [s = Ref<GameStepsController>(&steps)] {
                         if (s) s->SavePots();
                       },
                       [framing = Ref<PotFraming>(cameraObject.GetComponent<PotFraming>())](GameObject& o) {
                         if (framing) framing->around.push_back(&o);
                       }});

  // The direct placement when decoration opens is a game's end.
  GameObject& placement = world.CreateGameObject("Game End Placement");
  placement.SetActive(false);  // fired through the configuration, not by showing it
  AdsCaller_Qel& caller = placement.AddComponent<AdsCaller_Qel>();
  caller.AdsType = Adspref::GameEnd;
  if (AssignAdIds_Qel::instance) AssignAdIds_Qel::instance->adCaller = &caller;
}

}  // namespace Cobalune::Pottery::Scenes

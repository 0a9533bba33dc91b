#include "game/SceneKit.h"
#include "game/Scenes.h"
#include "platform/engine/Wiring.h"
#include "platform/physics/Physics.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Builders.h"
#include "pottery/InnerWall.h"
#include "pottery/InputController.h"
#include "pottery/PotteryGenerator.h"
#include "pottery/RingMarker.h"
#include "pottery/ShapingSound.h"
#include "workshop/RotateAround.h"
#include "workshop/WheelHum.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;

namespace {

constexpr float kShapingSpin = 90;  // degrees per second while the clay is worked

std::shared_ptr<Material> Lit(std::string_view texture, const Color& tint, float glossiness, const char* shader = "Standard") {
  auto m = std::make_shared<Material>(shader);
  m->SetTexture("_MainTex", Assets::Texture(texture));
  m->SetColor("_Color", tint);
  m->SetFloat("_Glossiness", glossiness);
  return m;
}

GameObject& Shape(World& world, std::string name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  Transform* parent = nullptr) {
  GameObject& o = world.CreateGameObject(std::move(name), parent);
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  o.AddComponent<MeshRenderer>().sharedMaterial = std::move(material);
  return o;
}

Camera& AddCamera(World& world) {
  GameObject& o = world.CreateGameObject("Main Camera");
  o.SetTag("MainCamera");
  o.transform().SetPosition({0, 2.3f, -5.4f});
  o.transform().LookAt({0, 1.45f, 0});
  Camera& camera = o.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.backgroundColor = {0.16f, 0.11f, 0.08f, 1};
  return camera;
}

GameObject& AddLights(World& world) {
  GameObject& key = world.CreateGameObject("Key Light");
  key.transform().SetRotation(Euler({38, 28, 0}));
  Light& keyLight = key.AddComponent<Light>();
  keyLight.color = {1.0f, 0.95f, 0.86f, 1};
  keyLight.intensity = 1.05f;

  GameObject& fill = world.CreateGameObject("Fill Light");
  fill.transform().SetPosition({-3.5f, 2.5f, -2.5f});
  Light& fillLight = fill.AddComponent<Light>();
  fillLight.type = LightType::Point;
  fillLight.color = {0.75f, 0.82f, 1.0f, 1};
  fillLight.intensity = 0.45f;
  fillLight.range = 12;

  RenderSettings::ambientLight() = {0.34f, 0.30f, 0.27f, 1};
  return key;
}

GameObject& AddPot(World& world, Camera& camera) {
  auto clay = std::make_shared<Material>("Pottery");
  clay->SetTexture("_MainTex", Assets::Texture("clay"));
  clay->SetTextureScale("_MainTex", {1, 1});
  clay->SetColor("_Diffusecolor", *ParseHtmlColor("#FFDA9B"));
  clay->SetTexture("_BumpMap", Assets::Texture("clay_normal"));
  clay->SetFloat("_NormalIntensity", 0.35f);
  clay->SetFloat("_SpecIntensity", 0.35f);
  clay->SetFloat("_Glossiness", 0.45f);

  GameObject& pot = world.CreateGameObject("Pottery");
  pot.AddComponent<MeshFilter>();
  pot.AddComponent<MeshRenderer>().sharedMaterial = clay;
  // The shaping ray hits this, not the clay itself: a drag near the pot shapes it too. Just
  // wider than the widest pot, and straight-sided from below ring 0 to above the tallest pot's
  // top, so a ray meets it as near the clay as it can and at the height it crosses the pot.
  CapsuleCollider& collider = pot.AddComponent<CapsuleCollider>();
  collider.radius = InputController::kMaxRadius + 0.05f;
  const float tallest = 19 * InputController::kMaxSpacing;  // the top of 20 rings, spread apart the most
  const float bottom = -0.1f, top = tallest + 0.15f;
  collider.center = {0, (bottom + top) / 2, 0};
  collider.height = top - bottom + 2 * collider.radius;
  PotteryGenerator& generator = pot.AddComponent<PotteryGenerator>();
  pot.AddComponent<Demo::RotateAround>()._speed = kShapingSpin;
  AddInnerWall(pot);

  // The wheel head turns with the pot; the wheel body stands still. Both fill much of the view
  // and are lit at their corners: flat or gently curved, with no highlight seen between corners,
  // they look as they would lit at every pixel.
  GameObject& head = Shape(world, "Pottery Base 1", Shapes::Cylinder(64),
                           Lit("wheel_top", {0.85f, 0.84f, 0.82f, 1}, 0.6f, "VertexLit"), &pot.transform());
  head.transform().SetLocalPosition({0, -0.09f, 0});
  head.transform().SetLocalScale({2.7f, 0.16f, 2.7f});
  head.AddComponent<WheelHum>().spin = pot.GetComponent<Demo::RotateAround>();
  GameObject& body = Shape(world, "Pottery Base 2", Shapes::Cylinder(64), Lit("wood", {0.9f, 0.82f, 0.74f, 1}, 0.2f, "VertexLit"));
  body.transform().SetPosition({0, -0.75f, 0});
  body.transform().SetLocalScale({3.4f, 1.15f, 3.4f});

  auto markerMaterial = std::make_shared<Material>("Unlit");
  markerMaterial->SetTexture("_MainTex", Assets::Texture("ring_marker"));
  markerMaterial->SetColor("_Color", {1.0f, 0.93f, 0.78f, 0.85f});
  markerMaterial->blend = BlendMode::Additive;
  markerMaterial->cullBack = false;
  // The shaping controller places and scales the marker; its glow, underneath, hugs the clay.
  GameObject& selector = world.CreateGameObject("Selector");
  GameObject& glow = Shape(world, "Selector Glow", Shapes::Cylinder(64, true), markerMaterial, &selector.transform());
  selector.SetActive(false);

  GameObject& controller = world.CreateGameObject("Input Controller");
  InputController& shaping = controller.AddComponent<InputController>([&](InputController& c) {
    c.camera = &camera;
    c.pottery = &generator;
    c.selector = &selector;
  });
  controller.AddComponent<ShapingSound>().selector = &selector;
  glow.AddComponent<RingMarker>([&](RingMarker& m) {
    m.shaping = &shaping;
    m.pottery = &generator;
  });
  return pot;
}

}  // namespace

void AddInnerWall(GameObject& pot) {
  GameObject& inside = pot.world().CreateGameObject("Pottery Inside", &pot.transform());
  inside.AddComponent<MeshFilter>();
  inside.AddComponent<MeshRenderer>();
  inside.AddComponent<InnerWall>([&](InnerWall& w) { w.pottery = pot.GetComponent<PotteryGenerator>(); });
}

Wheel BuildWheel(World& world) {
  Camera& camera = AddCamera(world);
  GameObject& key = AddLights(world);
  GameObject& backdrop = Backdrop(world, "Making Backdrop", "workshop_backdrop");
  GameObject& pot = AddPot(world, camera);
  return {&camera,
          pot.GetComponent<PotteryGenerator>(),
          pot.GetComponent<MeshRenderer>(),
          &backdrop,
          &key,
          world.Find("Pottery Base 1"),
          world.Find("Pottery Base 2"),
          world.Find("Input Controller")->GetComponent<InputController>()};
}

// Every scene starts with the player's sound settings in force and the M key to mute, and ends
// its build with one check of its wiring: a missing piece is an error naming it, here, rather
// than a silent skip each time the piece would be used.
SceneBuilder GameScene(const SceneBuilder& build) {
  return [build](World& w) {
    AddSoundSettings(w);
    build(w);
    CheckWiring(w, w.activeScene());
  };
}

void RegisterAll(World& world) {
  ui::Style::current().clickSound = "click";
  world.RegisterScene(kSplash, GameScene(BuildSplash));
  world.RegisterScene(kMainMenu, GameScene(BuildMainMenu));
  world.RegisterScene(kMaking, GameScene(BuildMaking));
  world.RegisterScene(kCollection, GameScene(BuildCollection));
  world.RegisterScene(kPotEditor, GameScene(BuildPotEditor));
  world.RegisterScene(kColorPickerDemo, GameScene(BuildColorPickerDemo));
  world.RegisterScene(kAdLab, GameScene(BuildAdLab));
  world.RegisterScene(kOrderBoard, GameScene(BuildOrderBoard));
}

}  // namespace Cobalune::Pottery::Scenes

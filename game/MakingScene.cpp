#include "platform/physics/Physics.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "game/SceneKit.h"
#include "game/Scenes.h"
#include "pottery/InputController.h"
#include "pottery/PotteryGenerator.h"
#include "workshop/RotateAround.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;

namespace {

constexpr float kShapingSpin = 90;  // degrees per second while the clay is worked

std::shared_ptr<Material> Lit(std::string_view texture, const Color& tint, float glossiness) {
  auto m = std::make_shared<Material>("Standard");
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
  // The shaping ray hits this, not the clay itself: a drag near the pot shapes it too.
  CapsuleCollider& collider = pot.AddComponent<CapsuleCollider>();
  collider.center = {0, 1.9f, 0};
  collider.radius = 1.05f;
  collider.height = 4.4f;
  pot.AddComponent<PotteryGenerator>();
  pot.AddComponent<Demo::RotateAround>()._speed = kShapingSpin;

  // The wheel head turns with the pot; the wheel body stands still.
  GameObject& head = Shape(world, "Pottery Base 1", Shapes::Cylinder(64), Lit("wheel_top", {0.85f, 0.84f, 0.82f, 1}, 0.6f),
                           &pot.transform());
  head.transform().SetLocalPosition({0, -0.09f, 0});
  head.transform().SetLocalScale({2.7f, 0.16f, 2.7f});
  GameObject& body = Shape(world, "Pottery Base 2", Shapes::Cylinder(64), Lit("wood", {0.9f, 0.82f, 0.74f, 1}, 0.2f));
  body.transform().SetPosition({0, -0.75f, 0});
  body.transform().SetLocalScale({3.4f, 1.15f, 3.4f});

  auto markerMaterial = std::make_shared<Material>("Unlit");
  markerMaterial->SetTexture("_MainTex", Assets::Texture("ring_marker"));
  markerMaterial->SetColor("_Color", {1.0f, 0.93f, 0.78f, 0.85f});
  markerMaterial->blend = BlendMode::Additive;
  markerMaterial->cullBack = false;
  GameObject& selector = Shape(world, "Selector", Shapes::Cylinder(64, true), markerMaterial);
  selector.SetActive(false);

  GameObject& controller = world.CreateGameObject("Input Controller");
  controller.AddComponent<InputController>([&](InputController& c) {
    c.camera = &camera;
    c.pottery = pot.GetComponent<PotteryGenerator>();
    c.selector = &selector;
  });
  return pot;
}

}  // namespace

Wheel BuildWheel(World& world) {
  Camera& camera = AddCamera(world);
  GameObject& key = AddLights(world);
  GameObject& backdrop = Backdrop(world, "Making Backdrop", "workshop_backdrop");
  GameObject& pot = AddPot(world, camera);
  return {&camera, pot.GetComponent<PotteryGenerator>(), pot.GetComponent<MeshRenderer>(), &backdrop, &key,
          world.Find("Pottery Base 1"), world.Find("Pottery Base 2")};
}

void RegisterAll(World& world) {
  world.RegisterScene(kSplash, BuildSplash);
  world.RegisterScene(kMainMenu, BuildMainMenu);
  world.RegisterScene(kMaking, BuildMaking);
  world.RegisterScene(kCollection, BuildCollection);
  world.RegisterScene(kPotEditor, BuildPotEditor);
  world.RegisterScene(kColorPickerDemo, BuildColorPickerDemo);
  world.RegisterScene(kAdLab, BuildAdLab);
}

}  // namespace Cobalune::Pottery::Scenes

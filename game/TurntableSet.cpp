/*
 * Sets a pot on a pedestal before a backdrop, with a camera of its own for taking pictures of it.
 * The camera draws a single layer, and the pot and everything built round it are put on that
 * layer. BuildTurntableSet works round an existing pot, while BuildStandInTurntable first makes a
 * copy elsewhere and then calls it. What was created is listed in the set's made, which
 * DestroyTurntableSet later walks. The light, pedestal and record pot builders can also be used on
 * their own.
 */
#include "game/TurntableSet.h"

#include "collection/PotStyle.h"
#include "game/DesignCatalogue.h"
#include "game/SceneKit.h"
#include "platform/render/Assets.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;

namespace {

// Goes through the whole hierarchy, but only the children present at the time of the call; one
// added later has to be put on the layer separately.
void PutOnLayer(GameObject& object) {
  object.SetLayer(kTurntableLayer);
  for (Transform* child : object.transform().children()) PutOnLayer(child->gameObject());
}

}  // namespace

void AddShowingLight(World& world) {
  GameObject& key = world.CreateGameObject("Key Light");
  key.transform().SetRotation(Euler({35, 25, 0}));
  key.AddComponent<Light>().color = {1, 0.96f, 0.88f, 1};
  // The ambient light is a global render setting, not part of the light object, so destroying the
  // light does not undo it.
  RenderSettings::ambientLight() = {0.36f, 0.32f, 0.29f, 1};
}

GameObject& AddPedestal(World& world, const Vector3& potFoot) {
  auto stone = std::make_shared<Material>("Standard");
  stone->SetTexture("_MainTex", Assets::Texture("wood"));
  stone->SetColor("_Color", {0.75f, 0.6f, 0.5f, 1});
  GameObject& pedestal = world.CreateGameObject("Pedestal");
  pedestal.AddComponent<MeshFilter>().sharedMesh = Shapes::Cylinder(64);
  pedestal.AddComponent<MeshRenderer>().sharedMaterial = stone;
  // The pedestal is placed from the pot's foot, so its vertical offset and height have to be
  // changed together to keep the top under the pot.
  pedestal.transform().SetPosition(potFoot + Vector3{0, -0.35f, 0});
  pedestal.transform().SetLocalScale({2.6f, 0.6f, 2.6f});
  return pedestal;
}

// Everything is placed relative to the pot's position, so the pot must stand in its final place
// before this call. The pot itself is put on the turntable layer but not listed in made, so
// destroying the set leaves it in the world.
TurntableSet BuildTurntableSet(World& world, GameObject& pot) {
  const Vector3 foot = pot.transform().position();
  GameObject& pedestal = AddPedestal(world, foot);
  GameObject& backdrop = Backdrop(world, "Turntable Backdrop", "showing_backdrop");
  backdrop.transform().SetPosition(foot + Vector3{0, 1.2f, 7});
  GameObject& cameraObject = world.CreateGameObject("Turntable Camera");
  cameraObject.transform().SetPosition(foot + Vector3{0, 1.8f, -4.6f});
  // The position must be set first, since the direction is worked out from it. From 1.8 up and 4.6
  // away to a point 0.9 up, the camera looks down about 11 degrees.
  cameraObject.transform().LookAt(foot + Vector3{0, 0.9f, 0});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 40;
  camera.farClipPlane = 30;
  camera.backgroundColor = {0.2f, 0.14f, 0.1f, 1};
  camera.cullingMask = 1 << kTurntableLayer;
  camera.SetEnabled(false);  // draws only when a frame is taken
  TurntableSet set;
  set.shot = {&camera, &pot};
  for (GameObject* made : {&pedestal, &backdrop, &cameraObject}) {
    PutOnLayer(*made);
    set.made.emplace_back(made);
  }
  PutOnLayer(pot);
  return set;
}

TurntableSet BuildStandInTurntable(World& world, const GameObject& shown, const MeshData& profile) {
  GameObject& pot = world.CreateGameObject("Turntable Pot");
  pot.transform().SetPosition(kTurntablePlace);
  pot.transform().SetRotation(shown.transform().rotation());
  const auto* renderer = shown.GetComponent<MeshRenderer>();
  pot.AddComponent<MeshFilter>();
  pot.AddComponent<MeshRenderer>().sharedMaterial = renderer && renderer->sharedMaterial
                                                        ? std::make_shared<Material>(*renderer->sharedMaterial)
                                                        : std::make_shared<Material>("Pottery");
  GiveProfile(pot.AddComponent<PotteryGenerator>(), profile);
  TurntableSet set = BuildTurntableSet(world, pot);
  // Unlike a pot passed in by a caller, this one was made here, so it joins the list and goes with
  // the set.
  set.made.emplace_back(&pot);
  return set;
}

GameObject& AddRecordPot(World& world, const PotSpecs& record) {
  auto material = std::make_shared<Material>("Pottery");
  const std::vector<PotteryDataContainer> catalogue = Designs().ToContainers();
  const PotSpecs* design = DesignOf(catalogue, record);
  // A record whose design is not in the catalogue serves as its own design. No profile is set
  // here; GiveProfile can supply one.
  ApplyPotStyle(*material, record, design ? *design : record);
  GameObject& pot = world.CreateGameObject("Pottery");
  pot.AddComponent<MeshFilter>();
  pot.AddComponent<MeshRenderer>().sharedMaterial = material;
  pot.AddComponent<PotteryGenerator>();
  return pot;
}

// The radii are copied, so shaping this pot cannot alter the source profile; a profile without
// radii passes on null. The old mesh data's grid is taken while the new value is being built,
// before the assignment replaces it, and the vertices are then updated to the new profile.
void GiveProfile(PotteryGenerator& generator, const MeshData& profile) {
  const auto radii = profile.Radius() ? std::make_shared<std::vector<float>>(*profile.Radius()) : nullptr;
  generator.meshData = MeshData(profile.Faces(), profile.HeightSegments(), profile.Height(), radii, generator.meshData.TakeGrid());
  generator.meshData.UpdateVertices();
}

void DestroyTurntableSet(World& world, const TurntableSet& set) {
  for (const Ref<GameObject>& made : set.made) {
    // An entry whose object is already gone is skipped.
    if (made) world.Destroy(*made);
  }
}

}  // namespace Cobalune::Pottery::Scenes

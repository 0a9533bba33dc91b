#include "game/CollectionExport.h"

#include <memory>

#include "collection/GameController.h"
#include "exports/ExportPanel.h"
#include "game/SceneKit.h"
#include "game/TurntableSet.h"
#include "pottery/PotteryGenerator.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;
using namespace plat::ui;

namespace {

constexpr float kBoxHeight = 960;
constexpr Vector2 kChoiceSize{720, 140};

// The record on show with the shape as it stands on the pedestal (a copy: the export reads it
// while the scene goes on).
std::optional<Exports::PotToExport> PotOnShow(const Ref<GameObject>& pot) {
  const GameController* controller = GameController::_instance.get();
  const PotteryGenerator* generator = pot ? pot->GetComponent<PotteryGenerator>() : nullptr;
  if (!controller || controller->pot.potName.empty() || !generator || !pot->activeInHierarchy()) {
    return std::nullopt;
  }
  const MeshData& shown = generator->meshData;
  const auto radii = shown.Radius() ? std::make_shared<std::vector<float>>(*shown.Radius()) : nullptr;
  MeshData profile(shown.Faces(), shown.HeightSegments(), shown.Height(), radii, VertexGrid{});
  profile.UpdateVertices();
  return Exports::PotToExport{controller->pot, std::move(profile)};
}

Exports::PotExporter& AddExporter(World& world, GameObject& pot) {
  auto& exporter = world.CreateGameObject("Exporter").AddComponent<Exports::PotExporter>();
  const Ref<GameObject> shown(&pot);
  exporter.potOnShow = [shown] { return PotOnShow(shown); };
  const auto set = std::make_shared<TurntableSet>();
  World* const scene = &world;
  exporter.buildTurntable = [scene, shown, set](const Exports::PotToExport& exported) {
    *set = shown ? BuildStandInTurntable(*scene, *shown, exported.profile) : TurntableSet{};
    return set->shot;
  };
  exporter.takeDownTurntable = [scene, set] {
    DestroyTurntableSet(*scene, *set);
    *set = {};
  };
  return exporter;
}

// The progress bar and its line, where the choices were.
GameObject& WorkingArea(GameObject& box, ExportPanel& panel) {
  RectTransform& area = CreateElement(box, "Export Progress");
  area.Place({0.5f, 1}, {0, -230}, {720, 400});
  Image& track = CreateImage(area.gameObject(), "Track", Style::current().track, RoundedSprite());
  track.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -120}, {720, 56});
  Image& fill = CreateImage(track.gameObject(), "Fill", Style::current().fill);
  fill.type = Image::Type::Filled;
  fill.fillAmount = 0;
  fill.GetComponent<RectTransform>()->Fill(8);
  Text& status = CreateText(area.gameObject(), "Export Status", "", 46);
  status.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -200}, {720, 90});
  panel.bar = &fill;
  panel.status = &status;
  area.gameObject().SetActive(false);
  return area.gameObject();
}

GameObject& Choices(GameObject& box, ExportPanel& panel) {
  RectTransform& area = CreateElement(box, "Export Choices");
  area.Place({0.5f, 1}, {0, -200}, {kChoiceSize.x, 3 * kChoiceSize.y + 80});
  struct Choice {
    const char* name;
    const char* label;
    const char* icon;
    Exports::Format format;
  };
  const Choice choices[] = {{"Export STL", "3D print (STL)", "icon_make", Exports::Format::Stl},
                            {"Export glTF", "3D model (glTF)", "icon_collection", Exports::Format::Glb},
                            {"Export GIF", "Turntable (GIF)", "icon_video", Exports::Format::Gif}};
  float top = 0;
  for (const Choice& c : choices) {
    Button& b = IconButton(area.gameObject(), c.name, c.label, c.icon, {0.5f, 1}, {0, -top}, kChoiceSize);
    b.onClick.Add([&panel, format = c.format] { panel.Choose(format); });
    top += kChoiceSize.y + 40;
  }
  return area.gameObject();
}

}  // namespace

Button& AddExport(World& world, GameObject& canvas, GameObject& buttonRow, GameObject& pot) {
  Exports::PotExporter& exporter = AddExporter(world, pot);
  const Dialogue dialogue = MakeDialogue(canvas, "Export Panel", "Take this pot out of the game", "", "Close");
  dialogue.root->SetActive(true);  // while it is filled: buttons find their labels only when shown
  GameObject& box = dialogue.message->transform().parent()->gameObject();
  box.GetComponent<RectTransform>()->sizeDelta = {880, kBoxHeight};
  dialogue.area->contentHeight = kBoxHeight + 80;
  dialogue.message->fontStyle = Font::Style::Bold;
  dialogue.message->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -50}, {780, 120});
  ExportPanel& panel = dialogue.root->AddComponent<ExportPanel>([&](ExportPanel& p) {
    p.exporter = &exporter;
    p.panel = dialogue.root;
  });
  panel.choices = &Choices(box, panel);
  panel.working = &WorkingArea(box, panel);
  dialogue.root->SetActive(false);
  Button& open = IconButton(buttonRow, "Export Button", "Export", "icon_export", {0.5f, 0}, {kBottomButtonStep, 60},
                            {kBottomButtonWidth, kBottomButtonHeight});
  open.onClick.Add(&panel, &ExportPanel::Open);
  return open;
}

}  // namespace Cobalune::Pottery::Scenes

// The collection's Export panel drawn offscreen: a click writes into the documents folder that
// user-dirs.dirs names, a second export gets a new name, a failure is a toast and leaves no
// file; and the folder's fallbacks and names.
#include <gtest/gtest.h>

#include <chrono>

#include "exports/ExportFolder.h"
#include "exports/ExportPanel.h"
#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"
#include "platform/storage/Png.h"
#include "platform/ui/Builders.h"
#include "tests/FullDisk.h"
#include "tests/TempDataFolder.h"
#include "tests/exports/ExportFixtures.h"
#include "tests/game/ForgetAdvertising.h"
#include "tests/render/OffscreenGl.h"

using namespace plat;
using namespace exportstest;
namespace fs = std::filesystem;

namespace {

// HOME and XDG_CONFIG_HOME in the test's folder, with a user-dirs.dirs naming `documents`.
struct UserFolders {
  // Members are initialised before the constructor body changes the environment, so these two keep
  // the earlier values. A variable that is not set is stored as "", because a std::string must not
  // be built from a null pointer.
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  std::string oldConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  fs::path home;

  // `documents` goes into the file as written: with "$HOME/Docs" the reader of user-dirs.dirs must
  // put in the new HOME itself and arrive at home / "Docs". The home folder is only named here,
  // not made.
  UserFolders(const fs::path& root, const std::string& documents) : home(root / "home") {
    fs::create_directories(root / "config");
    Files::WriteTextAtomic(root / "config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + documents + "\"\n");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  }
  ~UserFolders() {
    setenv("HOME", oldHome.c_str(), 1);
    // Not set and empty are both stored as "" and both end up not set, which the XDG base
    // directory rules treat alike.
    if (oldConfig.empty()) unsetenv("XDG_CONFIG_HOME");
    else setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
  }
};

// A folder that does not exist gives an empty list, as the error code ends the loop before it
// starts. Directory order is unspecified, hence the sort; it goes by character, and a space (32)
// comes before a dot (46), so "pot_vase 2.gif" stands ahead of "pot_vase.gif".
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct ExportPanelTest : ::testing::Test {
  TempDataFolder folder;
  // Optional because it is made in SetUp, after the check for a GL context. Being declared after
  // `folder`, it is destroyed first and restores the environment before the folder goes.
  std::optional<UserFolders> user;
  std::unique_ptr<World> world;
  std::unique_ptr<GlRenderer> renderer;
  fs::path previousAssets = Assets::Directory();
  fs::path documents;

  void SetUp() override {
    const OffscreenGl& gl = OffscreenGl::Get();
    // Skipping comes before any global setting is changed, and leaves `renderer` null, by which
    // TearDown knows there is nothing to undo.
    if (!gl.context) GTEST_SKIP() << gl.error;
    Debug::SetEcho(false);
    Assets::SetDirectory(POTTERY_ASSETS);
    user.emplace(folder.path, "$HOME/Dokumente");
    documents = user->home / "Dokumente" / "Pottery";
    Store({{PlainPot("pot_vase", "3C7AC8"), Shaped()}});
    Toast::Clear();
    ShareSheet::ClearRecorded();
    world = std::make_unique<World>();
    Input::State() = {};
    Input::State().screen = {540, 960};
    renderer = std::make_unique<GlRenderer>();
    Readback::Install({[this](const RenderTexture& target, Texture2D& into) { return renderer->ReadPixels(target, into); }, {}});
    world->hooks().render = [this](World&) { renderer->Render(540, 960); };
    Cobalune::Pottery::Scenes::RegisterAll(*world);
    ASSERT_TRUE(world->LoadSceneNow(Cobalune::Pottery::Scenes::kCollection));
    Frames(2);
  }
  void TearDown() override {
    if (!renderer) return;
    // The render hook and the readback both call into the renderer, so they are taken off before
    // the world and the renderer are destroyed.
    world->hooks().render = nullptr;
    Readback::Uninstall();
    world.reset();
    renderer.reset();
    ForgetAdvertising();
    Toast::Clear();
    Assets::SetDirectory(previousAssets);
    Input::State() = {};
    Debug::SetEcho(true);
  }

  // Toasts are stepped by the same 1/60 s as the world, so game time follows the frame count and
  // not the machine's speed.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world->StepFrame(1.0f / 60);
      Toast::Step(1.0f / 60);
    }
  }
  // Shown or hidden.
  GameObject* Named(const char* name) const {
    for (const auto& object : world->objects()) {
      if (object->name() == name) return object.get();
    }
    return nullptr;
  }
  bool PanelShown() const { return Named("Export Panel") && Named("Export Panel")->activeInHierarchy(); }
  ui::Button* ButtonNamed(const char* name) {
    GameObject* object = world->Find(name);
    // ASSERT needs a function returning void, so a missing object is recorded as a failure here
    // and the caller stops on the null.
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<ui::Button>() : nullptr;
  }
  // Opens the panel, picks the format, and runs frames until the export has ended.
  void ExportBy(const char* choice) {
    ui::Button* open = ButtonNamed("Export Button");
    ASSERT_NE(open, nullptr);
    ui::Click(*open);
    Frames(1);
    ASSERT_TRUE(PanelShown());
    ui::Button* chosen = ButtonNamed(choice);
    ASSERT_NE(chosen, nullptr);
    ui::Click(*chosen);
    const auto* exporter = world->Find("Exporter")->GetComponent<Cobalune::Pottery::Exports::PotExporter>();
    // However slow the machine: the encoding runs on a worker thread beside the frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (exporter->busy() && std::chrono::steady_clock::now() < until) Frames(1);
    // The loop also ends at the 120 second limit; only then is the exporter still busy here.
    ASSERT_FALSE(exporter->busy());
    Frames(1);
    for (int i = 0; i < 3; ++i) Toast::Step(Toast::kSeconds);  // toasts waiting behind others come on
  }
  std::string LastToast() const { return Toast::History().empty() ? "" : Toast::History().back().text; }
};

}  // namespace

TEST_F(ExportPanelTest, AGifGoesToTheDocumentsFolderAndASecondOneGetsANewName) {
  ExportBy("Export GIF");
  // The whole listing is compared, so a scratch file left beside the result would fail this too.
  EXPECT_EQ(Entries(documents), std::vector<std::string>{"pot_vase.gif"});
  EXPECT_EQ(LastToast(), "Saved pot_vase.gif in " + documents.string());
  EXPECT_FALSE(PanelShown()) << "the panel closes when it is done";
  ASSERT_FALSE(ShareSheet::Recorded().empty());
  EXPECT_EQ(ShareSheet::Recorded().back().path, documents.string()) << "the folder is shown";
  EXPECT_EQ(ShareSheet::Recorded().back().mime, ShareSheet::kFolderMime);
  const auto bytes = Files::ReadBytes(documents / "pot_vase.gif");
  ASSERT_TRUE(bytes);
  const auto gif = DecodeGif(*bytes);
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->frames.size(), 36u);
  EXPECT_EQ(Named("Turntable Camera"), nullptr) << "the set it was filmed on is taken down";

  ExportBy("Export GIF");
  EXPECT_EQ(Entries(documents), (std::vector<std::string>{"pot_vase 2.gif", "pot_vase.gif"}));
  EXPECT_EQ(LastToast(), "Saved pot_vase 2.gif in " + documents.string());
}

TEST_F(ExportPanelTest, AFailureIsAToastNamingTheReasonAndLeavesNoFile) {
  {
    // Lasts to the end of this block, so the exports after it can write again.
    const FullDisk full;
    ExportBy("Export GIF");
  }
  // "File too large" is the system's text for EFBIG, what a write gets beyond the file size limit.
  EXPECT_EQ(LastToast(), "The export failed: File too large") << "the system's words, not a path";
  EXPECT_TRUE(Entries(documents).empty()) << "nothing under the name, nor half-written beside it";

  // The disk has room again: the print and the model are written whole.
  ExportBy("Export STL");
  EXPECT_EQ(Entries(documents), std::vector<std::string>{"pot_vase.stl"});
  ExportBy("Export glTF");
  EXPECT_EQ(Entries(documents), (std::vector<std::string>{"pot_vase.glb", "pot_vase.stl"}));
}

TEST(ExportFolder, IsTheDocumentsFolderElseTheDataFolder) {
  TempDataFolder folder;
  {
    // Destroyed at the brace, so the next UserFolders saves the real environment and rewrites the
    // same user-dirs.dirs with its own folder.
    const UserFolders user(folder.path, "$HOME/Docs");
    std::string error;
    EXPECT_EQ(Cobalune::Pottery::Exports::ExportFolder(&error), user.home / "Docs" / "Pottery") << error;
  }
  {
    // A documents folder that cannot be made (under a file): the data folder's exports.
    Files::WriteTextAtomic(folder / "plain-file", "x");
    const UserFolders user(folder.path, (folder / "plain-file" / "Documents").string());
    std::string error;
    EXPECT_EQ(Cobalune::Pottery::Exports::ExportFolder(&error), DataFolder::Path() / "exports") << error;
  }
}

TEST(ExportFolder, PublishingNeverReplacesAFile) {
  TempDataFolder folder;
  // Stands for a finished export: a written file under a scratch name in the target folder, ready
  // for Publish to name.
  const auto scratch = [&](const std::string& content) {
    fs::path path = Cobalune::Pottery::Exports::ScratchPath(folder.path, ".stl");
    Files::WriteTextAtomic(path, content);
    return path;
  };
  std::string error;
  using Cobalune::Pottery::Exports::Publish;
  EXPECT_EQ(Publish(scratch("one"), folder.path, "pot", ".stl", &error), folder / "pot.stl");
  EXPECT_EQ(Publish(scratch("two"), folder.path, "pot", ".stl", &error), folder / "pot 2.stl");
  // A file Publish did not make takes the next number. With pot.stl, pot 2.stl and pot 3.stl
  // present, the third publishing must go on to 4.
  Files::WriteTextAtomic(folder / "pot 3.stl", "the player's own");
  EXPECT_EQ(Publish(scratch("four"), folder.path, "pot", ".stl", &error), folder / "pot 4.stl");
  EXPECT_EQ(Files::ReadText(folder / "pot.stl"), "one");
  EXPECT_EQ(Files::ReadText(folder / "pot 3.stl"), "the player's own");
  // Four names and no more: publishing leaves no scratch file behind.
  EXPECT_EQ(Entries(folder.path), (std::vector<std::string>{"pot 2.stl", "pot 3.stl", "pot 4.stl", "pot.stl"}));
}

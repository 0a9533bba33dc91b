/*
 * Checks the scenario runner, which reads a text script and plays it against the game one step
 * after another: input, waits, expectations, screenshots and dumps. Most tests go through Run,
 * which writes the script into a temporary data folder and drives the whole application with the
 * null backend; Drive steps the runner by hand where a test must supply the picture. The built
 * Menu scene gives the steps something to hit or miss, and the log, the recorded input events and
 * the exit code tell what happened. Exit code 0 means passed, 1 a failed run and 2 an unusable
 * script.
 */
#include "platform/app/Scenario.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quit.h"
#include "platform/render/Assets.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Builders.h"
#include "tests/TempDataFolder.h"

using namespace plat;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Filled by InputRecorder and emptied only when a fixture is constructed, so events of several
// runs within one test add up.
std::vector<std::string> g_events;

std::string Format(float x, float y) {
  char text[64];
  std::snprintf(text, sizeof text, "%g,%g", double(x), double(y));
  return text;
}

// Writes down what the game sees of the input, frame by frame; Escape quits, like the back key
// on the main menu.
class InputRecorder : public Component {
 public:
  // Raised before anything is recorded, so the first frame's events carry the number 1.
  int updates = 0;

 protected:
  void Update() override {
    ++updates;
    const std::string frame = std::to_string(updates) + " ";
    const Vector3 p = Input::mousePosition();
    // The three mouse states form one chain, so a frame yields at most one mouse event, and a
    // press is not reported as held in the same frame.
    if (Input::GetMouseButtonDown(0)) g_events.push_back(frame + "down " + Format(p.x, p.y));
    else if (Input::GetMouseButtonUp(0)) g_events.push_back(frame + "up " + Format(p.x, p.y));
    else if (Input::GetMouseButton(0)) g_events.push_back(frame + "held " + Format(p.x, p.y));
    if (Input::GetKeyDown(KeyCode::Return)) g_events.push_back(frame + "Return down");
    if (Input::GetKeyUp(KeyCode::Return)) g_events.push_back(frame + "Return up");
    if (!Input::State().typedText().empty()) g_events.push_back(frame + "typed " + Input::State().typedText());
    if (Input::GetKeyDown(KeyCode::Escape)) plat::Quit();
  }
};

class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest() {
    g_events.clear();
    Assets::SetDirectory(POTTERY_ASSETS);
    listener = Debug::AddLogListener([this](LogType, std::string_view m) { log += std::string(m) + "\n"; });
    Debug::SetEcho(false);
    // The builder runs at every load of the scene, so a script that returns to Menu gets fresh
    // objects.
    world.RegisterScene("Menu", [this](World& w) { BuildMenu(w); });
    world.RegisterScene("Workshop", [](World& w) { w.CreateGameObject("Wheel"); });
  }
  ~ScenarioTest() override { Debug::RemoveLogListener(listener); }  // it holds this fixture

  // A 540 x 960 screen: a Play button 100 pixels high centred 180 pixels from the top, and
  // objects for every way a click or an expectation can fail.
  void BuildMenu(World& w) {
    GameObject& canvas = ui::CreateCanvas(w, "Canvas");
    ui::Button& play = ui::CreateButton(canvas, "Play", "Play");
    // Canvas units are half a pixel on this screen: 960/2 + 600/2 = 780 pixels from the bottom,
    // that is 180 from the top, and 400 by 200 units become 200 by 100 pixels.
    play.GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 600}, {400, 200});
    // The count goes to the preferences rather than a member, so a script can check it after
    // Workshop has replaced this scene.
    play.onClick.Add([&w] {
      Preferences::SetInt("Plays", Preferences::GetInt("Plays") + 1);
      w.LoadScene("Workshop");
    });
    ui::CreateButton(canvas, "Secret", "Secret").gameObject().SetActive(false);
    ui::CreateButton(canvas, "Locked", "Locked").SetInteractable(false);
    ui::CreateText(canvas, "Sign", "Welcome");
    // Stays null until Menu is first built and then points at the newest Recorder, so read it only
    // while that scene is still loaded.
    recorder = &w.CreateGameObject("Recorder").AddComponent<InputRecorder>();

    GameObject& pot = w.CreateGameObject("Pot");
    auto material = std::make_shared<Material>("Pottery");
    material->SetFloat("_NormalIntensity", 0.1f);
    material->SetColor("_Diffusecolor", {1, 0.5f, 0.25f, 1});
    material->SetTexture("_MainTex", Texture2D::Solid({1, 1, 1, 1}, "clay"));
    material->SetTextureScale("_MainTex", {2, 3});
    pot.AddComponent<MeshRenderer>([&](MeshRenderer& r) { r.sharedMaterial = material; });
  }

  // Each run overwrites the same t.txt in the data folder; error messages begin with that name.
  std::filesystem::path Script(const std::string& text) const {
    auto file = folder / "t.txt";
    EXPECT_TRUE(Files::WriteTextAtomic(file, text));
    return file;
  }

  // The game's way: the application's frame loop with the null backend.
  int Run(const std::string& text, AppOptions options = {}) {
    Input::State() = InputState{};  // a run that quit may leave a key held
    options.backend = BackendKind::Null;
    options.dataDir = folder.path.string();
    // With autoplay the scenario comes from the built-in ones, so the text is ignored and no
    // script is named, as the two options exclude each other.
    if (!options.autoplay) options.runScript = Script(text).string();
    return Application(options).Run(world, "Menu");
  }

  // The runner alone, over frames the test steps, with a frame of its own to read.
  Scenario::Next Drive(const std::string& text, const Scenario::FrameReader& reader) {
    std::string error;
    auto scenario = Scenario::Parse(text, "t.txt", error);
    EXPECT_TRUE(scenario) << error;
    if (!scenario) return Scenario::Next::Failed;
    // No application sets the screen size here, and the steps need it to turn positions from the
    // top into positions from the bottom.
    Input::State().screen = {540, 960};
    world.LoadSceneNow("Menu");
    Scenario::Next next;
    // The order within a frame matters: BeforeFrame puts the step's input in place, the world then
    // sees it, and AfterFrame may read the finished picture.
    while ((next = scenario->BeforeFrame(world, Input::State(), 1 / 60.0f)) == Scenario::Next::Frame) {
      world.StepFrame(1 / 60.0f);
      scenario->AfterFrame(reader);
    }
    // Copied out because the scenario is local and gone when the test looks at the message.
    driveError = scenario->error();
    return next;
  }

  TempDataFolder folder;
  World world;
  InputRecorder* recorder = nullptr;
  std::string log;
  std::string driveError;
  int listener = 0;
};

std::optional<Scenario> Parse(const std::string& text, std::string& error) { return Scenario::Parse(text, "t.txt", error); }

}  // namespace

TEST_F(ScenarioTest, ParsingErrorsNameTheLine) {
  struct Case {
    std::string script;
    std::string error;
  };
  const Case cases[] = {
      {"scene Menu\nclik Play", "t.txt:2: unknown step \"clik\" (the steps are scene, wait, frames"},
      {"Scene Menu", "t.txt:1: unknown step \"Scene\""},
      {"\n# a comment\n  press 10", "t.txt:3: press X Y: wrong number of arguments"},
      {"release now", "t.txt:1: release: wrong number of arguments"},
      {"expect-pref Coins", "t.txt:1: expect-pref KEY VALUE: wrong number of arguments"},
      {"wait soon", "t.txt:1: wait SECONDS: SECONDS must be a number from 0 to 3600, not \"soon\""},
      {"wait -1", "t.txt:1: wait SECONDS: SECONDS must be a number"},
      {"frames 1.5", "t.txt:1: frames N: N must be a whole number"},
      {"tap 10 down", "t.txt:1: tap X Y: X and Y must be pixel positions"},
      {"press nan 3", "t.txt:1: press X Y: X and Y must be pixel positions"},
      {"key Enter", "t.txt:1: key NAME: unknown key \"Enter\" (Escape, Backspace, Return"},
      {"click \"Saved shapes", "t.txt:1: the quote is not closed"},
      {"click \"Saved\"shapes", "t.txt:1: a closing quote must end the word"},
      {"click Sa\"ved\"", "t.txt:1: a quote inside a word"},
      {"click \"\"", "t.txt:1: click NAME: the argument is empty"},
      {"expect-file ../prefs.sqlite", "t.txt:1: expect-file PATH: PATH must be relative to the data folder"},
      {"expect-file /etc/passwd", "t.txt:1: expect-file PATH: PATH must be relative to the data folder"},
      {"log ok\nlog bell\x07", "t.txt:2: the line holds a control character"},
      {"log \xc2\x85", "t.txt:1: the line holds a control character"},
      {"log \xff\xfe", "t.txt:1: the line is not UTF-8 text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string error;
    EXPECT_FALSE(Parse(c.script, error));
    EXPECT_THAT(error, HasSubstr(c.error));
  }
  std::string error;
  // One long comment line, which would be a valid script at a smaller size, so only the limit can
  // refuse it.
  EXPECT_FALSE(Parse(std::string(Scenario::kMaxScriptBytes + 1, '#'), error));
  EXPECT_THAT(error, HasSubstr("larger than"));

  // Through the application: nothing runs, and the exit code says the script was unusable.
  EXPECT_EQ(Run("log first\nclik Play"), 2);
  EXPECT_EQ(recorder, nullptr) << "no scene was loaded";
  AppOptions missing;
  missing.runScript = (folder / "missing.txt").string();
  missing.backend = BackendKind::Null;
  EXPECT_EQ(Application(missing).Run(world, "Menu"), 2);
}

TEST_F(ScenarioTest, ReadsCommentsQuotesAndWindowsLineEnds) {
  std::string error;
  const auto scenario = Parse(
      "  # set-up\n"
      "\n"
      "click \"Saved shapes\"  # the list\r\n"
      "type hello \t world\n"
      "expect-pref Color \"#FF8000\"\n"
      "log \"a \\\"b\\\" \\\\ c\" #done\n"
      "\tpress 1.5 2\n",
      error);
  ASSERT_TRUE(scenario) << error;
  const auto& steps = scenario->steps();
  ASSERT_EQ(steps.size(), 5u);
  // Steps keep their line in the script, not their index: a comment and a blank line come before
  // the first one.
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].kind, Scenario::Kind::Click);
  EXPECT_EQ(steps[0].text, "Saved shapes");
  // The written form keeps the quotes and the trailing comment but not the carriage return, so a
  // message shows the line as its author knows it.
  EXPECT_EQ(steps[0].written, "click \"Saved shapes\"  # the list");
  // Unquoted words are joined by single spaces, whatever stood between them; quotes are needed to
  // keep the spacing.
  EXPECT_EQ(steps[1].text, "hello world");
  EXPECT_EQ(steps[2].text, "Color");
  // Inside quotes the # is part of the value and starts no comment.
  EXPECT_EQ(steps[2].value, "#FF8000");
  // A backslash in quotes makes the next quote or backslash literal.
  EXPECT_EQ(steps[3].text, "a \"b\" \\ c");
  EXPECT_EQ(steps[4].line, 7);
  EXPECT_EQ(steps[4].point, (Vector2{1.5f, 2}));
}

TEST_F(ScenarioTest, InputStepsReachTheGameFrameByFrameWithTheOriginAtTheTop) {
  ASSERT_EQ(Run("press 100 200\n"
                "move 150 250\n"
                "release\n"
                "tap 10 20\n"
                "key Return\n"
                "type \"h\xc3\xa9llo  w\xc3\xb6rld\"\n"
                "frames 3\n"
                "wait 0.5\n"),
            0)
      << log;
  // Script positions count from the top and the game's from the bottom, measured at pixel centres:
  // 960 - 200 - 0.5 = 759.5. Press, move, release and type take one frame each, tap and key two,
  // one for down and one for up. The quoted text keeps its two spaces.
  EXPECT_THAT(g_events, ElementsAre("1 down 100,759.5", "2 held 150,709.5", "3 up 150,709.5", "4 down 10,939.5", "5 up 10,939.5",
                                    "6 Return down", "7 Return up", "8 typed h\xc3\xa9llo  w\xc3\xb6rld"));
  ASSERT_NE(recorder, nullptr);
  // Eight frames of input, three from the frames step and 0.5 s at 60 frames a second, which is
  // 30.
  EXPECT_EQ(recorder->updates, 8 + 3 + 30);
  EXPECT_THAT(log, HasSubstr("t.txt: all 8 steps passed"));
}

TEST_F(ScenarioTest, TapsAndClicksWorkTheButtons) {
  // (270, 780) is where the button would be with the origin at the bottom.
  EXPECT_EQ(Run("tap 270 780\nexpect-pref Plays 0\n"), 1);
  // The tap missed the button, and a preference that was never set does not pass for 0.
  EXPECT_THAT(log, HasSubstr("t.txt:2: expect-pref Plays 0: the preference \"Plays\" is not set"));
  EXPECT_EQ(
      Run("tap 270 180\nexpect-shown Wheel\nexpect-pref Plays 1\nscene Menu\nclick Play\nexpect-shown Wheel\nexpect-pref Plays 2"), 0)
      << log;

  struct Case {
    std::string target;
    std::string error;
  };
  // A click by name needs an object that exists, is shown, has a Button and is interactable; each
  // row breaks one of these.
  const Case cases[] = {
      {"Nobody", "t.txt:2: click Nobody: there is no object called \"Nobody\""},
      {"Secret", "t.txt:2: click Secret: the object \"Secret\" is hidden"},
      {"Sign", "t.txt:2: click Sign: \"Sign\" has no Button"},
      {"Locked", "t.txt:2: click Locked: the button \"Locked\" is not interactable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    log.clear();
    EXPECT_EQ(Run("log first\nclick " + c.target + "\nlog after"), 1);
    EXPECT_THAT(log, HasSubstr(c.error));
    // The first failed step ends the run, so the steps after it are not carried out.
    EXPECT_THAT(log, Not(HasSubstr("after")));
  }
  // The two come from the tap and the click of the passing run above; preferences outlive a run
  // because the data folder stays the same.
  EXPECT_EQ(Preferences::GetInt("Plays"), 2) << "no failed click clicked";
}

TEST_F(ScenarioTest, ExpectationsPassOrEndTheRunAtTheirLine) {
  // Set before any run and found by all of them, since every run works on this test's data folder.
  Preferences::SetInt("Coins", 300);
  Preferences::SetString("Name", "Ada");
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "pots" / "pot_vase.json", "{}"));
  struct Case {
    std::string step;
    std::string error;  // empty: passes
  };
  // An object that does not exist counts as hidden, and a folder satisfies expect-file. Texts and
  // strings must match whole and in case, so "welcome" and "Welcome home" both fail against
  // "Welcome".
  const Case cases[] = {
      {"expect-shown Play", ""},
      {"expect-shown \"Recorder\"", ""},
      {"expect-shown Secret", "the object \"Secret\" is hidden"},
      {"expect-shown Ghost", "there is no object called \"Ghost\""},
      {"expect-hidden Secret", ""},
      {"expect-hidden Ghost", ""},
      {"expect-hidden Play", "the object \"Play\" is shown"},
      {"expect-pref Coins 300", ""},
      {"expect-pref Coins 200", "the preference \"Coins\" holds the integer 300"},
      {"expect-pref Coins three", "the preference \"Coins\" holds the integer 300"},
      {"expect-pref Name Ada", ""},
      {"expect-pref Name ada", "the preference \"Name\" holds the string \"Ada\""},
      {"expect-pref Missing 0", "the preference \"Missing\" is not set"},
      {"expect-file pots/pot_vase.json", ""},
      {"expect-file pots", ""},
      {"expect-file pots/pot_jug.json", "the data folder has no \"pots/pot_jug.json\""},
      {"expect-text Sign Welcome", ""},
      {"expect-text Play Play", ""},  // a button: its label
      {"expect-text Sign \"Welcome home\"", "\"Sign\" shows \"Welcome\""},
      {"expect-text Sign welcome", "\"Sign\" shows \"Welcome\""},
      {"expect-text Secret Secret", "the object \"Secret\" is hidden"},
      {"expect-text Ghost Boo", "there is no object called \"Ghost\""},
      {"expect-text Recorder Welcome", "\"Recorder\" shows no Text"},
      {"scene Workshop", ""},
      {"scene Kiln", "there is no scene called \"Kiln\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    log.clear();
    const int code = Run("log first\nframes 1\n" + c.step + "\nlog after\n");
    if (c.error.empty()) {
      EXPECT_EQ(code, 0) << log;
      // The two log lines are adjacent, so a step that passes writes nothing of its own.
      EXPECT_THAT(log, HasSubstr("first\nafter\n"));
    } else {
      EXPECT_EQ(code, 1);
      // The step under test is always the third line, and the message repeats it as written before
      // giving the reason.
      EXPECT_THAT(log, HasSubstr("t.txt:3: " + c.step + ": " + c.error));
      EXPECT_THAT(log, Not(HasSubstr("after")));
    }
  }
}

TEST_F(ScenarioTest, ScreenshotSavesTheFrameOnceItIsDrawn) {
  long readAt = -1;
  const Scenario::FrameReader reader = [&](int& width, int& height) {
    readAt = recorder ? recorder->updates : -1;
    width = 2;
    height = 1;
    // Two pixels of four bytes each, an opaque red one and a half-transparent blue one; the 128
    // shows that transparency survives the PNG.
    return std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128};
  };
  // Relative to the current folder, whose missing folders are made.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path);
  const Scenario::Next next = Drive("frames 2\nscreenshot shots/menu.png", reader);
  // Restored before any assertion can leave the test, so that later tests do not run inside a
  // deleted temporary folder.
  std::filesystem::current_path(previous);
  ASSERT_EQ(next, Scenario::Next::Finished) << driveError;
  // The frames step takes frames 1 and 2 and the screenshot has the third to itself, read after
  // the world has stepped.
  EXPECT_EQ(readAt, 3) << "the frame the screenshot step ran";
  const auto bytes = Files::ReadBytes(folder / "shots" / "menu.png");
  ASSERT_TRUE(bytes);
  const auto image = DecodePng(*bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));

  // The null backend has no picture to give.
  EXPECT_EQ(Run("frames 1\nscreenshot " + (folder / "none.png").string()), 1);
  EXPECT_THAT(log, HasSubstr("t.txt:2: screenshot"));
  EXPECT_THAT(log, HasSubstr("this backend draws no pictures"));
  // A failed screenshot leaves no empty file behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
}

TEST_F(ScenarioTest, DumpWritesPreferencesFilesObjectsAndMaterials) {
  Preferences::SetInt("Coins", 300);
  Preferences::SetString("Name", "Ada");
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "pots" / "pot_vase.json", "{\"a\":1}"));
  const auto file = folder / "out" / "state.json";
  ASSERT_EQ(Run("frames 1\ndump " + file.string()), 0) << log;

  const auto text = Files::ReadText(file);
  ASSERT_TRUE(text);
  const nlohmann::json dump = nlohmann::json::parse(*text);
  EXPECT_EQ(dump["scene"], "Menu");
  EXPECT_EQ(dump["frame"], 1);
  EXPECT_EQ(dump["preferences"], nlohmann::json::parse(R"({"Coins": 300, "Name": "Ada"})"));
  // Files are listed with their size in bytes: {"a":1} has seven.
  EXPECT_EQ(dump["files"]["pots/pot_vase.json"], 7);
  EXPECT_TRUE(dump["files"].contains("prefs.sqlite"));

  std::vector<std::string> objects = dump["objects"];
  // Gives the position in the list, or the list's length when the name is missing, which the check
  // for the hidden button relies on.
  const auto at = [&](const std::string& name) { return std::find(objects.begin(), objects.end(), name) - objects.begin(); };
  // Objects are listed by path, a parent before its children and a whole branch before the next
  // sibling, so Play's label comes ahead of Locked.
  EXPECT_LT(at("Canvas"), at("Canvas/Play"));
  EXPECT_LT(at("Canvas/Play"), at("Canvas/Play/Text"));
  EXPECT_LT(at("Canvas/Play/Text"), at("Canvas/Locked"));
  EXPECT_LT(at("Recorder"), at("Pot"));
  EXPECT_EQ(at("Pot"), long(objects.size()) - 1);
  EXPECT_EQ(at("Canvas/Secret"), long(objects.size())) << "hidden objects are left out";

  ASSERT_EQ(dump["materials"].size(), 1u);
  const nlohmann::json& pot = dump["materials"][0];
  EXPECT_EQ(pot["object"], "Pot");
  EXPECT_EQ(pot["shader"], "Pottery");
  // Widened to a double, 0.1f would print as 0.10000000149011612; the dump has to give 0.1.
  EXPECT_EQ(pot["properties"]["_NormalIntensity"]["float"].dump(), "0.1") << "floats in their shortest form";
  EXPECT_EQ(pot["properties"]["_Diffusecolor"]["color"], nlohmann::json::parse("[1, 0.5, 0.25, 1]"));
  EXPECT_EQ(pot["properties"]["_MainTex"]["texture"], nlohmann::json::parse(R"({"name": "clay", "scale": [2, 3], "offset": [0, 0]})"));
}

// What a scripted check cannot see on screen: the texts shown, and what went to the desktop.
TEST_F(ScenarioTest, DumpWritesTheTextsShownTheAddressesOpenedTheSharesMadeAndTheToasts) {
  // These records are kept outside the world, so entries from earlier tests would otherwise appear
  // in the dump.
  Url::ClearRecorded();
  ShareSheet::ClearRecorded();
  Toast::Clear();
  world.RegisterScene("Shop", [](World& w) {
    GameObject& canvas = ui::CreateCanvas(w, "Canvas");
    ui::CreateText(canvas, "Balance", "300 coins");
    ui::CreateText(canvas, "Hint", "hidden").gameObject().SetActive(false);
    ui::Button& share = ui::CreateButton(canvas, "Share", "Share");
    share.onClick.Add([] {
      OpenUrl("https://example.com/store?id=a%20b");
      ShareSheet::Share("My pot", "/tmp/pot.png", "image/png");
      Toast::Show("Shared");
      Toast::Show("Thanks");
    });
  });
  const auto file = folder / "state.json";
  // The wait of 4 s outlasts the first toast's 3.5 s; with a shorter one the second would not have
  // come on screen before the dump.
  ASSERT_EQ(Run("scene Shop\nframes 3\nclick Share\nwait 4\ndump " + file.string()), 0) << log;
  // Cleared before the checks, so that a failing one cannot leave toasts behind for the next test.
  Toast::Clear();
  const nlohmann::json dump = nlohmann::json::parse(Files::ReadText(file).value_or("null"));
  // The hidden Hint is left out, and a button's label is listed under the path of its own Text
  // child.
  EXPECT_EQ(dump["texts"], nlohmann::json::parse(R"([{"object": "Canvas/Balance", "text": "300 coins"},
                                                     {"object": "Canvas/Share/Text", "text": "Share"}])"));
  // The address is recorded as it was given, with its escapes untouched.
  EXPECT_EQ(dump["addresses"], nlohmann::json::parse(R"(["https://example.com/store?id=a%20b"])"));
  EXPECT_EQ(dump["shares"], nlohmann::json::parse(R"([{"text": "My pot", "path": "/tmp/pot.png", "mime": "image/png"}])"));
  ASSERT_EQ(dump["toasts"].size(), 2u) << dump["toasts"];
  EXPECT_EQ(dump["toasts"][0]["text"], "Shared");
  EXPECT_EQ(dump["toasts"][1]["text"], "Thanks");
  // The second comes on screen when the first has had its 3.5 s.
  EXPECT_NEAR(dump["toasts"][1]["time"].get<double>() - dump["toasts"][0]["time"].get<double>(), Toast::kSeconds, 0.05);
  EXPECT_EQ(dump["toasts"][0]["frame"], 3) << "clicked after the three frames, as a dump there would say";
}

TEST_F(ScenarioTest, AQuitEndsTheRunAndFailsOnlyWithStepsLeft) {
  // The game quits in the frame where Escape goes down, so the frame for its release never runs.
  // As no step is left after it, the run still passes.
  EXPECT_EQ(Run("frames 2\nkey Escape"), 0) << log;
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->updates, 3) << "the frame that quit is the last";

  EXPECT_EQ(Run("key Escape\nlog never"), 1);
  EXPECT_THAT(log, HasSubstr("t.txt:2: log never: the game quit before this step"));

  // Without a script the frame loop ends the same way, well before its frame count.
  AppOptions plain;
  plain.backend = BackendKind::Null;
  plain.dataDir = folder.path.string();
  plain.frames = 100;
  InputRecorder* quitter = nullptr;
  world.RegisterScene("Quits", [&quitter](World& w) {
    quitter = &w.CreateGameObject("Quitter").AddComponent<InputRecorder>();
    // Asks to quit while the scene is being built, before any frame; one frame still runs, and the
    // remaining 99 do not.
    plat::Quit();
  });
  EXPECT_EQ(Application(plain).Run(world, "Quits"), 0);
  ASSERT_NE(quitter, nullptr);
  EXPECT_EQ(quitter->updates, 1);
}

// The frame-time record a stall check reads: one line a frame run, its number and milliseconds;
// a record that cannot be written fails the run.
TEST_F(ScenarioTest, FrameTimesHoldALineForEveryFrameRun) {
  AppOptions options;
  options.frameTimes = (folder / "times.txt").string();
  ASSERT_EQ(Run("frames 3", options), 0) << log;
  const auto text = Files::ReadText(folder / "times.txt");
  ASSERT_TRUE(text);
  std::istringstream lines(*text);
  int expected = 1, frame = 0;
  double milliseconds = -1;
  // Reads a number and a time per turn and stops at the end or at the first thing that is not a
  // number; the end-of-file check below tells the two apart.
  while (lines >> frame >> milliseconds) {
    EXPECT_EQ(frame, expected++);
    EXPECT_GE(milliseconds, 0);
  }
  EXPECT_TRUE(lines.eof()) << "only numbers: " << *text;
  // Raised once for each of the three lines, starting at 1, so it ends at 4.
  EXPECT_EQ(expected, 4) << *text;

  // Run writes t.txt as a plain file, so no folder can be made under that name. The step itself
  // passes; the record alone makes the exit code 1.
  options.frameTimes = (folder / "t.txt" / "times.txt").string();  // under a file, not a folder
  EXPECT_EQ(Run("frames 1", options), 1);
  EXPECT_THAT(log, HasSubstr("Cannot write the frame times"));
}

TEST_F(ScenarioTest, AutoplayRunsTheRegisteredScenario) {
  // Registered under the name that the autoplay option looks up, so the application finds this
  // script instead of a file.
  Scenario::RegisterBuiltIn(std::string(Scenario::kAutoplay), "click Play\nexpect-shown Wheel\n");
  AppOptions options;
  options.autoplay = true;
  EXPECT_EQ(Run("", options), 0) << log;
  // A built-in scenario has no file, so messages carry its name in brackets instead.
  EXPECT_THAT(log, HasSubstr("(autoplay): all 2 steps passed"));
  EXPECT_EQ(Preferences::GetInt("Plays"), 1);

  std::string error;
  EXPECT_FALSE(Scenario::BuiltIn("tour", error));
  EXPECT_THAT(error, HasSubstr("no built-in scenario called \"tour\""));
}

TEST(ScenarioCommandLine, TakesRunAndAutoplayButNotWithFramesOrScreenshot) {
  const auto parse = [](std::vector<const char*> args, std::string& error) {
    // The parser expects the program's name first, as in main, so the rows can list the options
    // alone.
    args.insert(args.begin(), "pottery");
    return ParseCommandLine(int(args.size()), args.data(), error);
  };
  std::string error;
  const auto run = parse({"--headless", "--data-dir", "/tmp/d", "--run", "walk.txt"}, error);
  ASSERT_TRUE(run) << error;
  EXPECT_EQ(run->runScript, "walk.txt");
  // Headless selects the offscreen backend, which is not the null backend the other tests use.
  EXPECT_EQ(run->backend, BackendKind::Offscreen);
  const auto autoplay = parse({"--autoplay"}, error);
  ASSERT_TRUE(autoplay) << error;
  EXPECT_TRUE(autoplay->autoplay);

  // The first row lacks its value; the others combine a script with a second script, a frame count
  // or a screenshot, each of which would also decide how the run goes.
  const std::vector<std::vector<const char*>> refused = {
      {"--run"}, {"--run", "a.txt", "--autoplay"}, {"--run", "a.txt", "--frames", "3"}, {"--autoplay", "--screenshot", "x.png"}};
  for (const auto& args : refused) {
    error.clear();
    EXPECT_FALSE(parse(args, error)) << args.front();
    EXPECT_FALSE(error.empty());
  }
  EXPECT_THAT(UsageText("pottery"), HasSubstr("--run SCRIPT"));
}

// `--run "$SCRIPT"` with the variable unset once opened the game instead of running anything,
// and `--data-dir ""` played on the player's own folder.
TEST(ScenarioCommandLine, AnEmptyValueIsRefusedRatherThanTakenForTheDefault) {
  for (const char* option : {"--run", "--data-dir", "--scene", "--screenshot", "--remote-settings", "--size", "--seed"}) {
    // The arguments around the empty value are valid, so it alone can be the reason for the
    // refusal.
    const char* args[] = {"pottery", "--headless", option, "", "--frames", "2"};
    std::string error;
    EXPECT_FALSE(ParseCommandLine(6, args, error)) << option;
    EXPECT_EQ(error, "option " + std::string(option) + " needs a value");
  }
}

#pragma once
// Scenarios: scripted runs of the game, one step a line, for checks and demonstrations.
//
//   build/pottery --headless --data-dir /tmp/run --run walk.txt   # exit code 0 when every step passed
//   build/pottery --headless --autoplay                           # the game's built-in "autoplay"
//
// Frames have a fixed duration (1/60 s, or --frame-time); shares and addresses are recorded,
// never opened. A script that cannot be read or parsed stops the program before it starts
// (exit code 2); a step that fails ends the run (exit code 1). Either way the message names the
// line: `walk.txt:12: expect-shown Menu: there is no object called "Menu"`.
//
// The language. One step a line; keywords are case-sensitive; arguments are separated by spaces
// or tabs, and double quotes keep spaces in one argument ("Saved shapes"; \" and \\ inside
// quotes). '#' at the start of a word begins a comment (quote a value that starts with '#');
// blank lines are ignored. Positions are screen pixels with the origin at the top left, as a
// person reads a screenshot, and must be on the screen.
//
//   scene NAME             load the scene now
//   wait SECONDS           run frames for that long, rounded to whole frames
//   frames N               run N frames
//   press X Y              move the pointer to (X, Y) and press the button; one frame
//   move X Y               move the pointer (dragging while pressed); one frame
//   release                release the button where the pointer is; one frame
//   tap X Y                press at (X, Y), then release there the next frame; two frames
//   click NAME             click the Button on the active object NAME as ui::Click does, then
//                          run one frame; fails when there is none, or it is not interactable
//   key NAME               press a key for one frame and release it the next: Escape (also the
//                          back key), Backspace, Return, Delete, Left, Right, Home, End, Tab
//   type TEXT...           type the text (the words joined by single spaces); one frame
//   screenshot FILE        draw one frame and save it as a PNG picture
//   expect-shown NAME      an object NAME is active in the hierarchy
//   expect-hidden NAME     no object NAME is active in the hierarchy (hidden or absent)
//   expect-pref KEY VALUE  the preference KEY holds VALUE, an integer or a string
//   expect-file PATH       PATH, relative to the data folder, exists
//   expect-text NAME TEXT  the active object NAME shows exactly TEXT: its own Text, or else the
//                          first active Text under it (a button's label); quote TEXT with spaces
//   dump FILE              write the state as JSON: "scene", "frame", "preferences" (key: value),
//                          "files" (the data folder's files, path: size in bytes), "objects" (the
//                          active objects in hierarchy order, each as its path of names, such as
//                          "Canvas/Play"), "materials" (each MeshRenderer's shared material: its
//                          object, shader and properties, every property with its "float",
//                          "color" [r, g, b, a] and "texture" (name or null, "scale", "offset")),
//                          "texts" (every active Text in hierarchy order: "object", "text"),
//                          "addresses" (the addresses opened, oldest first), "shares" (the shares
//                          made: "text", "path", "mime") and "toasts" (each toast that came on
//                          screen: "text", "time" in game seconds, "frame")
//   log TEXT...            write the text to the debug log
//
// The game adds steps of its own (RegisterStep), such as `order N`, and sections of its own to
// the dump (RegisterDumpSection).
//
// FILE paths are relative to the current folder; missing folders are made. The game quitting
// (plat::Quit) or its window closing ends the run, which then fails if steps remain after the
// one running.
//
// In code: the frame loop calls BeforeFrame before every frame and AfterFrame once the frame is
// drawn, until BeforeFrame says the run is over.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/storage/Json.h"

namespace plat {

class World;

class Scenario {
 public:
  enum class Kind {
    Scene,
    Wait,
    Frames,
    Press,
    Move,
    Release,
    Tap,
    Click,
    Key,
    Type,
    Screenshot,
    ExpectShown,
    ExpectHidden,
    ExpectPref,
    ExpectFile,
    ExpectText,
    Dump,
    Log,
    Game,  // a step the game registered
  };
  struct Step {
    int line = 0;
    std::string written;  // the line as written, for messages
    Kind kind = Kind::Log;
    std::string text;     // name, path or text
    std::string value;    // expect-pref's value, expect-text's text
    double number = 0;    // seconds or frames
    Vector2 point{0, 0};  // top-left origin, as written
    KeyCode key = KeyCode::None;
    std::vector<std::string> args;  // a game step's arguments
  };

  static constexpr size_t kMaxScriptBytes = 1024 * 1024;
  static constexpr std::string_view kAutoplay = "autoplay";  // the one --autoplay runs

  // Parses a script; `source` names it in messages. Gives nothing on a mistake, with `error`
  // naming the line.
  static std::optional<Scenario> Parse(std::string_view text, std::string source, std::string& error);
  static std::optional<Scenario> Load(const std::filesystem::path& file, std::string& error);

  // The game's own scenarios, run with --autoplay ("autoplay") or by name; registered into the
  // engine context.
  static void RegisterBuiltIn(std::string name, std::string text);
  static std::optional<Scenario> BuiltIn(std::string_view name, std::string& error);

  // A step of the game's own: `keyword` with `minWords` to `maxWords` arguments, `usage` for
  // messages ("order N"). `check` looks at the arguments when the script is parsed and `run`
  // does the step when it comes, without a frame; each gives what is wrong, or "" when nothing.
  using StepCheck = std::function<std::string(const std::vector<std::string>& args)>;
  using StepRun = std::function<std::string(World& world, const std::vector<std::string>& args)>;
  static void RegisterStep(std::string keyword, std::string usage, int minWords, int maxWords, StepCheck check, StepRun run);
  // A member of the game's own in what `dump` writes, made when the dump is.
  using DumpSection = std::function<json::Document(const World& world)>;
  static void RegisterDumpSection(std::string name, DumpSection make);

  enum class Next { Frame, Finished, Failed };
  // Runs the steps that need no frame and sets up the input of the next frame. Frame: run one.
  Next BeforeFrame(World& world, InputState& input, float frameSeconds);
  // The finished frame, top row first, RGBA8; empty where nothing draws.
  using FrameReader = std::function<std::vector<uint8_t>(int& width, int& height)>;
  // After the frame is drawn and before it is shown: saves the screenshot a step asked for.
  void AfterFrame(const FrameReader& readFrame);
  // The game ended itself (a quit, a closed window) during the current step: Finished when no
  // step follows it, otherwise Failed.
  Next Ended(std::string_view why);

  const std::string& error() const { return error_; }
  const std::string& source() const { return source_; }
  const std::vector<Step>& steps() const { return steps_; }

 private:
  Scenario(std::string source, std::vector<Step> steps) : source_(std::move(source)), steps_(std::move(steps)) {}

  bool Begin(const Step& step, World& world, const InputState& input, float frameSeconds);
  void Fail(const Step& step, std::string_view message);

  std::string source_;
  std::vector<Step> steps_;
  size_t current_ = 0;
  bool begun_ = false;  // the current step's Begin has run
  long framesInStep_ = 0;
  long frameInStep_ = 0;  // frames of the current step handed out so far
  bool failed_ = false;
  std::string error_;
};

}  // namespace plat

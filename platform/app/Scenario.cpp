/*
 * Turns a line-based script into steps and plays them against a running World, frame by frame.
 * Parsing checks the words, their count and their values before anything runs, so one bad line
 * means no Scenario at all. During play BeforeFrame begins steps and feeds their input, the caller
 * runs the frame, and AfterFrame then takes a screenshot while its step is still the current one.
 * A failure stops the run and its message is kept. Built-in scripts, game steps and dump sections
 * are held by the engine context and must be registered before a script that needs them is parsed
 * or played.
 */
#include "platform/app/Scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Png.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Builders.h"
#include "platform/ui/Text.h"

namespace plat {

namespace {

using Kind = Scenario::Kind;
using Step = Scenario::Step;
using Document = json::Document;

// Stands for "no practical limit" on the words of free-text steps.
constexpr int kMany = 1 << 20;
// This limit and kMaxFrames are also spelled out in the messages of ReadArguments, so change both
// places together.
constexpr double kMaxSeconds = 3600;
constexpr double kMaxFrames = 1'000'000;
// A coarse bound for parsing, when the screen size is not known yet; Begin compares the position
// with the real screen.
constexpr double kMaxCoordinate = 100'000;

// ---- the language -------------------------------------------------------------------------

struct Grammar {
  std::string_view keyword;
  Kind kind;
  // Both limits count the words after the keyword, and a quoted text is one word: expect-text
  // Title "Game over" has two.
  int minWords;
  int maxWords;
  std::string_view usage;
};

// ParseLine searches this table before the game's own steps, so a registered step with one of
// these keywords is not reached.
constexpr Grammar kGrammar[] = {
    {"scene", Kind::Scene, 1, 1, "scene NAME"},
    {"wait", Kind::Wait, 1, 1, "wait SECONDS"},
    {"frames", Kind::Frames, 1, 1, "frames N"},
    {"press", Kind::Press, 2, 2, "press X Y"},
    {"move", Kind::Move, 2, 2, "move X Y"},
    {"release", Kind::Release, 0, 0, "release"},
    {"tap", Kind::Tap, 2, 2, "tap X Y"},
    {"click", Kind::Click, 1, 1, "click NAME"},
    {"key", Kind::Key, 1, 1, "key NAME"},
    {"type", Kind::Type, 1, kMany, "type TEXT"},
    {"screenshot", Kind::Screenshot, 1, 1, "screenshot FILE"},
    {"expect-shown", Kind::ExpectShown, 1, 1, "expect-shown NAME"},
    {"expect-hidden", Kind::ExpectHidden, 1, 1, "expect-hidden NAME"},
    {"expect-pref", Kind::ExpectPref, 2, 2, "expect-pref KEY VALUE"},
    {"expect-file", Kind::ExpectFile, 1, 1, "expect-file PATH"},
    {"expect-text", Kind::ExpectText, 2, 2, "expect-text NAME TEXT"},
    {"dump", Kind::Dump, 1, 1, "dump FILE"},
    {"log", Kind::Log, 1, kMany, "log TEXT"},
};

struct KeyName {
  std::string_view name;
  KeyCode key;
};
constexpr KeyName kKeys[] = {
    {"Escape", KeyCode::Escape}, {"Backspace", KeyCode::Backspace}, {"Return", KeyCode::Return}, {"Delete", KeyCode::Delete},
    {"Left", KeyCode::Left},     {"Right", KeyCode::Right},         {"Home", KeyCode::Home},     {"End", KeyCode::End},
    {"Tab", KeyCode::Tab},
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A step added by the game. The check runs while the script is parsed and may be left empty; run
// does the work when the step begins. Both report a problem as text, with an empty string for
// success.
struct GameStep {
  std::string usage;
  int minWords;
  int maxWords;
  Scenario::StepCheck check;
  Scenario::StepRun run;
};
// What the game added to the language, kept by the engine context like the built-in scripts.
struct GameAdditions {
  std::map<std::string, GameStep, std::less<>> steps;
  std::vector<std::pair<std::string, Scenario::DumpSection>> dumpSections;
};
GameAdditions& Additions() { return EngineContext::Current().Slot<GameAdditions>(); }
std::map<std::string, GameStep, std::less<>>& GameSteps() { return Additions().steps; }
std::vector<std::pair<std::string, Scenario::DumpSection>>& DumpSections() { return Additions().dumpSections; }

std::string Keywords() {
  std::string list;
  for (const Grammar& g : kGrammar) list += (list.empty() ? "" : ", ") + std::string(g.keyword);
  for (const auto& [keyword, step] : GameSteps()) list += ", " + keyword;
  return list;
}

std::string KeyNames() {
  std::string list;
  for (const KeyName& k : kKeys) list += (list.empty() ? "" : ", ") + std::string(k.name);
  return list;
}

// Why a line cannot be read as text: a control character (tabs aside) or broken UTF-8.
std::string TextProblem(std::string_view line) {
  for (size_t i = 0; i < line.size();) {
    const size_t at = i;
    const uint32_t c = Utf8::Next(line, i);
    // A replacement character that used up a single byte marks a broken byte. One really written
    // in the script takes three bytes in UTF-8 and passes.
    if (c == Utf8::kReplacement && i - at == 1) return "the line is not UTF-8 text";
    // The second range is DEL and the C1 controls, which arrive here as decoded characters, not as
    // raw bytes.
    if ((c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F)) return "the line holds a control character";
  }
  return {};
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Splits a line into words: spaces separate, double quotes group, '#' at a word's start ends
// the line. Gives nothing, with `error`, for a quote that is not closed or not at a word's end.
std::optional<std::vector<std::string>> Words(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (true) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    // Only a '#' at a word's start gets here; log a#b keeps it, because the unquoted branch below
    // takes it as an ordinary character.
    if (i == line.size() || line[i] == '#') return words;
    std::string word;
    if (line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        // A backslash escapes just a quote or another backslash. Before anything else it stays in
        // the word, so "a\b" keeps its backslash.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        word += line[i];
      }
      // An escaped quote does not close the word, so a line ending in "abc\" fails here too.
      if (i == line.size()) {
        error = "the quote is not closed";
        return std::nullopt;
      }
      ++i;  // the closing quote
      if (i < line.size() && !IsSpace(line[i])) {
        error = "a closing quote must end the word";
        return std::nullopt;
      }
    } else {
      for (; i < line.size() && !IsSpace(line[i]); ++i) {
        if (line[i] == '"') {
          error = "a quote inside a word (quote the whole word)";
          return std::nullopt;
        }
        word += line[i];
      }
    }
    // An empty pair of quotes still adds a word, an empty one, which lets expect-pref and
    // expect-text ask for an empty value.
    words.push_back(std::move(word));
  }
}

// Accepts the text only if the number uses all of it: "12px" leaves characters over and gives
// nothing. The finite check matters because from_chars also reads "nan", which would slip through
// both range comparisons.
std::optional<double> Number(std::string_view text, double low, double high) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Joins with single spaces, so type a   b types "a b"; spacing inside a quoted word survives.
std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Data folder paths stay inside it.
bool IsInside(const std::filesystem::path& path) {
  if (path.empty() || path.is_absolute()) return false;
  // Compares whole path components: "a..b" is an ordinary name, while "a/../b" is refused even
  // though it would end up inside.
  return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

// Fills the step's arguments from its words; the message says what is wrong.
std::string ReadArguments(Step& step, const std::vector<std::string>& args) {
  // The caller has already checked the number of words, so args[0] and args[1] exist in the cases
  // that read them.
  switch (step.kind) {
    case Kind::Wait: {
      const auto seconds = Number(args[0], 0, kMaxSeconds);
      if (!seconds) return "SECONDS must be a number from 0 to 3600, not " + Quoted(args[0]);
      step.number = *seconds;
      return {};
    }
    case Kind::Frames: {
      const auto frames = Number(args[0], 0, kMaxFrames);
      // The value is read as a double, so 30.0 and 3e1 count as whole numbers as well.
      if (!frames || *frames != std::floor(*frames)) return "N must be a whole number from 0 to 1000000, not " + Quoted(args[0]);
      step.number = *frames;
      return {};
    }
    case Kind::Press:
    case Kind::Move:
    case Kind::Tap: {
      const auto x = Number(args[0], 0, kMaxCoordinate), y = Number(args[1], 0, kMaxCoordinate);
      if (!x || !y) return "X and Y must be pixel positions (0 or more), not " + Quoted(args[0]) + " " + Quoted(args[1]);
      step.point = {float(*x), float(*y)};
      return {};
    }
    case Kind::Key: {
      // Names must match exactly, including case: "escape" is refused.
      const auto it = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyName& k) { return k.name == args[0]; });
      if (it == std::end(kKeys)) return "unknown key " + Quoted(args[0]) + " (" + KeyNames() + ")";
      step.key = it->key;
      return {};
    }
    case Kind::ExpectFile:
      if (!IsInside(args[0])) return "PATH must be relative to the data folder, without \"..\"";
      step.text = args[0];
      return {};
    case Kind::ExpectPref:
      step.text = args[0];
      step.value = args[1];
      return {};
    case Kind::ExpectText:
      // Just the name has to be there; an empty TEXT checks for a Text that shows nothing.
      if (args[0].empty()) return "NAME is empty";
      step.text = args[0];
      step.value = args[1];
      return {};
    case Kind::Type:
    case Kind::Log: step.text = Joined(args); return {};
    // Needs a case of its own: release has no arguments, and the default below reads args[0].
    case Kind::Release: return {};
    // The steps with a single name or file: scene, click, screenshot, expect-shown, expect-hidden
    // and dump.
    default:
      if (args[0].empty()) return "the argument is empty";
      step.text = args[0];
      return {};
  }
}

// The line as the author typed it, without the blanks around it, for failure messages; a comment
// at its end stays. The line must hold something besides blanks, or start would be npos and substr
// would throw. Callers make sure of that by finding a keyword first.
std::string Written(std::string_view line) {
  const size_t start = line.find_first_not_of(" \t");
  return std::string(line.substr(start, line.find_last_not_of(" \t") - start + 1));
}

std::optional<Step> ParseGameStep(std::string_view line, int number, const std::vector<std::string>& words, std::string& error) {
  // ParseLine comes here only after finding the keyword among the game's steps, so the result of
  // find needs no check.
  const GameStep& grammar = GameSteps().find(words.front())->second;
  Step step;
  step.line = number;
  step.kind = Kind::Game;
  step.text = words.front();
  // The words are kept as they are, since only the game's check and run know what they mean.
  step.args.assign(words.begin() + 1, words.end());
  step.written = Written(line);
  if (int(step.args.size()) < grammar.minWords || int(step.args.size()) > grammar.maxWords) {
    error = grammar.usage + ": wrong number of arguments";
    return std::nullopt;
  }
  // The error is still empty at this point, so a step without a check is accepted on its word
  // count alone.
  if (grammar.check) error = grammar.check(step.args);
  if (!error.empty()) {
    error = grammar.usage + ": " + error;
    return std::nullopt;
  }
  return step;
}

// One line into a step; nothing for a blank or comment line. `error` says what is wrong.
std::optional<Step> ParseLine(std::string_view line, int number, std::string& error) {
  if (line.ends_with('\r')) line.remove_suffix(1);  // a file saved with Windows line ends
  error = TextProblem(line);
  if (!error.empty()) return std::nullopt;
  const auto words = Words(line, error);
  // Two cases end here: bad quoting, with the error set, and a blank or comment line, with the
  // error empty. Parse tells them apart by the error, not by the missing step.
  if (!words || words->empty()) return std::nullopt;

  const std::string& keyword = words->front();
  const auto grammar = std::find_if(std::begin(kGrammar), std::end(kGrammar), [&](const Grammar& g) { return g.keyword == keyword; });
  if (grammar == std::end(kGrammar) && GameSteps().contains(keyword)) return ParseGameStep(line, number, *words, error);
  if (grammar == std::end(kGrammar)) {
    error = "unknown step " + Quoted(keyword) + " (the steps are " + Keywords() + ")";
    return std::nullopt;
  }
  const std::vector<std::string> args(words->begin() + 1, words->end());
  if (int(args.size()) < grammar->minWords || int(args.size()) > grammar->maxWords) {
    error = std::string(grammar->usage) + ": wrong number of arguments";
    return std::nullopt;
  }
  Step step;
  step.line = number;
  step.kind = grammar->kind;
  step.written = Written(line);
  error = ReadArguments(step, args);
  if (!error.empty()) {
    error = std::string(grammar->usage) + ": " + error;
    return std::nullopt;
  }
  return step;
}

// The game's own scripts by name, registered into the engine context.
struct BuiltInScripts {
  // The transparent comparison lets BuiltIn search with a string_view without building a string
  // first.
  std::map<std::string, std::string, std::less<>> byName;
};
std::map<std::string, std::string, std::less<>>& BuiltIns() { return EngineContext::Current().Slot<BuiltInScripts>().byName; }

// ---- running ------------------------------------------------------------------------------

// A script's pixel (top-left origin) as the input's position (bottom-left), the way the
// window backend turns the mouse's position.
Vector2 ToInput(const Vector2& p, const InputState& input) { return {p.x, float(input.screen.height) - (p.y + 0.5f)}; }

// Tests only the far edges, since ReadArguments has already refused negative numbers. On a screen
// 540 wide, 539 is inside and 540 is not.
bool OnScreen(const Vector2& p, const InputState& input) {
  return p.x < float(input.screen.width) && p.y < float(input.screen.height);
}

// How many frames a step runs once begun.
long FramesOf(const Step& step, float frameSeconds) {
  switch (step.kind) {
    // Rounds to the nearest frame: 0.5 seconds at 1/60 gives 30 frames, and less than half a frame
    // gives none. The count is fixed when the step begins, so a later change in frame length makes
    // the wait longer or shorter in real time.
    case Kind::Wait: return std::lround(step.number / double(frameSeconds > 0 ? frameSeconds : 1 / 60.0f));
    case Kind::Frames: return long(step.number);
    // Down in the first frame and up in the second, so the game sees the two changes in separate
    // frames.
    case Kind::Tap:
    case Kind::Key: return 2;
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
    case Kind::Click:
    case Kind::Type:
    case Kind::Screenshot: return 1;
    // Steps without frames are finished inside BeforeFrame, so a row of checks all looks at the
    // same moment, between two frames.
    default: return 0;
  }
}

// The input of a step's frame `k`.
void SetInput(const Step& step, long k, InputState& input) {
  switch (step.kind) {
    case Kind::Press:
      // ToInput aims at the middle of the pixel's row: on a screen 960 high, script row 0 becomes
      // 959.5 and row 959 becomes 0.5.
      input.SetPointer(ToInput(step.point, input));
      // The step does not lift the button again. A drag is a press, some move steps and then a
      // release.
      input.SetButton(0, true);
      break;
    case Kind::Move: input.SetPointer(ToInput(step.point, input)); break;
    case Kind::Release: input.SetButton(0, false); break;
    case Kind::Tap:
      input.SetPointer(ToInput(step.point, input));
      input.SetButton(0, k == 0);
      break;
    case Kind::Key: input.SetKey(step.key, k == 0); break;
    case Kind::Type: input.AddTypedText(step.text); break;
    // Wait, frames, click and screenshot let their frames run without input of their own.
    default: break;
  }
}

// Looks through all objects, shown or not, so that after a failed world.Find the message can tell
// a hidden object from a missing one. Objects about to be destroyed count as missing.
bool AnyObjectNamed(const World& world, std::string_view name) {
  return std::any_of(world.objects().begin(), world.objects().end(),
                     [&](const auto& o) { return o->name() == name && !o->IsDestroyPending(); });
}

// An empty result means the click can go ahead. The button may be set even when there is a
// problem, so look at the text first.
std::string ClickProblem(World& world, std::string_view name, ui::Button*& button) {
  GameObject* const object = world.Find(name);
  if (!object)
    return AnyObjectNamed(world, name) ? "the object " + Quoted(name) + " is hidden" : "there is no object called " + Quoted(name);
  button = object->GetComponent<ui::Button>();
  if (!button) return Quoted(name) + " has no Button";
  if (!button->IsInteractable()) return "the button " + Quoted(name) + " is not interactable";
  return {};
}

std::string PreferenceProblem(std::string_view key, std::string_view expected) {
  const std::vector<Preferences::Entry> entries = Preferences::Entries();
  const auto it = std::find_if(entries.begin(), entries.end(), [&](const Preferences::Entry& e) { return e.key == key; });
  if (it == entries.end()) return "the preference " + Quoted(key) + " is not set";
  if (it->isInt) {
    long long wanted = 0;
    const auto [end, ec] = std::from_chars(expected.data(), expected.data() + expected.size(), wanted);
    // Integers are compared by value: "007" becomes 7 and matches a stored 7, while "7x" fails
    // because from_chars stops before the end.
    const bool same = ec == std::errc{} && end == expected.data() + expected.size() && std::to_string(wanted) == it->value;
    return same ? std::string{} : "the preference " + Quoted(key) + " holds the integer " + it->value;
  }
  return it->value == expected ? std::string{} : "the preference " + Quoted(key) + " holds the string " + Quoted(it->value);
}

// The Text an object shows: its own, else the first active one under it (a button's label).
const ui::Text* ShownText(const GameObject& object) {
  // An object's own Text counts only while it is active and enabled; otherwise the search goes on
  // below it.
  if (const ui::Text* own = object.GetComponent<ui::Text>(); own && own->isActiveAndEnabled()) return own;
  for (const Transform* child : object.transform().children()) {
    if (!child->gameObject().activeInHierarchy()) continue;
    // Goes all the way down one child before trying the next, so a Text deep under the first child
    // wins over one directly on the second.
    if (const ui::Text* found = ShownText(child->gameObject())) return found;
  }
  return nullptr;
}

std::string ShownTextProblem(World& world, std::string_view name, std::string_view expected) {
  const GameObject* const object = world.Find(name);
  if (!object)
    return AnyObjectNamed(world, name) ? "the object " + Quoted(name) + " is hidden" : "there is no object called " + Quoted(name);
  const ui::Text* const text = ShownText(*object);
  if (!text) return Quoted(name) + " shows no Text";
  return text->text() == expected ? std::string{} : Quoted(name) + " shows " + Quoted(text->text());
}

bool WriteOut(const std::filesystem::path& file, const void* data, size_t size, std::string& error) {
  std::error_code ec;
  // The path is used as given, not joined to the data folder as for expect-file. A bare file name
  // has no parent and so no folder to make.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create the folder " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  return Files::WriteBytesAtomic(file, data, size, &error);
}

// ---- the dump -----------------------------------------------------------------------------

std::string PathOf(const GameObject& object) {
  const Transform* parent = object.transform().parent();
  // Climbs to the root first, which gives paths such as "Canvas/Panel/Label".
  return parent ? PathOf(parent->gameObject()) + "/" + object.name() : object.name();
}

void AddActive(const GameObject& object, const std::string& parentPath, Document& list) {
  // Stopping here also leaves out everything below the object. Siblings with the same name give
  // equal paths, so entries need not be unique.
  if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
  const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
  list.push_back(path);
  for (const Transform* child : object.transform().children()) AddActive(child->gameObject(), path, list);
}

Document ActiveObjects(const World& world) {
  Document list = Document::array();
  for (const auto& object : world.objects()) {
    // Walks start at the roots only; children are reached through their parents and so are not
    // listed a second time.
    if (!object->transform().parent()) AddActive(*object, {}, list);
  }
  return list;
}

Document PreferenceValues() {
  Document values = Document::object();
  for (const Preferences::Entry& e : Preferences::Entries()) {
    long long number = 0;
    const auto [end, ec] = std::from_chars(e.value.data(), e.value.data() + e.value.size(), number);
    // A string preference holding "12" stays a JSON string, because isInt decides first. An
    // integer entry whose text does not parse in full falls back to its text.
    const bool whole = e.isInt && ec == std::errc{} && end == e.value.data() + e.value.size();
    values[e.key] = whole ? Document(number) : Document(e.value);
  }
  return values;
}

Document DataFiles() {
  const std::filesystem::path& root = DataFolder::Path();
  std::vector<std::pair<std::string, uintmax_t>> files;
  std::error_code ec;
  // With the error_code forms, a folder that cannot be walked shortens the list instead of
  // throwing and failing the dump step.
  for (auto it = std::filesystem::recursive_directory_iterator(root, std::filesystem::directory_options::skip_permission_denied, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Kept apart from ec, which ends the walk: a file that vanishes between listing and measuring
    // is merely skipped.
    std::error_code sizeError;
    if (!it->is_regular_file(sizeError)) continue;
    const uintmax_t size = it->file_size(sizeError);
    // generic_string writes forward slashes on every system, so dumps from different platforms
    // name files alike.
    if (!sizeError) files.emplace_back(it->path().lexically_relative(root).generic_string(), size);
  }
  // Directory iteration has no specified order; after sorting, the same files are added in the
  // same order each time.
  std::sort(files.begin(), files.end());
  Document out = Document::object();
  for (const auto& [path, size] : files) out[path] = size;
  return out;
}

Document Pair(const Vector2& v) { return Document::array({json::FloatValue(v.x), json::FloatValue(v.y)}); }

// Writes the number, the colour and the texture for each property, without choosing between them.
// A property with no texture gets a null name but keeps its scale and offset.
Document PropertyValue(const Material::Property& p) {
  Document texture = Document::object();
  texture["name"] = p.texture ? Document(p.texture->name()) : Document(nullptr);
  texture["scale"] = Pair(p.scale);
  texture["offset"] = Pair(p.offset);
  Document value = Document::object();
  value["float"] = json::FloatValue(p.number);
  value["color"] = Document::array(
      {json::FloatValue(p.color.r), json::FloatValue(p.color.g), json::FloatValue(p.color.b), json::FloatValue(p.color.a)});
  value["texture"] = std::move(texture);
  return value;
}

Document Materials() {
  Document list = Document::array();
  for (const MeshRenderer* renderer : MeshRenderer::all()) {
    // Inactive renderers stay in this list, unlike in the object and text lists, and the "active"
    // field tells them apart. Only those being destroyed are left out.
    if (renderer->IsDestroyPending()) continue;
    // May be null; the entry then has a null shader and an empty set of properties.
    const Material* material = renderer->sharedMaterial.get();
    Document entry = Document::object();
    entry["object"] = PathOf(renderer->gameObject());
    entry["active"] = renderer->isActiveAndEnabled();
    entry["shader"] = material ? Document(material->shader()) : Document(nullptr);
    Document properties = Document::object();
    if (material) {
      for (const Material::Property& p : material->properties()) properties[p.name] = PropertyValue(p);
    }
    entry["properties"] = std::move(properties);
    list.push_back(std::move(entry));
  }
  return list;
}

void AddTexts(const GameObject& object, const std::string& parentPath, Document& list) {
  if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
  const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
  if (const ui::Text* text = object.GetComponent<ui::Text>(); text && text->isActiveAndEnabled()) {
    Document entry = Document::object();
    entry["object"] = path;
    entry["text"] = text->text();
    list.push_back(std::move(entry));
  }
  // The children are visited whether or not this object has a Text, since plain containers often
  // hold the labels.
  for (const Transform* child : object.transform().children()) AddTexts(child->gameObject(), path, list);
}

// Every active Text, in hierarchy order, with its object's path.
Document ActiveTexts(const World& world) {
  Document list = Document::array();
  for (const auto& object : world.objects()) {
    if (!object->transform().parent()) AddTexts(*object, {}, list);
  }
  return list;
}

Document OpenedAddresses() {
  Document list = Document::array();
  for (const std::string& address : Url::Recorded()) list.push_back(address);
  return list;
}

Document SharesMade() {
  Document list = Document::array();
  for (const ShareSheet::Shared& share : ShareSheet::Recorded()) {
    Document entry = Document::object();
    entry["text"] = share.text;
    entry["path"] = share.path;
    entry["mime"] = share.mime;
    list.push_back(std::move(entry));
  }
  return list;
}

Document ToastsShown() {
  Document list = Document::array();
  for (const Toast::Record& toast : Toast::History()) {
    Document entry = Document::object();
    entry["text"] = toast.text;
    entry["time"] = toast.time;
    entry["frame"] = toast.frame;
    list.push_back(std::move(entry));
  }
  return list;
}

Document Dump(const World& world) {
  Document doc = Document::object();
  doc["scene"] = world.activeScene();
  doc["frame"] = Time::frameCount();
  doc["preferences"] = PreferenceValues();
  doc["files"] = DataFiles();
  doc["objects"] = ActiveObjects(world);
  doc["materials"] = Materials();
  doc["texts"] = ActiveTexts(world);
  doc["addresses"] = OpenedAddresses();
  doc["shares"] = SharesMade();
  doc["toasts"] = ToastsShown();
  // Comes last, so a game section named like a built-in one, "files" for instance, replaces its
  // value.
  for (const auto& [name, make] : DumpSections()) doc[name] = make(world);
  return doc;
}

}  // namespace

// ---- parsing ------------------------------------------------------------------------------

std::optional<Scenario> Scenario::Parse(std::string_view text, std::string source, std::string& error) {
  // Load compares the file's size with the same limit before reading it; this check also covers
  // built-in texts and direct callers.
  if (text.size() > kMaxScriptBytes) {
    error = source + ": the script is larger than " + std::to_string(kMaxScriptBytes / 1024) + " KiB";
    return std::nullopt;
  }
  std::vector<Step> steps;
  int number = 0;
  while (!text.empty()) {
    // Blank and comment lines are counted too, so the number in a message matches the one an
    // editor shows.
    ++number;
    const size_t end = text.find('\n');
    // On a last line without a newline, end is npos and substr takes all that is left.
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    std::string problem;
    std::optional<Step> step = ParseLine(line, number, problem);
    if (!problem.empty()) {
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once, as the script stops
      error = source + ":" + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    if (step) steps.push_back(std::move(*step));
  }
  return Scenario(std::move(source), std::move(steps));
}

std::optional<Scenario> Scenario::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = file.string() + ": cannot read the script: " + ec.message();
    return std::nullopt;
  }
  // Checked before reading, so an oversized file is not pulled into memory.
  if (size > kMaxScriptBytes) {
    error = file.string() + ": the script is larger than " + std::to_string(kMaxScriptBytes / 1024) + " KiB";
    return std::nullopt;
  }
  std::string readError;
  const auto text = Files::ReadText(file, &readError);
  if (!text) {
    error = file.string() + ": cannot read the script: " + readError;
    return std::nullopt;
  }
  return Parse(*text, file.string(), error);
}

// A second text under the same name replaces the first. The text is parsed only when BuiltIn asks
// for it, so a mistake in it shows up then and not here.
void Scenario::RegisterBuiltIn(std::string name, std::string text) { BuiltIns()[std::move(name)] = std::move(text); }

// Registering a keyword again replaces the earlier step. Do it before parsing, as a keyword
// unknown at that time is an error.
void Scenario::RegisterStep(std::string keyword, std::string usage, int minWords, int maxWords, StepCheck check, StepRun run) {
  GameSteps()[std::move(keyword)] = {std::move(usage), minWords, maxWords, std::move(check), std::move(run)};
}

void Scenario::RegisterDumpSection(std::string name, DumpSection make) {
  auto& sections = DumpSections();
  const auto same = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == name; });
  // A replaced section keeps its place, so the order of the sections stays that of their first
  // registration.
  if (same != sections.end()) same->second = std::move(make);
  else sections.emplace_back(std::move(name), std::move(make));
}

std::optional<Scenario> Scenario::BuiltIn(std::string_view name, std::string& error) {
  const auto it = BuiltIns().find(name);
  if (it == BuiltIns().end()) {
    error = "the game has no built-in scenario called " + Quoted(name);
    return std::nullopt;
  }
  // The name in parentheses takes the place of a file path in messages, as in "(autoplay):3: ...".
  return Parse(it->second, "(" + it->first + ")", error);
}

// ---- running ------------------------------------------------------------------------------

void Scenario::Fail(const Step& step, std::string_view message) {
  failed_ = true;
  // Gives, for example: demo.txt:12: click Play: there is no object called "Play".
  error_ = source_ + ":" + std::to_string(step.line) + ": " + step.written + ": " + std::string(message);
}

bool Scenario::Begin(const Step& step, World& world, const InputState& input, float frameSeconds) {
  // Both counters are set for each step, because BeforeFrame reads them as soon as this returns to
  // decide whether the step needs a frame.
  framesInStep_ = FramesOf(step, frameSeconds);
  frameInStep_ = 0;
  std::string problem;
  switch (step.kind) {
    case Kind::Scene:
      // A scene step has no frames, so the next step begins right after the load, within the same
      // BeforeFrame call.
      if (!world.LoadSceneNow(step.text)) problem = "there is no scene called " + Quoted(step.text);
      break;
    case Kind::Press:
    case Kind::Tap:
    case Kind::Move:
      if (!OnScreen(step.point, input)) {
        problem = "the position is outside the " + std::to_string(input.screen.width) + " x " + std::to_string(input.screen.height) +
                  " screen";
      }
      break;
    case Kind::Click: {
      ui::Button* button = nullptr;
      problem = ClickProblem(world, step.text, button);
      // Clicks the component directly and leaves the pointer alone, so unlike tap it needs no
      // position. The click happens before the step's one frame runs.
      if (problem.empty() && button) ui::Click(*button);
      break;
    }
    case Kind::ExpectShown:
      if (!world.Find(step.text)) {
        problem = AnyObjectNamed(world, step.text) ? "the object " + Quoted(step.text) + " is hidden"
                                                   : "there is no object called " + Quoted(step.text);
      }
      break;
    case Kind::ExpectHidden:
      // An object that does not exist passes as hidden too.
      if (world.Find(step.text)) problem = "the object " + Quoted(step.text) + " is shown";
      break;
    case Kind::ExpectPref: problem = PreferenceProblem(step.text, step.value); break;
    case Kind::ExpectText: problem = ShownTextProblem(world, step.text, step.value); break;
    case Kind::ExpectFile: {
      std::error_code ec;
      // A folder satisfies this as well as a file, and an error while looking counts as not found.
      if (!std::filesystem::exists(DataFolder::Path() / step.text, ec)) problem = "the data folder has no " + Quoted(step.text);
      break;
    }
    case Kind::Dump: {
      const std::string text = Dump(world).dump(2) + "\n";
      WriteOut(step.text, text.data(), text.size(), problem);
      break;
    }
    case Kind::Log: Debug::Log(step.text); break;
    case Kind::Game: {
      // Looked up again by keyword instead of being stored in the step, so a step registered anew
      // after parsing runs its new code, and one missing from the current engine context fails
      // with a message.
      const auto it = GameSteps().find(step.text);
      problem = it == GameSteps().end() ? "the game has no step " + Quoted(step.text) : it->second.run(world, step.args);
      break;
    }
    // Wait, frames, release, key, type and screenshot have nothing to do at the start; their
    // frames do the work.
    default: break;
  }
  if (!problem.empty()) Fail(step, problem);
  return problem.empty();
}

// Call before each frame, and run the frame only on Next::Frame. For a tap followed by
// expect-shown, the first two calls return Frame with the button down and then up. The third ends
// the tap, makes the check without a frame and goes straight on to the step after it.
Scenario::Next Scenario::BeforeFrame(World& world, InputState& input, float frameSeconds) {
  while (!failed_ && current_ < steps_.size()) {
    const Step& step = steps_[current_];
    if (!begun_) {
      begun_ = true;
      // Scene loading and the game's own steps run arbitrary code in here; a standard exception
      // becomes a failure that names the script line instead of leaving the frame loop.
      try {
        if (!Begin(step, world, input, frameSeconds)) break;
      } catch (const std::exception& e) {
        Fail(step, std::string("the step threw: ") + e.what());
        break;
      }
    }
    if (frameInStep_ < framesInStep_) {
      SetInput(step, frameInStep_, input);
      // Counted before the frame runs, so during a step's last frame the two counters are already
      // equal, which AfterFrame relies on.
      ++frameInStep_;
      return Next::Frame;
    }
    // Reached only on the call after the step's last frame, so AfterFrame still finds that step as
    // the current one.
    ++current_;
    begun_ = false;
  }
  return failed_ ? Next::Failed : Next::Finished;
}

void Scenario::AfterFrame(const FrameReader& readFrame) {
  if (failed_ || current_ >= steps_.size()) return;
  const Step& step = steps_[current_];
  // A screenshot has one frame, and BeforeFrame has already raised the counter to 1, so this lets
  // through exactly the frame just drawn.
  if (step.kind != Kind::Screenshot || !begun_ || frameInStep_ != framesInStep_) return;
  Image image;
  image.pixels = readFrame(image.width, image.height);
  // A backend without pictures returns no pixels. The size must also fit the stated dimensions
  // before encoding: 540 x 960 needs 2,073,600 bytes.
  if (image.pixels.empty() || image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) {
    Fail(step, "this backend draws no pictures (run with --headless)");
    return;
  }
  const std::vector<uint8_t> png = EncodePng(image);
  std::string problem;
  // A failed write is noticed by the next BeforeFrame call, which returns Failed.
  if (!WriteOut(step.text, png.data(), png.size(), problem)) Fail(step, problem);
}

// Gives the result when the run stops before the script has ended it. A failure already recorded
// keeps its own message.
Scenario::Next Scenario::Ended(std::string_view why) {
  if (failed_) return Next::Failed;
  // A step that has begun counts as done, so stopping during the last one is still a success. With
  // five steps, stopping in the step at index 4 gives 5 and finishes; stopping at index 2 blames
  // the step at index 3.
  const size_t following = begun_ ? current_ + 1 : current_;
  if (following >= steps_.size()) return Next::Finished;
  Fail(steps_[following], std::string(why) + " before this step");
  return Next::Failed;
}

}  // namespace plat

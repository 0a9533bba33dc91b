// The command line: the input split at zero bytes into the arguments after the program's name.
#include <vector>

#include "fuzz/FuzzInput.h"
#include "platform/app/Application.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  std::vector<std::string> words{"pottery"};
  std::string word;
  for (const char c : fuzz::Text(data, size)) {
    if (c == '\0') {
      words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  if (words.size() > 64) return 0;
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);

  std::string error;
  const auto options = plat::ParseCommandLine(int(words.size()), argv.data(), error);
  if (!options) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  // What the rest of the game takes for granted of parsed options.
  const plat::AppOptions& o = *options;
  if (o.width < 1 || o.width > 8192 || o.height < 1 || o.height > 8192) __builtin_trap();
  if (o.frames != -1 && o.frames < 1) __builtin_trap();
  if (!(o.frameSeconds == 0 || (o.frameSeconds > 0 && o.frameSeconds <= 1))) __builtin_trap();
  if (o.autoplay && !o.runScript.empty()) __builtin_trap();
  if ((o.autoplay || !o.runScript.empty()) && (o.frames != -1 || !o.screenshot.empty())) __builtin_trap();
  return 0;
}

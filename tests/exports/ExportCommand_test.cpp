// `pottery --export POT --out FILE`: what it refuses, and how, before and after it reads the
// collection; and the options it takes.
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "tests/TempDataFolder.h"
#include "tests/exports/ExportFixtures.h"

using namespace exportstest;

namespace {

// Runs the game's program as a child process on a temporary data folder and checks its exit code,
// its printed words and the file it leaves. The fixture stores two pots, then overwrites one mesh
// file with JSON that breaks off; that step has to follow Store, which writes a whole mesh for
// both. Export hands the same folder to the child. The option test at the end starts no program:
// it calls the parser directly and reads its result and message.
struct ExportCommand : ::testing::Test {
  TempDataFolder folder;
  void SetUp() override {
    Store({{PlainPot("pot_good", "C08040"), Shaped()}, {PlainPot("pot_damaged", "C08040"), Cylinder()}});
    plat::Files::WriteTextAtomic(folder / "pot_damaged.json", "{\"_radius\": [0.5, ");
  }
  // The shell empties run.txt before each run, so the output returned is that of this run alone.
  ProgramRun Export(const std::string& pot, const std::filesystem::path& out, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"--data-dir", folder.path.string(), "--export", pot, "--out", out.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunPottery(arguments, folder / "run.txt");
  }
};

}  // namespace

// Code 2 goes with an --out whose extension names no format, code 1 with a pot or a path that
// fails. The two accepted cases use the same good pot and folder, so a refusal comes from the one
// thing its case changes.
TEST_F(ExportCommand, RefusesWhatItCannotWriteWithAClearMessageAndNoFile) {
  struct Case {
    const char* what;
    std::string pot;
    std::filesystem::path out;
    int code;
    const char* says;
  };
  // Nothing can be created below a regular file, not even by root, whom a folder without write
  // permission would not stop.
  const std::filesystem::path underAFile = folder / "CharacterData.txt" / "pot.gif";
  const Case cases[] = {
      {"unknown pot", "pot_nobody", folder / "x.gif", 1, "there is no pot called 'pot_nobody'"},
      {"damaged mesh file", "pot_damaged", folder / "x.gif", 1, "the shape of 'pot_damaged' cannot be read"},
      {"unwritable path", "pot_good", underAFile, 1, "cannot write"},
      {"unknown extension", "pot_good", folder / "x.obj", 2, "its extension names no format (.stl, .glb or .gif)"},
      {"no extension", "pot_good", folder / "x", 2, "its extension names no format"},
      {"print", "pot_good", folder / "x.stl", 0, "Exported"},
      {"model", "pot_good", folder / "x.glb", 0, "Exported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = Export(c.pot, c.out);
    EXPECT_EQ(run.code, c.code) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    // The accepted cases write x.stl and x.glb, names no refused case uses, so a file found here
    // comes from a refusal.
    if (c.code != 0) {
      EXPECT_FALSE(plat::Files::MayExist(c.out)) << "nothing is left under the name";
    }
  }
}

TEST_F(ExportCommand, ADataFolderThatIsNotThereIsNamedAndNotMade) {
  const std::filesystem::path missing = folder / "no such folder";
  // Export would pass the fixture's folder, so the arguments are written out. The output file lies
  // in the folder that exists, since the shell opens it before the program starts.
  const ProgramRun run = RunPottery({"--data-dir", missing.string(), "--export", "pot_good", "--out", (folder / "x.gif").string()},
                                    folder / "run.txt");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.output.find("there is no data folder " + missing.string()), std::string::npos) << run.output;
  EXPECT_FALSE(plat::Files::MayExist(missing));
}

TEST_F(ExportCommand, RunsBesideAGameThatHoldsTheDataFolder) {
  std::string why;
  // This process keeps the hold until the test returns, so it is still held while the child
  // exports.
  const std::optional<plat::DataFolder::Hold> game = plat::DataFolder::Hold::Take(why);
  ASSERT_TRUE(game) << why;
  const ProgramRun run = Export("pot_good", folder / "beside.gif");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(plat::Files::MayExist(folder / "beside.gif"));
}

TEST(ExportOptions, AreReadCheckedAndListed) {
  struct Case {
    std::vector<const char*> arguments;
    const char* error;  // empty: accepted
  };
  // A NaN fails every ordered comparison, so a check for values at or below 0 would let "nan"
  // pass; "0" tries the limit itself.
  const Case cases[] = {
      {{"--export", "pot_a", "--out", "a.stl", "--height-mm", "80", "--wall-mm", "2.5"}, ""},
      {{"--export", "pot_a"}, "--export and --out go together"},
      {{"--out", "a.stl"}, "--export and --out go together"},
      {{"--export", "pot_a", "--out", "a.stl", "--height-mm", "0"}, "--height-mm needs millimetres above 0"},
      {{"--export", "pot_a", "--out", "a.stl", "--wall-mm", "thin"}, "--wall-mm needs millimetres above 0"},
      {{"--export", "pot_a", "--out", "a.stl", "--wall-mm", "nan"}, "--wall-mm needs millimetres above 0"},
      {{"--export", "pot_a", "--out", "a.gif", "--autoplay"}, "--export runs no game"},
      {{"--export", "", "--out", "a.gif"}, "option --export needs a value"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"pottery"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string error;
    const auto options = plat::ParseCommandLine(int(argv.size()), argv.data(), error);
    SCOPED_TRACE(error);
    if (std::string(c.error).empty()) {
      ASSERT_TRUE(options);
      EXPECT_EQ(options->exportPot, "pot_a");
      EXPECT_EQ(options->exportOut, "a.stl");
      EXPECT_FLOAT_EQ(options->heightMm, 80);
      EXPECT_FLOAT_EQ(options->wallMm, 2.5f);
    } else {
      EXPECT_FALSE(options);
      EXPECT_NE(error.find(c.error), std::string::npos);
    }
  }
  const char* plain[] = {"pottery", "--export", "pot_a", "--out", "a.stl"};
  std::string error;
  // Neither size is given, so 120 and 3 are the parser's own defaults.
  const auto defaults = plat::ParseCommandLine(5, plain, error);
  ASSERT_TRUE(defaults);
  EXPECT_FLOAT_EQ(defaults->heightMm, 120);
  EXPECT_FLOAT_EQ(defaults->wallMm, 3);
  const std::string usage = plat::UsageText("pottery");
  for (const char* option : {"--export POT --out FILE", "--height-mm H", "--wall-mm W", ".stl", ".glb", ".gif"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

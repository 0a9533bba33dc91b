// The turntable GIF as the command line makes it with no display, read back by the game's own
// GIF reader and by gifsicle: one full turn, looping, its frames' delay, the pot in the middle.
#include <gtest/gtest.h>

#include <regex>

#include "exports/Turntable.h"
#include "platform/storage/Png.h"
#include "tests/TempDataFolder.h"
#include "tests/exports/ExportFixtures.h"

using namespace exportstest;
using Cobalune::Pottery::Exports::Turntable;

namespace {

struct TurntableExport : ::testing::Test {
  TempDataFolder folder;

  // Blue plain clay in the cylinder's shape, and a painted pot with a belly and a neck.
  void SetUp() override {
    auto painted = PlainPot("pot_painted", "FFFFFF");
    painted.category = 2, painted.Id = 0;
    Store({{PlainPot("pot_blue", "2E64D2"), Cylinder()}, {painted, Shaped()}});
  }

  plat::GifAnimation Export(const std::string& pot, std::vector<uint8_t>* bytes = nullptr) {
    const std::filesystem::path out = folder / (pot + ".gif");
    const ProgramRun run = RunPottery({"--data-dir", folder.path.string(), "--export", pot, "--out", out.string()},
                                      folder / "run.txt");
    EXPECT_EQ(run.code, 0) << run.output;
    const auto file = plat::Files::ReadBytes(out);
    EXPECT_TRUE(file) << run.output;
    if (!file) return {};
    if (bytes) *bytes = *file;
    EXPECT_LT(file->size(), 5u << 20);
    std::string error;
    const auto gif = plat::DecodeGif(*file, {}, &error);
    EXPECT_TRUE(gif) << error;
    return gif.value_or(plat::GifAnimation{});
  }
};

std::array<int, 3> Centre(const plat::GifAnimation& gif, size_t frame) {
  const uint8_t* p = &gif.frames[frame].rgba[(size_t(gif.height / 2) * size_t(gif.width) + size_t(gif.width / 2)) * 4];
  return {p[0], p[1], p[2]};
}

}  // namespace

TEST_F(TurntableExport, OneLoopingTurnOf36FramesWithThePotInTheMiddle) {
  const plat::GifAnimation gif = Export("pot_blue");
  ASSERT_EQ(gif.frames.size(), size_t(Turntable::kFrames));
  EXPECT_EQ(gif.width, Turntable::kSide);
  EXPECT_EQ(gif.height, Turntable::kSide);
  for (const plat::GifFrame& f : gif.frames) EXPECT_EQ(f.delayMs, Turntable::kDelayCentiseconds * 10);
  // The blue clay, lit, not the warm backdrop behind it.
  const auto [r, g, b] = Centre(gif, 0);
  EXPECT_GT(b, r + 40) << r << " " << g << " " << b;
  EXPECT_GT(b, g);
}

TEST_F(TurntableExport, APaintedPotTurnsFromFrameToFrame) {
  const plat::GifAnimation gif = Export("pot_painted");
  ASSERT_EQ(gif.frames.size(), size_t(Turntable::kFrames));
  EXPECT_NE(gif.frames[0].rgba, gif.frames[9].rgba) << "a quarter turn shows another side of the design";
  // The last frame is a step short of the first, so the loop goes on without a stutter.
  EXPECT_NE(gif.frames[35].rgba, gif.frames[0].rgba);
}

TEST_F(TurntableExport, GifsicleReadsTheLoopAndEveryFramesDelay) {
  if (std::system("command -v gifsicle > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "gifsicle is not installed (scripts/install-deps installs it)";
  std::vector<uint8_t> bytes;
  Export("pot_blue", &bytes);
  ASSERT_FALSE(bytes.empty());
  const ProgramRun info = [&] {
    const std::string command = "gifsicle --info '" + (folder / "pot_blue.gif").string() + "' > '" + (folder / "info.txt").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    return ProgramRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, plat::Files::ReadText(folder / "info.txt").value_or("")};
  }();
  ASSERT_EQ(info.code, 0) << info.output;
  EXPECT_NE(info.output.find("36 images"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("logical screen 512x512"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("loop forever"), std::string::npos) << info.output;
  const std::regex delay("delay 0\\.08s");
  EXPECT_EQ(std::distance(std::sregex_iterator(info.output.begin(), info.output.end(), delay), std::sregex_iterator()), 36);
}

#include "platform/ui/GifImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "tests/TempDataFolder.h"
#include "tests/shell/PromoTestFiles.h"

using namespace plat;
using promotest::FullFrame;
using promotest::TestGifFrame;
using promotest::WriteGif;

namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kWhite{255, 255, 255, 255};

Color32 PixelOf(const GifAnimation& gif, int frame, int x, int y) {
  const uint8_t* p = &gif.frames[size_t(frame)].rgba[(size_t(y) * size_t(gif.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// 4 x 4: red all over, then green over the top-left 2 x 2, then blue at the bottom-right pixel.
std::vector<uint8_t> LayeredGif(int secondDisposal) {
  return WriteGif(4, 4, {kRed, kGreen, kBlue},
                  {FullFrame(4, 4, 0, 10, 1), TestGifFrame{0, 0, 2, 2, 20, secondDisposal, {1, 1, 1, 1}},
                   TestGifFrame{3, 3, 1, 1, 0, 1, {2}}});
}

}  // namespace

TEST(GifDecode, GivesEveryFrameWithItsDelay) {
  const auto gif = DecodeGif(LayeredGif(1));
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->width, 4);
  EXPECT_EQ(gif->height, 4);
  ASSERT_EQ(gif->frames.size(), 3u);
  EXPECT_EQ(gif->frames[0].delayMs, 100);
  EXPECT_EQ(gif->frames[1].delayMs, 200);
  EXPECT_EQ(gif->frames[2].delayMs, 0);
  for (const GifFrame& f : gif->frames) EXPECT_EQ(f.rgba.size(), 4u * 4u * 4u);
}

// Each frame is the whole screen as it looks then; a frame's disposal says what the next one is
// drawn over. "Previous" (3) is where stb's own whole-file loader reads outside its buffer.
TEST(GifDecode, ComposesEachFrameOverTheOthersByTheirDisposal) {
  struct Case {
    int disposal;
    Color32 topLeftInLastFrame;
  } cases[] = {{1, kGreen}, {3, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disposal);
    const auto gif = DecodeGif(LayeredGif(c.disposal));
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->frames.size(), 3u);
    EXPECT_EQ(PixelOf(*gif, 0, 0, 0), kRed);
    EXPECT_EQ(PixelOf(*gif, 1, 0, 0), kGreen);
    EXPECT_EQ(PixelOf(*gif, 1, 3, 0), kRed) << "outside the second frame's rectangle";
    EXPECT_EQ(PixelOf(*gif, 2, 0, 0), c.topLeftInLastFrame);
    EXPECT_EQ(PixelOf(*gif, 2, 3, 3), kBlue);
    EXPECT_EQ(PixelOf(*gif, 2, 2, 3), kRed);
  }
}

TEST(GifDecode, RefusesWhatIsNotASmallWholeGifBeforeDecoding) {
  const std::vector<uint8_t> good = promotest::TwoColourGif(kRed, kBlue);
  std::vector<uint8_t> huge = WriteGif(5000, 8, {kRed}, {});  // a header only: refused on its size alone
  std::vector<uint8_t> empty = WriteGif(0, 0, {kRed}, {});
  std::vector<uint8_t> junk = WriteGif(4, 4, {kRed}, {});
  junk.back() = 0x55;  // an unknown block where the first frame should be
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    GifLimits limits;
    const char* error;
  } cases[] = {
      {"over 4096 a side", huge, {}, "too large"},
      {"over a lowered side", good, {.maxSide = 3}, "too large"},
      {"no pixels", empty, {}, "empty picture"},
      {"a PNG", promotest::SolidPng(2, 2, kRed), {}, "not a GIF"},
      {"nothing", {}, {}, "not a GIF"},
      {"no frame before a damaged block", junk, {}, "damaged GIF"},
      {"one frame over the budget", good, {.maxDecodedBytes = 63}, "too large"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeGif(c.bytes, c.limits, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(GifDecode, StopsAtTheFrameAndByteLimitsAndKeepsWhatCameBeforeABreak) {
  const std::vector<uint8_t> three = LayeredGif(1);
  EXPECT_EQ(DecodeGif(three, {.maxFrames = 2})->frames.size(), 2u);
  EXPECT_EQ(DecodeGif(three, {.maxDecodedBytes = 2 * 64})->frames.size(), 2u);
  std::vector<uint8_t> broken = promotest::TwoColourGif(kRed, kBlue);
  broken.back() = 0x55;  // an unknown block where the end should be
  const auto partial = DecodeGif(broken);
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->frames.size(), 2u);
  EXPECT_EQ(PixelOf(*partial, 1, 0, 0), kBlue);
}

TEST(GifDecode, HeadersTellTheirSizeAndThePngDecoderTakesOnlyPngs) {
  EXPECT_EQ(GifSize(WriteGif(5000, 300, {}, {}).data(), 800)->width, 5000);
  EXPECT_EQ(GifSize(WriteGif(5000, 300, {}, {}).data(), 800)->height, 300);
  const auto png = promotest::PngHeader(70000, 9);
  EXPECT_EQ(PngSize(png.data(), png.size())->width, 70000);
  EXPECT_EQ(PngSize(png.data(), png.size())->height, 9);
  EXPECT_FALSE(PngSize(png.data(), 20)) << "cut before the size";
  const auto gif = promotest::TwoColourGif(kRed, kBlue);
  EXPECT_FALSE(PngSize(gif.data(), gif.size()));
  EXPECT_FALSE(GifSize(png.data(), png.size()));
  EXPECT_FALSE(DecodePng(gif)) << "stb reads GIFs too, DecodePng must not";
  EXPECT_TRUE(DecodePng(promotest::SolidPng(3, 2, kRed)));
  // A chunk claiming more bytes than there are would have stb set aside that much first.
  std::vector<uint8_t> lying = promotest::SolidPng(3, 2, kRed);
  const auto idat = std::search(lying.begin(), lying.end(), std::begin("IDAT"), std::end("IDAT") - 1);
  ASSERT_NE(idat, lying.end());
  idat[-4] = 0x7F;
  EXPECT_FALSE(DecodePng(lying));
  std::vector<uint8_t> cut = promotest::SolidPng(3, 2, kRed);
  cut.resize(cut.size() - 12);  // no IEND
  EXPECT_FALSE(DecodePng(cut));
}

// ---- made for drawing --------------------------------------------------------------------------

TEST(GifForDrawing, FramesAreKeptAtTheSizeTheyAreDrawnRowsBottomFirstWithinTheBudget) {
  // 8 x 4: the left half red, the right half blue; drawn over 2 x 2 pixels it needs 4 x 2.
  const std::vector<uint8_t> bytes = WriteGif(8, 4, {kRed, kBlue},
                                              {TestGifFrame{0, 0, 8, 4, 10, 1,
                                                            std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1,
                                                                                 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1}},
                                               FullFrame(8, 4, 1, 20)});
  const ui::GifImage::Decoded small = ui::DecodeGifForDrawing(bytes, {}, {2, 2}, 1024, 1 << 20);
  ASSERT_EQ(small.frames.size(), 2u) << small.error;
  EXPECT_EQ(small.frames[0].width, 4);
  EXPECT_EQ(small.frames[0].height, 2);
  EXPECT_EQ(small.delaysMs, (std::vector<int>{100, 200}));
  const auto pixel = [](const Image& image, int x, int y) {
    const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return Color32{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(pixel(small.frames[0], 0, 0), kRed);
  EXPECT_EQ(pixel(small.frames[0], 3, 1), kBlue);
  EXPECT_EQ(pixel(small.frames[1], 1, 0), kBlue);
  // A side cap, and a budget with room for one frame only: a shorter loop.
  const ui::GifImage::Decoded capped = ui::DecodeGifForDrawing(bytes, {}, {100, 100}, 2, 2 * 1 * 4);
  ASSERT_EQ(capped.frames.size(), 1u);
  EXPECT_EQ(capped.frames[0].width, 2);
  EXPECT_EQ(capped.frames[0].height, 1);
  const ui::GifImage::Decoded none = ui::DecodeGifForDrawing(bytes, {}, {100, 100}, 2, 7);
  EXPECT_TRUE(none.frames.empty());
  EXPECT_FALSE(none.error.empty());
}

// ---- the view ---------------------------------------------------------------------------------

namespace {

struct GifImageTest : ::testing::Test {
  TempDataFolder folder;
  World world;
  ui::Image* image = nullptr;
  ui::GifImage* gif = nullptr;
  int listener = 0;
  std::string log;

  void SetUp() override {
    Debug::SetEcho(false);
    listener = Debug::AddLogListener([this](LogType, std::string_view m) { log += std::string(m) + "\n"; });
    GameObject& o = world.CreateGameObject("Gif");
    image = &o.AddComponent<ui::Image>();
    gif = &o.AddComponent<ui::GifImage>();
    world.StepFrame(0.05f);
  }
  void TearDown() override {
    Debug::RemoveLogListener(listener);
    Debug::SetEcho(true);
  }
  std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    auto path = folder / name;
    EXPECT_TRUE(Files::WriteBytesAtomic(path, bytes));
    return path;
  }
  // Loads and waits for the decoding thread.
  bool Load(const std::filesystem::path& path) {
    gif->LoadFile(path);
    return gif->FinishLoad();
  }
  Color32 Shown() const { return ToColor32(image->sprite.texture->GetPixel(0, 3)); }  // top-left pixel
};

}  // namespace

TEST_F(GifImageTest, PlaysFramesForTheirDelaysUnderAFixedFrameTime) {
  // 0.1 s red, 0.3 s green, then a frame with no delay, shown 0.1 s as browsers do.
  const auto bytes = WriteGif(4, 4, {kRed, kGreen, kBlue}, {FullFrame(4, 4, 0, 10), FullFrame(4, 4, 1, 30), FullFrame(4, 4, 2, 0)});
  ASSERT_TRUE(Load(Write("a.gif", bytes)));
  EXPECT_EQ(gif->FrameCount(), 3);
  EXPECT_FLOAT_EQ(gif->FrameSeconds(2), 0.1f);
  EXPECT_EQ(Shown(), kRed);
  // Frames of 0.035 s, which never end on a frame change: the loop is 0.5 s long, so at 0.7 s
  // it is 0.2 s into its second round.
  std::string seen;
  for (int i = 0; i < 20; ++i) {
    world.StepFrame(0.035f);
    seen += char('0' + gif->CurrentFrame());
    EXPECT_EQ(image->sprite.texture, gif->FrameTexture(gif->CurrentFrame()));
  }
  EXPECT_EQ(seen, "00111111111222000111");
  // A long hitch skips whole loops and lands where the clock says: 1000.85 s is 0.35 s in.
  world.StepFrame(1000.15f);
  EXPECT_EQ(gif->CurrentFrame(), 1);
  world.StepFrame(0.07f);
  EXPECT_EQ(gif->CurrentFrame(), 2);
}

// The decoding happens elsewhere: the frame loop takes the frames once they are ready, the
// animation before plays on meanwhile, and whoever asked hears of it once.
TEST_F(GifImageTest, DecodesOnAnotherThreadAndReportsEachLoadOnceInALaterFrame) {
  ASSERT_TRUE(Load(Write("first.gif", promotest::TwoColourGif(kRed, kBlue))));
  std::vector<bool> reports;
  gif->LoadFile(Write("second.gif", promotest::TwoColourGif(kGreen, kWhite)), [&](bool loaded) { reports.push_back(loaded); });
  EXPECT_TRUE(gif->IsLoading());
  EXPECT_TRUE(reports.empty()) << "never from inside LoadFile for a file not shown before";
  EXPECT_EQ(Shown(), kRed) << "the animation before plays on";
  for (int i = 0; i < 2000 && reports.empty(); ++i) {
    world.StepFrame(0.001f);
    if (reports.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_FALSE(gif->IsLoading());
  EXPECT_EQ(Shown(), kGreen);

  // A load started over one still decoding: the first ends unfinished, the second plays.
  std::vector<std::string> order;
  gif->LoadFile(Write("third.gif", promotest::TwoColourGif(kBlue, kRed)),
                [&](bool loaded) { order.push_back(loaded ? "third" : "third unfinished"); });
  gif->LoadFile(folder / "first.gif", [&](bool loaded) { order.push_back(loaded ? "first" : "first refused"); });
  EXPECT_EQ(order, (std::vector<std::string>{"third unfinished", "first"})) << "first.gif was shown before: at once";
  EXPECT_EQ(Shown(), kRed);
  for (int i = 0; i < 5; ++i) world.StepFrame(0.001f);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(GifImageTest, ShowsAnUnchangedFileAgainWithoutDecodingAndAChangedOneAfresh) {
  const auto a = Write("a.gif", promotest::TwoColourGif(kRed, kBlue));
  ASSERT_TRUE(Load(a));
  const std::set<Texture2D*> made = {gif->FrameTexture(0).get(), gif->FrameTexture(1).get()};
  ASSERT_EQ(made.size(), 2u);
  const uint64_t version = gif->FrameTexture(0)->version();
  for (int i = 0; i < 50; ++i) {
    world.StepFrame(0.03f);
    EXPECT_TRUE(made.count(image->sprite.texture.get()));
  }
  EXPECT_EQ(gif->FrameTexture(0)->version(), version) << "switching frames uploads nothing";
  ASSERT_TRUE(Load(Write("b.gif", promotest::TwoColourGif(kGreen, kWhite))));
  EXPECT_EQ(Shown(), kGreen);

  gif->LoadFile(a);
  EXPECT_FALSE(gif->IsLoading()) << "shown before: nothing to decode";
  EXPECT_EQ((std::set<Texture2D*>{gif->FrameTexture(0).get(), gif->FrameTexture(1).get()}), made);
  EXPECT_EQ(gif->FrameTexture(0)->version(), version);
  EXPECT_EQ(gif->CurrentFrame(), 0);
  EXPECT_EQ(Shown(), kRed);

  // The same name with other frames (another size on disk) is decoded again.
  Write("a.gif", WriteGif(4, 4, {kWhite, kBlue, kGreen}, {FullFrame(4, 4, 0, 10), FullFrame(4, 4, 1, 10), FullFrame(4, 4, 2, 10)}));
  ASSERT_TRUE(Load(a));
  EXPECT_EQ(gif->FrameCount(), 3);
  EXPECT_EQ(Shown(), kWhite);

  // Nothing beyond the budget is kept: with none, only the one playing stays.
  gif->keptBytes = 0;
  ASSERT_TRUE(Load(folder / "b.gif"));
  gif->LoadFile(a);
  EXPECT_TRUE(gif->IsLoading()) << "let go of when b.gif took its place";
  EXPECT_TRUE(gif->FinishLoad());
}

TEST_F(GifImageTest, RefusedFilesLeaveNoPictureAndALogLine) {
  const auto good = Write("good.gif", promotest::TwoColourGif(kRed, kBlue));
  const auto huge = Write("huge.gif", WriteGif(4097, 2, {kRed}, {}));  // refused on its header
  const auto png = Write("picture.gif", promotest::SolidPng(4, 4, kRed));
  gif->maxFileBytes = 2000;
  const auto big = Write("big.gif", WriteGif(40, 40, {kRed}, {FullFrame(40, 40, 0, 10)}));  // over 2000 bytes
  for (const auto& path : {huge, png, big, folder / "missing.gif"}) {
    ASSERT_TRUE(Load(good));
    log.clear();
    std::optional<bool> reported;
    gif->LoadFile(path, [&](bool loaded) { reported = loaded; });
    EXPECT_FALSE(gif->FinishLoad()) << path;
    EXPECT_EQ(reported, false) << path;
    EXPECT_FALSE(gif->IsLoaded());
    EXPECT_FALSE(image->sprite) << path;
    EXPECT_NE(log.find("GIF refused: "), std::string::npos) << path;
    world.StepFrame(0.5f);  // nothing to play, nothing breaks
  }
}

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "platform/storage/Preferences.h"
#include "tests/TempDataFolder.h"

using namespace plat;

TEST(Files, AnAtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
  const TempDataFolder folder;
  const auto file = folder / "CharacterData.txt";
  ASSERT_TRUE(Files::WriteTextAtomic(file, "old"));
  ASSERT_TRUE(Files::WriteTextAtomic(file, "new content"));
  EXPECT_EQ(Files::ReadText(file).value_or(""), "new content");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(Files, AFailedWriteKeepsTheOldContent) {
  const TempDataFolder folder;
  const auto file = folder / "pot.json";
  ASSERT_TRUE(Files::WriteTextAtomic(file, "kept"));
  // A file size limit makes the write fail part-way, for root too.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string error;
  const bool wrote = Files::WriteTextAtomic(file, std::string(4096, 'x'), &error);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(wrote);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(Files::ReadText(file).value_or(""), "kept");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path)) ++entries;
  EXPECT_EQ(entries, 1) << "the temporary file is gone";
}

TEST(Png, RoundTripsRgbAndRgbaAndRefusesDamage) {
  for (const int channels : {3, 4}) {
    Image image{3, 2, channels, {}};
    for (int i = 0; i < 3 * 2 * channels; ++i) image.pixels.push_back(uint8_t(i * 13));
    const auto decoded = DecodePng(EncodePng(image));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    for (int p = 0; p < 6; ++p) {
      for (int c = 0; c < channels; ++c) EXPECT_EQ(decoded->pixels[size_t(p * 4 + c)], image.pixels[size_t(p * channels + c)]);
    }
  }
  EXPECT_FALSE(DecodePng({0x89, 'P', 'N', 'G', 1, 2, 3}));
  EXPECT_FALSE(DecodePng({}));
}

TEST(Preferences, KeepIntegersAndStringsAcrossAReopen) {
  const TempDataFolder folder;
  Preferences::SetInt("Coins", 300);
  Preferences::SetString("privacy", "accepted");
  Preferences::SetString("a'); DROP TABLE prefs; --", "harmless");
  Preferences::UseFile({});  // close; the next call reopens the file
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 300);
  EXPECT_EQ(Preferences::GetString("privacy"), "accepted");
  EXPECT_EQ(Preferences::GetString("a'); DROP TABLE prefs; --"), "harmless");
  EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
  EXPECT_EQ(Preferences::GetInt("privacy", 5), 5) << "a string is not read as a number";
  EXPECT_TRUE(Preferences::HasKey("Coins"));
  Preferences::DeleteKey("Coins");
  EXPECT_FALSE(Preferences::HasKey("Coins"));
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite"));
}

TEST(Preferences, ADamagedFileIsSetAsideAndANewStoreStarts) {
  const TempDataFolder folder;
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "prefs.sqlite", std::string(4096, 'x')));
  Debug::SetEcho(false);
  Preferences::SetInt("Coins", 5);
  Debug::SetEcho(true);
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 5);
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite.damaged"));
}

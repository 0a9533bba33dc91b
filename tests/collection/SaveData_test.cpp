#include "collection/SaveData.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "tests/TempDataFolder.h"

using namespace Cobalune::Pottery;

namespace {
PotSpecs Record(std::string name, int id, std::string color, bool glow) {
  PotSpecs p;
  p.potName = std::move(name);
  p.Id = id;
  p.potXTiles = 3;
  p.potYTiles = 2;
  p.color = std::move(color);
  p.category = int(TextureCategory::Ancient);
  p.glow = glow;
  p.isNormalActive = !glow;
  return p;
}

std::string FileText(const TempDataFolder& folder) { return plat::Files::ReadText(folder / SaveData::kFileName).value_or("<none>"); }
}  // namespace

TEST(SaveData, AFirstReadCreatesAnEmptyCollectionAndReportsNone) {
  const TempDataFolder folder;
  EXPECT_FALSE(SaveData::LoadPots());
  EXPECT_EQ(FileText(folder), R"({"pots":[]})");
  const auto second = SaveData::LoadPots();
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->pots.empty());
}

TEST(SaveData, RecordsRoundTripInOrderWithEveryField) {
  const TempDataFolder folder;
  PotContainer c;
  c.pots = {Record("pot_0123456789abcdef0123456789abcdef", 4, "FFDA9B", true), Record("pot_b", 0, "CBCBCB", false)};
  SaveData::SavePots(c);
  const std::string first =
      R"({"pots":[{"potName":"pot_0123456789abcdef0123456789abcdef","Id":4,"potTexture":{"name":""},"potXTiles":3,)"
      R"("potYTiles":2,"color":"FFDA9B","category":3,"glow":true,"isNormalActive":false,"potNomalTexture":{"name":""}},)";
  EXPECT_EQ(FileText(folder).substr(0, first.size()), first);
  const auto back = SaveData::LoadPots();
  ASSERT_TRUE(back);
  ASSERT_EQ(back->pots.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const PotSpecs &a = c.pots[i], &b = back->pots[i];
    EXPECT_EQ(b.potName, a.potName);
    EXPECT_EQ(b.Id, a.Id);
    EXPECT_EQ(b.potXTiles, a.potXTiles);
    EXPECT_EQ(b.potYTiles, a.potYTiles);
    EXPECT_EQ(b.color, a.color);
    EXPECT_EQ(b.category, a.category);
    EXPECT_EQ(b.glow, a.glow);
    EXPECT_EQ(b.isNormalActive, a.isNormalActive);
  }
}

TEST(SaveData, AnUnknownTextureNameReadsAsNoTexture) {
  const TempDataFolder folder;
  ASSERT_TRUE(plat::Files::WriteTextAtomic(
      folder / SaveData::kFileName,
      R"({"pots":[{"potName":"pot_a","Id":1,"potTexture":{"instanceID":1234},"potXTiles":1,"potYTiles":1,"color":"FFFFFF","category":0,"glow":false,"isNormalActive":true,"potNomalTexture":{"name":"no_such_texture"}}]})"));
  plat::Debug::SetEcho(false);
  const auto back = SaveData::LoadPots();
  plat::Debug::SetEcho(true);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pots.at(0).potNomalTexture, nullptr);
  EXPECT_EQ(back->pots.at(0).potTexture, nullptr);
}

TEST(SaveData, ADamagedFileIsLeftAloneByReadsAndKeptAsideBySaves) {
  const TempDataFolder folder;
  const std::string damaged = R"({"pots":[{"potName":"pot_old", truncated)";
  ASSERT_TRUE(plat::Files::WriteTextAtomic(folder / SaveData::kFileName, damaged));
  EXPECT_FALSE(SaveData::LoadPots());
  EXPECT_EQ(FileText(folder), damaged);

  plat::Debug::SetEcho(false);
  PotContainer c;
  c.pots = {Record("pot_new", 0, "FFFFFF", false)};
  SaveData::SavePots(c);
  plat::Debug::SetEcho(true);
  ASSERT_TRUE(SaveData::LoadPots());
  std::string keptText;
  for (const auto& e : std::filesystem::directory_iterator(folder.path)) {
    if (e.path().filename().string().rfind("CharacterData.txt.damaged-", 0) == 0) keptText = plat::Files::ReadText(e.path()).value_or("");
  }
  EXPECT_EQ(keptText, damaged) << "the unreadable collection survives beside the new one";
}

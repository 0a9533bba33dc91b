/*
 * Checks how the pot collection is read, saved and sold from, mostly against a real file in a
 * TempDataFolder made fresh for the case. A test puts a collection in place through SavePots or
 * writes the file's text directly, calls SaveData, then compares the returned pots, the raw file
 * text and the preferences. A sale touches three things, the file, the Coins balance and the
 * pending-sale note, so the sale tests stop or fail it between those steps and let a later
 * LoadPots finish it. The log echo, the limits and the armed crash points outlive a single call,
 * so tests that change them put them back.
 */
#include "collection/SaveData.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/Debug.h"
#include "platform/storage/CrashPoints.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"
#include "pottery/Limits.h"
#include "tests/CrashInChild.h"
#include "tests/FullDisk.h"
#include "tests/TempDataFolder.h"

using namespace Cobalune::Pottery;

namespace {
// Both texture pointers stay unset, and every record gets 3 by 2 tiles, two different numbers, so
// that swapped tile counts would show. isNormalActive is the opposite of glow for the same reason:
// a reader that mixed up the two flags would fail the round trip.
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
  // The first call returns no collection although it has just written one; only the second returns
  // a container, with an empty list. A caller can therefore tell "none yet" from "there is one and
  // it is empty".
  EXPECT_FALSE(SaveData::LoadPots());
  EXPECT_EQ(FileText(folder), R"({"pots":[]})");
  const auto second = SaveData::LoadPots();
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->pots.empty());
}

TEST(SaveData, RecordsRoundTripInOrderWithEveryField) {
  const TempDataFolder folder;
  PotContainer c;
  // The two records differ in name, Id, colour and glow, so records that change places or share a
  // field by mistake are noticed.
  c.pots = {Record("pot_0123456789abcdef0123456789abcdef", 4, "FFDA9B", true), Record("pot_b", 0, "CBCBCB", false)};
  SaveData::SavePots(c);
  // Pins the names and order of the members as they stand in the file, including the spelling
  // potNomalTexture: renaming one would make existing files unreadable or lose the value. An unset
  // texture is written as an object with an empty name, and the category as its integer, 3 for
  // Ancient. Only this prefix is compared as text; the second record is checked by reading it
  // back.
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
  // The two textures fail in different ways: potTexture has an instanceID and no name at all,
  // potNomalTexture a name that matches no texture. Both must come back as nullptr without costing
  // the record itself.
  ASSERT_TRUE(plat::Files::WriteTextAtomic(
      folder / SaveData::kFileName,
      R"({"pots":[{"potName":"pot_a","Id":1,"potTexture":{"instanceID":1234},"potXTiles":1,"potYTiles":1,"color":"FFFFFF","category":0,"glow":false,"isNormalActive":true,"potNomalTexture":{"name":"no_such_texture"}}]})"));
  plat::Debug::SetEcho(false);
  const auto back = SaveData::LoadPots();
  // Goes back on before ASSERT_TRUE, which leaves the test when it fails and would otherwise keep
  // the echo off for the tests that follow.
  plat::Debug::SetEcho(true);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pots.at(0).potNomalTexture, nullptr);
  EXPECT_EQ(back->pots.at(0).potTexture, nullptr);
}

TEST(SaveData, ADamagedFileIsLeftAloneByReadsAndKeptAsideBySaves) {
  const TempDataFolder folder;
  // Breaks off inside the first record, so the text as a whole is not JSON and no record can be
  // rescued from it. Reads then give no collection but must not replace the file with an empty
  // one, as they do when there is no file.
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
    // rfind with position 0 can only match at the very start, so this is a "starts with" test.
    // What follows the prefix in the name of the kept copy is left open.
    if (e.path().filename().string().rfind("CharacterData.txt.damaged-", 0) == 0)
      keptText = plat::Files::ReadText(e.path()).value_or("");
  }
  EXPECT_EQ(keptText, damaged) << "the unreadable collection survives beside the new one";
}

TEST(SaveData, ParsingKeepsEveryReadableRecordAndNamesEachOneLeftOut) {
  const std::string good = plat::json::Write(Record("pot_a", 0, "FFDA9B", true));
  // Cuts the good record just before the quote that closes its name and puts 70,000 letters in
  // front. All other members stay valid, so the length of the name is the only reason to refuse
  // the record.
  const std::string longName = R"({"potName":")" + std::string(70'000, 'x') + good.substr(good.find("\",\"Id\""));
  struct Case {
    std::string text;
    bool collection;
    size_t pots;
    std::vector<std::string> problems;  // a piece of each, in order
  };
  // The first three texts fail as a whole: no collection and one problem. An empty list is a
  // collection without problems, and two identical records are both kept. In the last text the
  // records are counted from 1 with the unreadable ones included: good, 5, a record without Id,
  // the long name, good. That leaves 2 pots and problems for records 2, 3 and 4.
  const Case cases[] = {
      {"\x89PNG\r\n", false, 0, {"not JSON"}},
      {"[1,2]", false, 0, {"not a JSON object"}},
      {R"({"pots":3})", false, 0, {"no list of pots"}},
      {R"({"pots":[]})", true, 0, {}},
      {R"({"pots":[)" + good + "," + good + "]}", true, 2, {}},
      {R"({"pots":[)" + good + R"(,5,{"potName":"pot_b"},)" + longName + "," + good + "]}",
       true,
       2,
       {"record 2 cannot be read (it is not a JSON object)", "record 3 cannot be read (member 'Id' is missing)",
        "record 4 cannot be read (a text of 70000 bytes, more than the 65536"}},
  };
  for (const auto& c : cases) {
    const SaveData::Reading reading = SaveData::ParseCollection(c.text);
    // Shortened for the failure messages, since one of the texts is over 70,000 bytes long.
    const std::string shown = c.text.substr(0, 60);
    ASSERT_EQ(reading.collection.has_value(), c.collection) << shown;
    if (reading.collection) {
      EXPECT_EQ(reading.collection->pots.size(), c.pots) << shown;
    }
    // The counts must agree before the loop indexes both lists by the same i. Each expected piece
    // is then looked for in the problem at the same position, so the order counts too.
    ASSERT_EQ(reading.problems.size(), c.problems.size()) << shown;
    for (size_t i = 0; i < c.problems.size(); ++i) {
      EXPECT_NE(reading.problems[i].find(c.problems[i]), std::string::npos) << shown << " gave: " << reading.problems[i];
    }
  }
}

TEST(SaveData, APartlyReadableFileGivesItsReadablePotsAndIsKeptWholeBeforeASave) {
  const TempDataFolder folder;
  const std::string good = plat::json::Write(Record("pot_a", 0, "FFDA9B", true));
  // The second record has a text where Id needs a number. The file is valid JSON and the first
  // record reads, so only record 2 is left out.
  const std::string text = R"({"pots":[)" + good + R"(,{"potName":"pot_b","Id":"one"}]})";
  ASSERT_TRUE(plat::Files::WriteTextAtomic(folder / SaveData::kFileName, text));
  std::string log;
  // The listener writes into log by reference, so it is removed below while log still exists.
  const int listener = plat::Debug::AddLogListener([&](plat::LogType, std::string_view m) { log += std::string(m) + "\n"; });
  plat::Debug::SetEcho(false);
  // Reads twice so that the search of log further down can tell a problem logged once from one
  // logged at every read.
  for (int read = 0; read < 2; ++read) {
    const auto pots = SaveData::LoadPots();
    ASSERT_TRUE(pots);
    ASSERT_EQ(pots->pots.size(), 1u);
    EXPECT_EQ(pots->pots[0].potName, "pot_a");
  }
  EXPECT_EQ(FileText(folder), text) << "a read leaves the file as it is";
  const size_t line = log.find("record 2 cannot be read");
  ASSERT_NE(line, std::string::npos) << log;
  EXPECT_EQ(log.find("record 2 cannot be read", line + 1), std::string::npos) << "logged once, not at every read";

  // Holds only what could be read plus a new pot, so writing it drops the unreadable record from
  // the collection file. That is why the save must first copy the old file aside.
  PotContainer more = *SaveData::LoadPots();
  more.pots.push_back(Record("pot_c", 1, "CBCBCB", false));
  EXPECT_TRUE(SaveData::SaveCharacter(more));
  plat::Debug::SetEcho(true);
  plat::Debug::RemoveLogListener(listener);
  std::string kept;
  for (const auto& e : std::filesystem::directory_iterator(folder.path)) {
    if (e.path().filename().string().rfind("CharacterData.txt.damaged-", 0) == 0) kept = plat::Files::ReadText(e.path()).value_or("");
  }
  EXPECT_EQ(kept, text) << "the record that did not read survives in the file kept aside";
  // The new file was written from readable records alone, so parsing it must leave nothing out.
  EXPECT_TRUE(SaveData::ParseCollection(FileText(folder)).whole());
}

TEST(SaveData, AFileOverTheSizeLimitIsRefusedUnreadAndKeptAsideBeforeASave) {
  const TempDataFolder folder;
  const std::string text = plat::json::Write(PotContainer{{Record("pot_a", 0, "FFDA9B", true)}});
  ASSERT_TRUE(plat::Files::WriteTextAtomic(folder / SaveData::kFileName, text));
  Limits small = Limits::Current();
  // One byte less than the file is long, the smallest excess there can be: the text is a valid
  // collection and only its size can cause the refusal.
  small.maxCollectionFileBytes = int32_t(text.size() - 1);
  Limits::Set(small);
  plat::Debug::SetEcho(false);
  const bool read = SaveData::LoadPots().has_value();
  SaveData::SavePots(PotContainer{});
  plat::Debug::SetEcho(true);
  // The default limits return before the first check, so that no failure here carries the small
  // limit into other tests. The result of the read was stored in a bool for this reason.
  Limits::Set(Limits{});
  EXPECT_FALSE(read);
  EXPECT_EQ(FileText(folder), R"({"pots":[]})");
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder.path)) {
    // Adds 1 only when the copy holds exactly the original text; a copy that is cut short or
    // cannot be read adds 0. The total of 1 therefore means one complete copy.
    if (e.path().filename().string().rfind("CharacterData.txt.damaged-", 0) == 0) kept += plat::Files::ReadText(e.path()) == text;
  }
  EXPECT_EQ(kept, 1);
}

// A save over a file that did not read whole once renamed it aside first: a crash before the new
// file came left no collection, the next start made an empty one and dropped a sale's note.
// Now the copy comes first and the file stays until the new one replaces it.
TEST(SaveData, ACrashWhileADamagedFileIsKeptAsideLeavesEveryReadablePotAndTheSaleNote) {
  // Two records read and the third does not, because its potName is a number. The file is usable
  // but not whole, so any rewrite of it has to go through the step that keeps it aside.
  const std::string damaged = R"({"pots":[)" + plat::json::Write(Record("pot_a", 0, "FFDA9B", true)) + "," +
                              plat::json::Write(Record("pot_b", 1, "CBCBCB", false)) + R"(,{"potName":7}]})";
  struct Case {
    const char* what;
    bool saleNoted;  // a sale of pot_b paid, its rewrite left to the next read
    std::vector<std::string> after;
  };
  // The two cases reach that step by different routes. With a sale noted, LoadPots itself rewrites
  // the file without pot_b; without one, LoadPots leaves the file alone and SavePots does the
  // writing.
  const Case cases[] = {{"a sale's rewrite", true, {"pot_a"}}, {"a new pot's save", false, {"pot_a", "pot_b", "pot_new"}}};
  const auto names = [](const std::optional<PotContainer>& pots) {
    std::vector<std::string> out;
    // No collection gives an empty list of names, so a failed read shows up as a plain mismatch.
    // The conditional yields a temporary vector, which the range-for keeps alive for the whole
    // loop.
    for (const PotSpecs& pot : pots ? pots->pots : std::vector<PotSpecs>{}) out.push_back(pot.potName);
    return out;
  };
  const auto keptCopies = [](const TempDataFolder& folder, const std::string& text) {
    int copies = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.path)) {
      if (e.path().filename().string().rfind("CharacterData.txt.damaged-", 0) != 0) continue;
      EXPECT_EQ(plat::Files::ReadText(e.path()).value_or(""), text);
      ++copies;
    }
    return copies;
  };
  plat::Debug::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDataFolder folder;
    ASSERT_TRUE(plat::Files::WriteTextAtomic(folder / SaveData::kFileName, damaged));
    if (c.saleNoted) plat::Preferences::SetString(SaveData::kPendingSaleKey, "pot_b");
    // Run twice: first up to the crash point, then again as the operation repeated after a
    // restart. It has to start from LoadPots both times, because the second run must work from
    // what the crash left on disk.
    const auto work = [&] {
      if (c.saleNoted) {
        SaveData::LoadPots();
      } else {
        PotContainer more = SaveData::LoadPots().value_or(PotContainer{});
        more.pots.push_back(Record("pot_new", 2, "FFFFFF", false));
        SaveData::SavePots(more);
      }
    };
    ASSERT_TRUE(CrashesAt("collection: damaged file kept aside", work));
    EXPECT_EQ(FileText(folder), damaged) << "every readable pot is still in the collection file";
    EXPECT_EQ(keptCopies(folder, damaged), 1);
    EXPECT_EQ(plat::Preferences::HasKey(SaveData::kPendingSaleKey), c.saleNoted) << "the sale's note stays";

    // The next start: the same pots, and the operation done again ends as it should.
    if (!c.saleNoted) {
      // Not done for the sale, where this read would already finish the noted sale and so do the
      // work that the next step is meant to do.
      EXPECT_EQ(names(SaveData::LoadPots()), (std::vector<std::string>{"pot_a", "pot_b"}));
    }
    work();
    EXPECT_EQ(names(SaveData::LoadPots()), c.after);
    EXPECT_FALSE(plat::Preferences::HasKey(SaveData::kPendingSaleKey));
    EXPECT_TRUE(SaveData::ParseCollection(FileText(folder)).whole());
    // One copy comes from the run that crashed and one from the repeat, which found the damaged
    // file still in place and had to keep it aside again.
    EXPECT_EQ(keptCopies(folder, damaged), 2) << "each save over the damaged file kept it whole";
  }
  plat::Debug::SetEcho(true);
}

// A sale pays coins into the preferences and takes the record out of the collection file. A
// crash between the two once left the pot gone and its coins unpaid; now, wherever the crash
// comes, the next read finds the pot gone and paid for exactly once.
TEST(SaveData, ASaleInterruptedAnywhereEndsWithThePotGoneAndPaidOnce) {
  // In the order a sale reaches them: after the first the coins are paid but the file still holds
  // the pot, after the second the file is rewritten too. nullptr lets the sale run through, and
  // the outcome must be the same for all three.
  const char* const stops[] = {"sale: coins paid", "sale: collection written", nullptr};
  for (const char* stop : stops) {
    const TempDataFolder folder;
    PotContainer c;
    c.pots = {Record("pot_a", 0, "FFDA9B", true), Record("pot_b", 1, "CBCBCB", false), Record("pot_c", 2, "CBCBCB", true)};
    SaveData::SavePots(c);
    plat::Preferences::SetInt("Coins", 40);
    const auto sell = [&c] { SaveData::SellPot(1, c.pots[1], 25); };
    if (stop) {
      ASSERT_TRUE(CrashesAt(stop, sell)) << stop;
    } else {
      sell();
    }
    const std::string at = stop ? stop : "no crash";
    // The first read may have to finish the sale; the second must find nothing left to do. Coins
    // stay at 40 + 25 = 65 both times, where a second payment would give 90.
    for (int read = 0; read < 2; ++read) {
      const auto left = SaveData::LoadPots();
      ASSERT_TRUE(left) << at;
      ASSERT_EQ(left->pots.size(), 2u) << at;
      EXPECT_EQ(left->pots[0].potName, "pot_a") << at;
      EXPECT_EQ(left->pots[1].potName, "pot_c") << at;
      EXPECT_EQ(plat::Preferences::GetInt("Coins", 0), 65) << at;
    }
    EXPECT_FALSE(plat::Preferences::HasKey(SaveData::kPendingSaleKey)) << at;
  }
}

// A hand-edited or merged file may hold two records of one name, even two alike. A sale once
// took out every record of the sold name; now it takes out the one on show, once, wherever a
// crash comes: a retry after the rewrite finds the file changed and takes out nothing more.
// A record that no game reads put into the file between a crashed sale and the next start (a
// damaged disk block, a hand edit) once made the file's text unlike the sale's note, which was
// taken for the rewrite done: the sold pot stayed, paid. Only the records that read tell whether
// the rewrite happened, wherever the unreadable one lands.
TEST(SaveData, ASaleTakesOutExactlyTheRecordOnShowOnceWhereverItCrashesAndWhateverUnreadableRecordFollows) {
  enum class Damage { None, AtFront, AtEnd };
  struct Case {
    const char* stop;  // none: the sale runs through
    Damage damage;     // an unreadable record put in after the crash
  };
  const Case cases[] = {
      {nullptr, Damage::None},
      {"sale: coins paid", Damage::None},
      {"sale: collection written", Damage::None},
      {"sale: coins paid", Damage::AtFront},
      {"sale: coins paid", Damage::AtEnd},
      {"sale: collection written", Damage::AtFront},
      {"sale: collection written", Damage::AtEnd},
  };
  const std::string unreadable = R"({"potName":7})";
  // Edits the text itself, since the record has to be one that does not read. At the front it goes
  // right after the first '[', which opens the pots list, with a comma behind it; at the end it
  // goes before the last ']', with a comma in front. The list still holds other records, so the
  // result stays valid JSON.
  const auto damage = [&](const TempDataFolder& folder, Damage where) {
    if (where == Damage::None) return;
    std::string text = FileText(folder);
    const bool atFront = where == Damage::AtFront;
    const size_t at = atFront ? text.find('[') + 1 : text.rfind(']');
    text.insert(at, atFront ? unreadable + "," : "," + unreadable);
    ASSERT_TRUE(plat::Files::WriteTextAtomic(folder / SaveData::kFileName, text));
  };
  plat::Debug::SetEcho(false);
  for (const Case& k : cases) {
    const std::string at = std::string(k.stop ? k.stop : "no crash") + (k.damage == Damage::AtFront ? ", damaged at the front"
                                                                        : k.damage == Damage::AtEnd ? ", damaged at the end"
                                                                                                    : "");
    const TempDataFolder folder;
    PotContainer c;
    // Records 0 and 2 are identical and record 3 shares only their name. Taking out by name would
    // leave just pot_a, and a repeated removal would leave two records instead of three.
    c.pots = {Record("pot_x", 0, "FFDA9B", true), Record("pot_a", 1, "CBCBCB", false), Record("pot_x", 0, "FFDA9B", true),
              Record("pot_x", 2, "FF8000", false)};
    SaveData::SavePots(c);
    plat::Preferences::SetInt("Coins", 40);
    const auto sell = [&c] { SaveData::SellPot(2, c.pots[2], 25); };  // the second of the two alike
    if (k.stop) {
      ASSERT_TRUE(CrashesAt(k.stop, sell)) << at;
    } else {
      sell();
    }
    damage(folder, k.damage);
    for (int read = 0; read < 2; ++read) {
      const auto left = SaveData::LoadPots();
      ASSERT_TRUE(left) << at;
      ASSERT_EQ(left->pots.size(), 3u) << at;
      // Selling index 2 must leave records 0, 1 and 3 in that order. Had the twin at index 0 gone
      // instead, pot_a would come first. Comparing the written JSON covers every saved field in
      // one go.
      EXPECT_EQ(plat::json::Write(left->pots[0]), plat::json::Write(c.pots[0])) << at;
      EXPECT_EQ(left->pots[1].potName, "pot_a") << at;
      EXPECT_EQ(plat::json::Write(left->pots[2]), plat::json::Write(c.pots[3])) << at;
      EXPECT_EQ(plat::Preferences::GetInt("Coins", 0), 65) << at;
    }
    EXPECT_FALSE(plat::Preferences::HasKey(SaveData::kPendingSaleKey)) << at;
    // The note consists of two preferences, the name and the record, and a finished sale must
    // clear both.
    EXPECT_FALSE(plat::Preferences::HasKey(SaveData::kPendingSaleRecordKey)) << at;
  }
  plat::Debug::SetEcho(true);
}

// The record on show is no longer where it was shown (the file changed since): nothing is paid
// and nothing taken out.
TEST(SaveData, ASaleOfARecordNoLongerWhereItWasShownIsRefused) {
  const TempDataFolder folder;
  PotContainer c;
  c.pots = {Record("pot_a", 0, "FFDA9B", true), Record("pot_b", 1, "CBCBCB", false)};
  SaveData::SavePots(c);
  plat::Preferences::SetInt("Coins", 40);
  const std::string before = FileText(folder);
  plat::Debug::SetEcho(false);
  // Index 0 exists but holds pot_a, not the pot_b being sold; index 2 is one past the end of a
  // two-record list. Both must be refused before any coins move.
  EXPECT_FALSE(SaveData::SellPot(0, c.pots[1], 25));
  EXPECT_FALSE(SaveData::SellPot(2, c.pots[1], 25));
  plat::Debug::SetEcho(true);
  EXPECT_EQ(plat::Preferences::GetInt("Coins", 0), 40);
  EXPECT_EQ(FileText(folder), before);
  EXPECT_FALSE(plat::Preferences::HasKey(SaveData::kPendingSaleKey));
}

TEST(SaveData, ASaleOnTheLargestBalanceStopsThere) {
  const TempDataFolder folder;
  PotContainer c;
  c.pots = {Record("pot_a", 0, "FFDA9B", true)};
  SaveData::SavePots(c);
  plat::Preferences::SetInt("Coins", 2147483600);
  // 2147483600 + 147 is 100 more than an int can hold. The sale still succeeds, and the balance
  // stops at 2147483647 instead of turning negative.
  EXPECT_TRUE(SaveData::SellPot(0, c.pots[0], 147));
  EXPECT_EQ(plat::Preferences::GetInt("Coins", 0), std::numeric_limits<int>::max()) << "the balance wrapped";
}

TEST(SaveData, ANotedSaleWaitsWhileTheCollectionDoesNotRead) {
  const TempDataFolder folder;
  ASSERT_TRUE(plat::Files::WriteTextAtomic(folder / SaveData::kFileName, "{\"pots\": [tor"));
  // Only the name is noted, without kPendingSaleRecordKey, and the read must be able to finish the
  // sale from that alone. While the file does not parse there is no telling whether pot_b is still
  // in it, so the note has to stay.
  plat::Preferences::SetString(SaveData::kPendingSaleKey, "pot_b");
  plat::Debug::SetEcho(false);
  EXPECT_FALSE(SaveData::LoadPots());
  plat::Debug::SetEcho(true);
  EXPECT_EQ(plat::Preferences::GetString(SaveData::kPendingSaleKey), "pot_b");
  PotContainer c;
  c.pots = {Record("pot_a", 0, "FFDA9B", true), Record("pot_b", 1, "CBCBCB", false)};
  // Written straight to the file and not through SavePots, so that the LoadPots below is what
  // finishes the sale.
  ASSERT_TRUE(plat::Files::WriteTextAtomic(folder / SaveData::kFileName, plat::json::Write(c)));
  const auto left = SaveData::LoadPots();
  ASSERT_TRUE(left);
  ASSERT_EQ(left->pots.size(), 1u);
  EXPECT_EQ(left->pots[0].potName, "pot_a");
  EXPECT_FALSE(plat::Preferences::HasKey(SaveData::kPendingSaleKey));
}

// Paid, but the collection cannot be rewritten: the pot is gone for the player at once (no
// second sale of it), no other sale may replace the note meanwhile, and the first read once the
// disk has room finishes the sale.
TEST(SaveData, ASaleWhoseRewriteFailsIsPaidOnceAndItsPotStaysOutOfSight) {
  const TempDataFolder folder;
  PotContainer c;
  c.pots = {Record("pot_a", 0, "FFDA9B", true), Record("pot_b", 1, "CBCBCB", false), Record("pot_c", 2, "CBCBCB", true)};
  SaveData::SavePots(c);
  plat::Preferences::SetInt("Coins", 40);
  std::optional<FullDisk> full;
  // The armed point runs this callback instead of crashing. The disk fills up after the coins are
  // paid and before the file is rewritten; the optional lets that begin inside the sale and end at
  // full.reset().
  plat::CrashPoints::Arm("sale: coins paid", [&] { full.emplace(); });
  plat::Debug::SetEcho(false);
  EXPECT_TRUE(SaveData::SellPot(1, c.pots[1], 25));
  // Disarmed at once, so that the second sale below does not run the callback again.
  plat::CrashPoints::Disarm();
  const auto names = [](const std::optional<PotContainer>& pots) {
    std::vector<std::string> out;
    for (const PotSpecs& pot : pots ? pots->pots : std::vector<PotSpecs>{}) out.push_back(pot.potName);
    return out;
  };
  EXPECT_EQ(names(SaveData::LoadPots()), (std::vector<std::string>{"pot_a", "pot_c"}));
  // With pot_b hidden, pot_c stands at index 1, so place and record match and the pending note is
  // the reason to refuse. Coins stay at 65, not 75.
  EXPECT_FALSE(SaveData::SellPot(1, c.pots[2], 10)) << "the unfinished sale's note would be lost";
  EXPECT_EQ(plat::Preferences::GetInt("Coins", 0), 65);
  full.reset();
  plat::Debug::SetEcho(true);

  EXPECT_EQ(names(SaveData::LoadPots()), (std::vector<std::string>{"pot_a", "pot_c"}));
  EXPECT_FALSE(plat::Preferences::HasKey(SaveData::kPendingSaleKey));
  // Parses the file itself, because LoadPots also hides a noted pot that is still on disk, as it
  // did above, and so could not show that the rewrite took place.
  const auto onDisk = SaveData::ParseCollection(plat::Files::ReadText(folder / SaveData::kFileName).value_or(""));
  EXPECT_EQ(names(onDisk.collection), (std::vector<std::string>{"pot_a", "pot_c"}));
  EXPECT_EQ(plat::Preferences::GetInt("Coins", 0), 65);
}

/*
 * Checks how remote settings get from a web address or a local file into memory and the cache
 * file, and what the typed getters return. A good JSON object replaces the document whole,
 * rewrites the cache and raises Updated; a bad or failed one leaves document and cache as they
 * were and logs a line. A local web server supplies both kinds of answer, and StartAndWait steps
 * HTTP until the fetch ends. Restart plays a new run of the game, in which the cached document
 * serves until a fetch succeeds.
 */
#include "platform/services/RemoteSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "tests/TempDataFolder.h"
#include "tests/net/LocalHttpServer.h"

using namespace plat;

namespace {

// Two values fail as an int in different ways: 0.5 is not whole, and 3000000000 exceeds
// 2147483647.
const std::string kGood = R"({"price": 120, "title": "Spring sale", "ads": false, "ratio": 0.5, "big": 3000000000})";
const std::string kOther = R"({"price": 80})";

class RemoteSettingsTest : public ::testing::Test {
 protected:
  RemoteSettingsTest() {
    updates = RemoteSettings::Updated().Add([this] { ++updated; });
    listener = Debug::AddLogListener([this](LogType, std::string_view m) { log.emplace_back(m); });
    Debug::SetEcho(false);
    Serve("/good", kGood);
    Serve("/other", kOther);
    Serve("/damaged", R"({"price": 12)");
    Serve("/array", "[1, 2, 3]");
    // The padding alone has kMaxBytes characters and the JSON around it adds 11, so the body is
    // over the limit.
    Serve("/oversized", "{\"pad\": \"" + std::string(RemoteSettings::kMaxBytes, 'x') + "\"}");
    http.server().Get("/to-ftp", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("ftp://127.0.0.1/s.json"); });
    http.server().Get("/gone", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    http.AddSlow("/slow", 3, kOther);
  }
  ~RemoteSettingsTest() override {  // the subscriptions hold this fixture
    RemoteSettings::Updated().Remove(updates);
    Debug::RemoveLogListener(listener);
  }

  void Serve(const std::string& path, const std::string& body) {
    // The handler keeps its own copy of the body, because it runs for requests that come after
    // Serve has returned.
    http.server().Get(path, [body](const httplib::Request&, httplib::Response& r) { r.set_content(body, "application/json"); });
  }

  // A start as the game makes it, then the frames until the fetch has ended.
  void StartAndWait(const std::string& source, float timeoutSeconds = 5) {
    HttpOptions options;
    options.totalTimeoutSeconds = timeoutSeconds;
    RemoteSettings::Start(source, options);
    // A failed ASSERT_TRUE returns from this helper alone, so the calling test still runs on to
    // its own checks.
    ASSERT_TRUE(StepHttpUntil([] { return !RemoteSettings::Fetching(); })) << source;
  }

  // What a new run of the game reads before any fetch.
  void Restart() {
    RemoteSettings::Reset();
    RemoteSettings::Start("");
  }

  // A missing cache file reads as (none), which matches neither document.
  std::string Cache() const { return Files::ReadText(data / std::string(RemoteSettings::kCacheFile)).value_or("(none)"); }

  TempDataFolder data;
  LocalHttpServer http;
  int updated = 0;
  Event<>::Id updates = 0;
  int listener = 0;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(RemoteSettingsTest, ReadsAFetchedDocumentByKeyAndKeepsItForTheNextRun) {
  StartAndWait(http.Url("/good"));
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(RemoteSettings::GetInt("price", 100), 120);
  EXPECT_EQ(RemoteSettings::GetString("title", ""), "Spring sale");
  EXPECT_FALSE(RemoteSettings::GetBool("ads", true));
  EXPECT_TRUE(RemoteSettings::HasKey("ratio"));
  EXPECT_FALSE(RemoteSettings::HasKey("missing"));
  EXPECT_EQ(RemoteSettings::GetInt("missing", 7), 7);
  EXPECT_EQ(RemoteSettings::GetString("missing", "plain"), "plain");
  EXPECT_TRUE(RemoteSettings::GetBool("missing", true));
  EXPECT_EQ(Cache(), kGood);

  Restart();
  EXPECT_EQ(RemoteSettings::GetInt("price", 100), 120);
  EXPECT_EQ(updated, 1);  // the cache is no news

  StartAndWait(http.Url("/other"));  // a fresh one replaces it whole
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(RemoteSettings::GetInt("price", 100), 80);
  // The old title is gone, which shows that a new document is not merged into the old one.
  EXPECT_FALSE(RemoteSettings::HasKey("title"));
  EXPECT_EQ(Cache(), kOther);
}

TEST_F(RemoteSettingsTest, AFailedOrDamagedFetchKeepsTheDocumentInUse) {
  StartAndWait(http.Url("/good"));
  struct Case {
    const char* path;
    const char* logged;  // a word of the one log line
  };
  const Case cases[] = {
      {"/damaged", "not JSON"}, {"/array", "not a JSON object"}, {"/oversized", "too large"}, {"/to-ftp", "did not come"},
      {"/gone", "404"},         {"/slow", "timed out"},          {"/nothing-here", "404"}};
  for (const Case& c : cases) {
    // Memory is cleared before a failure is tried, so the price of 120 read afterwards comes from
    // the cache that the good fetch left.
    Restart();
    // Cleared after the restart, so the one line counted below belongs to the fetch.
    log.clear();
    StartAndWait(http.Url(c.path), 0.3f);
    EXPECT_EQ(RemoteSettings::GetInt("price", 100), 120) << c.path;
    ASSERT_EQ(log.size(), 1u) << c.path;
    EXPECT_NE(log[0].find(c.logged), std::string::npos) << c.path << ": " << log[0];
    EXPECT_EQ(Cache(), kGood) << c.path;
  }
  // The seven failures raised no event; the 1 is from the good fetch at the top.
  EXPECT_EQ(updated, 1);
}

TEST_F(RemoteSettingsTest, AMistypedKeyGivesItsDefaultAndIsLoggedOnce) {
  StartAndWait(http.Url("/good"));
  log.clear();
  // Three passes make 15 mistyped reads but four log lines, because a key is logged once, not once
  // per read or per type.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(RemoteSettings::GetInt("title", 5), 5);  // a string
    EXPECT_EQ(RemoteSettings::GetInt("ratio", 6), 6);  // not whole
    EXPECT_EQ(RemoteSettings::GetInt("big", 7), 7);    // beyond an int
    EXPECT_EQ(RemoteSettings::GetString("price", "p"), "p");
    EXPECT_TRUE(RemoteSettings::GetBool("price", true));
  }
  EXPECT_EQ(log.size(), 4u);  // title, ratio, big, price (once, though read as two types)
  EXPECT_EQ(RemoteSettings::GetInt("price", 100), 120);
}

TEST_F(RemoteSettingsTest, ReadsAFileGivenInsteadOfAnAddress) {
  const std::filesystem::path file = data / "local_settings.json";
  ASSERT_TRUE(Files::WriteTextAtomic(file, kOther));
  RemoteSettings::Start(file.string());
  // A file is read inside Start, so the event has been raised and the values are in place without
  // a single HTTP step.
  EXPECT_FALSE(RemoteSettings::Fetching());
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(RemoteSettings::GetInt("price", 100), 80);
  EXPECT_EQ(Cache(), kOther);

  const std::filesystem::path big = data / "big.json";
  ASSERT_TRUE(Files::WriteTextAtomic(big, std::string(RemoteSettings::kMaxBytes + 1, ' ')));
  // A file one byte over the limit, a missing one and a folder: none replaces the price of 80 in
  // use, and each logs one line.
  for (const std::filesystem::path& bad : {big, data / "missing.json", data.path}) {
    log.clear();
    RemoteSettings::Start(bad.string());
    EXPECT_EQ(RemoteSettings::GetInt("price", 100), 80) << bad;
    EXPECT_EQ(log.size(), 1u) << bad;
  }
  EXPECT_EQ(updated, 1);
}

TEST_F(RemoteSettingsTest, ADamagedCacheGivesTheDefaults) {
  // Among these are JSON cut off in the middle, valid JSON that is not an object, and a text 10
  // bytes over the limit. The getters then answer as if no key were set, after one log line.
  const std::string damaged[] = {"{\"price\": ", "\"just a string\"", "", std::string(RemoteSettings::kMaxBytes + 10, '{')};
  for (const std::string& text : damaged) {
    ASSERT_TRUE(Files::WriteTextAtomic(data / std::string(RemoteSettings::kCacheFile), text));
    log.clear();
    Restart();
    EXPECT_EQ(RemoteSettings::GetInt("price", 100), 100);
    EXPECT_FALSE(RemoteSettings::HasKey("price"));
    EXPECT_EQ(log.size(), 1u) << text.substr(0, 20);
  }
}

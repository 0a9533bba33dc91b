#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/net/LocalHttpServer.h"

using namespace plat;

namespace {

const std::string kBytes("\x89PNG\0\xff\x01 bytes", 13);

class HttpTest : public ::testing::Test {
 protected:
  HttpTest() {
    auto& s = http.server();
    s.Get("/text", [](const httplib::Request&, httplib::Response& r) { r.set_content("clay", "text/plain"); });
    s.Get("/bytes", [](const httplib::Request&, httplib::Response& r) { r.set_content(kBytes, "application/octet-stream"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("no such pot", "text/plain");
    });
    s.Get("/moved", [this](const httplib::Request&, httplib::Response& r) { r.set_redirect(http.Url("/text")); });
    s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("ftp://127.0.0.1/clay"); });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/hostname"); });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
    // Announces more than the cap up front; sends nothing of it.
    s.Get("/announced", [](const httplib::Request&, httplib::Response& r) {
      r.set_content_provider(10'000'000, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
    });
    // No length up front: the cap must be noticed as the bytes come.
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        const std::string block(1000, 'x');
        if (offset >= 20'000) sink.done();
        else sink.write(block.data(), block.size());
        return true;
      });
    });
    s.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
      r.set_content(q.get_header_value("Content-Type") + ":" + q.body, "text/plain");
    });
    http.AddSlow("/slow", 3, "late");
  }

  HttpResult Fetch(std::string_view path, const HttpOptions& options = {}) {
    HttpRequest request = Http::Get(http.Url(path), options);
    EXPECT_TRUE(StepHttpUntil([&] { return request.Done(); })) << path;
    return std::move(request).Result();
  }

  LocalHttpServer http;
};

}  // namespace

TEST_F(HttpTest, GetsTextAndBytesAndStatuses) {
  ASSERT_TRUE(http.ok());
  struct Case {
    const char* path;
    long status;
    std::string body;
  };
  const Case cases[] = {{"/text", 200, "clay"}, {"/bytes", 200, kBytes}, {"/missing", 404, "no such pot"}, {"/moved", 200, "clay"}};
  for (const Case& c : cases) {
    const HttpResult r = Fetch(c.path);
    EXPECT_EQ(r.failure, HttpFailure::None) << c.path << ": " << r.error;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.body, c.body) << c.path;
    EXPECT_EQ(r.ok(), c.status == 200) << c.path;
  }
}

TEST_F(HttpTest, PostsABody) {
  HttpRequest request = Http::Post(http.Url("/echo"), "{\"coins\":3}", "application/json");
  ASSERT_TRUE(StepHttpUntil([&] { return request.Done(); }));
  EXPECT_TRUE(request.Result().ok()) << request.Result().error;
  EXPECT_EQ(request.Result().body, "application/json:{\"coins\":3}");
}

TEST_F(HttpTest, SpeaksOnlyHttpAndHttpsRedirectsIncluded) {
  ASSERT_TRUE(http.ok());
  for (const char* path : {"/to-ftp", "/to-file", "/loop"}) {
    const HttpResult r = Fetch(path);
    EXPECT_EQ(r.failure, HttpFailure::Failed) << path;
    EXPECT_FALSE(r.ok()) << path;
    EXPECT_FALSE(r.error.empty()) << path;
    EXPECT_TRUE(r.body.empty()) << path;
  }
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/", ""}) {
    HttpRequest request = Http::Get(url);
    ASSERT_TRUE(StepHttpUntil([&] { return request.Done(); })) << url;
    EXPECT_EQ(request.Result().failure, HttpFailure::Failed) << url;
    EXPECT_TRUE(request.Result().body.empty()) << url;
  }
}

TEST_F(HttpTest, RefusesBodiesOverTheCap) {
  HttpOptions small;
  small.maxBytes = 5000;
  for (const char* path : {"/announced", "/chunked"}) {
    const HttpResult r = Fetch(path, small);
    EXPECT_EQ(r.failure, HttpFailure::TooLarge) << path << ": " << r.error;
    EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty()) << path;
  }
  small.maxBytes = 4;  // exactly the body's size still passes
  EXPECT_TRUE(Fetch("/text", small).ok());
}

TEST_F(HttpTest, TimesOut) {
  HttpOptions quick;
  quick.totalTimeoutSeconds = 0.3f;
  const HttpResult r = Fetch("/slow", quick);
  EXPECT_EQ(r.failure, HttpFailure::TimedOut) << r.error;
  EXPECT_FALSE(r.ok());
}

TEST_F(HttpTest, CancelledOrDroppedRequestsStopAndNeverReport) {
  bool reported = false;
  HttpRequest request = Http::Get(http.Url("/slow"));
  request.OnDone([&](const HttpResult&) { reported = true; });
  {
    HttpRequest dropped = Http::Get(http.Url("/slow"));
    EXPECT_EQ(Http::InFlight(), 2u);
  }
  EXPECT_EQ(Http::InFlight(), 1u);
  Http::Step();
  request.Cancel();
  EXPECT_TRUE(request.Done());
  EXPECT_EQ(request.Result().failure, HttpFailure::Cancelled);
  EXPECT_EQ(Http::InFlight(), 0u);
  Http::Step();
  EXPECT_FALSE(reported);
}

TEST_F(HttpTest, OnDoneRunsOnceInsideStepAndMayDropItsRequest) {
  std::vector<std::string> bodies;
  auto request = std::make_unique<HttpRequest>(Http::Get(http.Url("/text")));
  request->OnDone([&](const HttpResult& r) {
    bodies.push_back(r.body);
    request.reset();  // the handler's own request, gone under it
  });
  ASSERT_TRUE(StepHttpUntil([&] { return !request; }));
  Http::Step();
  EXPECT_EQ(bodies, std::vector<std::string>{"clay"});

  HttpRequest none;  // an empty handle is done and reports at once
  EXPECT_TRUE(none.Done());
  none.OnDone([&](const HttpResult& r) { bodies.push_back(r.error); });
  EXPECT_EQ(bodies.back(), "no request");
}

TEST(Http, RedactsAddressesForTheLog) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://user:secret@example.com:8443/a/b?key=secret#frag", "https://example.com:8443/a/b"},
      {"http://example.com/settings.json?token=1", "http://example.com/settings.json"},
      {"http://me@example.com", "http://example.com"},
      {"http://example.com/path@with-at", "http://example.com/path@with-at"},
      {"/a/file.json", "/a/file.json"},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(Http::RedactedUrl(url), expected) << url;
}

// ---- from routines ------------------------------------------------------------------------

namespace {

class Downloader : public Component {
 public:
  std::vector<std::string> log;

  Routine FetchTwice(std::string url) {
    const HttpResult first = co_await Http::Get(url);  // a temporary, kept by the wait
    log.push_back(first.body + "@" + std::to_string(Time::frameCount()));
    HttpRequest named = Http::Get(url);
    const HttpResult& second = co_await named;
    log.push_back(second.body + " again");
  }
};

}  // namespace

TEST_F(HttpTest, RoutinesAwaitRequests) {
  World world;
  Downloader& d = world.CreateGameObject("downloader").AddComponent<Downloader>();
  d.StartCoroutine(d.FetchTwice(http.Url("/text")));
  EXPECT_TRUE(d.log.empty());
  long finishedFrame = -1;
  for (int i = 0; i < 500 && d.log.size() < 2; ++i) {
    Http::WaitForActivity(10);
    Http::Step();
    if (finishedFrame < 0 && Http::InFlight() == 0) finishedFrame = Time::frameCount() + 1;
    world.StepFrame(1.0f / 60);
  }
  ASSERT_EQ(d.log.size(), 2u);
  EXPECT_EQ(d.log[0], "clay@" + std::to_string(finishedFrame));  // resumed in the frame it finished
  EXPECT_EQ(d.log[1], "clay again");
}

TEST_F(HttpTest, ARoutineEndingWithItsObjectCancelsItsRequest) {
  World world;
  GameObject& object = world.CreateGameObject("downloader");
  Downloader& d = object.AddComponent<Downloader>();
  d.StartCoroutine(d.FetchTwice(http.Url("/slow")));
  Http::Step();
  EXPECT_EQ(Http::InFlight(), 1u);
  world.Destroy(object);
  world.StepFrame(1.0f / 60);
  EXPECT_EQ(Http::InFlight(), 0u);
}

/*
 * Runs HTTP transfers on one curl multi handle without blocking the caller. A start builds a
 * heap-allocated state, configures an easy handle on it and adds that to the engine, which the
 * engine context keeps. Step drives the running transfers, then for each finished one records the
 * outcome, frees the curl side and runs the caller's handler, in that order. The request handle
 * owns the state while the engine holds only raw pointers, so a state must leave the engine's list
 * before it is destroyed. Cancelling and engine shutdown both do this through Detach and then mark
 * the result with Fail.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/EngineContext.h"

namespace plat {

namespace {
struct Engine;
}

struct HttpRequest::State {
  // Null before the transfer is set up and after it is freed; Detach takes null to mean there is
  // nothing to undo.
  CURL* easy = nullptr;
  Engine* engine = nullptr;  // the one the transfer was added to, while it runs
  curl_slist* headers = nullptr;
  std::string postBody;  // curl reads it in place, so it lives as long as the transfer
  size_t maxBytes = 0;
  // Set by OnBody so that Finish can tell its own refusal from other write errors.
  bool tooLarge = false;
  bool done = false;
  HttpResult result;
  std::function<void(const HttpResult&)> onDone;
  // Curl writes here while the transfer runs, so it must live as long as the easy handle does.
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Its destructor empties the active list before it frees the multi handle those transfers are
// attached to.
struct Engine {
  CURLM* multi = nullptr;
  std::vector<HttpRequest::State*> active;

  Engine();
  ~Engine();
};

// Kept by the engine context, made with the first request.
Engine& TheEngine() { return EngineContext::Current().Slot<Engine>(); }
// Finds the engine without creating it, so polling or counting before the first request, or with
// no context, sets up nothing.
Engine* LiveEngine() {
  const EngineContext* const context = EngineContext::CurrentOrNull();
  return context ? context->Find<Engine>() : nullptr;
}

// Frees the transfer and forgets it; the state itself stays with its handle.
void Detach(HttpRequest::State& s) {
  if (!s.easy) return;
  // The easy handle must leave the multi handle before it is cleaned up, and the header list is
  // freed only once no transfer can read it.
  if (s.engine) curl_multi_remove_handle(s.engine->multi, s.easy);
  curl_easy_cleanup(s.easy);
  curl_slist_free_all(s.headers);
  s.easy = nullptr;
  s.headers = nullptr;
  if (!s.engine) return;
  std::vector<HttpRequest::State*>& active = s.engine->active;
  s.engine = nullptr;
  // Order in the list has no meaning, so the last entry fills the gap and nothing is shifted:
  // removing A from A, B, C leaves C, B.
  const auto it = std::find(active.begin(), active.end(), &s);
  if (it != active.end()) {
    *it = active.back();
    active.pop_back();
  }
}

// Leaves the status as it is and drops a partial body, so a failed result never carries half a
// response. It does not touch curl: a running transfer also needs Detach.
void Fail(HttpRequest::State& s, HttpFailure failure, std::string error) {
  s.result.failure = failure;
  s.result.error = std::move(error);
  s.result.body.clear();
  s.result.body.shrink_to_fit();
  s.done = true;
}

Engine::Engine() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi = curl_multi_init();
}

// Handles that outlive the engine (held past the context's end) find their transfer already gone.
Engine::~Engine() {
  // Detach removes the entry from the list, which is what ends this loop. No handler runs here;
  // the handles simply read Cancelled.
  while (!active.empty()) {
    HttpRequest::State& s = *active.back();
    Detach(s);
    Fail(s, HttpFailure::Cancelled, "cancelled: the program is ending");
  }
  curl_multi_cleanup(multi);
  curl_global_cleanup();
}

// Stops taking bytes past the cap; curl then ends the transfer with a write error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  HttpRequest::State& s = *static_cast<HttpRequest::State*>(user);
  const size_t n = size * count;
  // Subtracting from the cap avoids the overflow that adding to the size could bring; the body
  // never exceeds the cap, so the difference cannot wrap. With a cap of 100 and 90 bytes held, 10
  // more fit and 11 are refused.
  if (n > s.maxBytes - s.result.body.size()) {
    s.tooLarge = true;
    return 0;
  }
  s.result.body.append(data, n);
  return n;
}

// Rounds to whole milliseconds but never below 1, since curl reads a total time-out of 0 as no
// limit: 2.5 gives 2500, while 0.0004 rounds to 0 and becomes 1.
long Milliseconds(float seconds) { return std::max(1L, std::lround(double(seconds) * 1000.0)); }

bool Configure(HttpRequest::State& s, std::string_view url, const HttpOptions& o) {
  CURL* const e = s.easy;
  // A string_view need not end in a NUL, so curl gets a terminated copy; it keeps its own copy of
  // the URL, so this one may die here.
  const std::string address(url);
  bool ok = curl_easy_setopt(e, CURLOPT_URL, address.c_str()) == CURLE_OK;
  // The result is checked because a libcurl that lacks this option would otherwise run with its
  // default protocols; false makes Begin refuse the request.
  ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(std::max(0, o.maxRedirects)));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(o.connectTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(o.totalTimeoutSeconds));
  // Refuses at once when Content-Length announces too much; OnBody catches the rest.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &s);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s.errorText);
  // Step gets from curl's easy handle back to this state through this pointer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &s);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // the resolver must not raise signals in the game
  curl_easy_setopt(e, CURLOPT_USERAGENT, "pottery");
  return ok;
}

void ConfigurePost(HttpRequest::State& s, std::string_view contentType) {
  // Curl does not copy the header list, so the state keeps it until Detach frees it.
  s.headers = curl_slist_append(nullptr, ("Content-Type: " + std::string(contentType)).c_str());
  curl_easy_setopt(s.easy, CURLOPT_HTTPHEADER, s.headers);
  curl_easy_setopt(s.easy, CURLOPT_POSTFIELDS, s.postBody.data());
  // The explicit size lets the body hold NUL bytes and lets it be empty.
  curl_easy_setopt(s.easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(s.postBody.size()));
}

// Must run before the easy handle is freed, as the status is read from it. The status is kept even
// on failure: a 200 whose body passes the cap ends as TooLarge with status 200, and ok() is still
// false.
void Finish(HttpRequest::State& s, CURLcode code) {
  long status = 0;
  curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &status);
  s.result.status = status;
  // Curl's own message is more exact but may be empty; the general text for the code then stands
  // in.
  const std::string detail = s.errorText[0] ? s.errorText : curl_easy_strerror(code);
  if (code == CURLE_OK) {
    s.done = true;
  } else if (s.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    Fail(s, HttpFailure::TooLarge, "too large: more than " + std::to_string(s.maxBytes) + " bytes");
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    Fail(s, HttpFailure::TimedOut, "timed out: " + detail);
  } else {
    Fail(s, HttpFailure::Failed, detail);
  }
  Detach(s);
}

void RunHandler(HttpRequest::State& s) {
  if (!s.onDone) return;
  // Moved out first: the handler may drop the handle, and with it this state.
  const std::function<void(const HttpResult&)> handler = std::move(s.onDone);
  s.onDone = nullptr;
  handler(s.result);
}

const HttpResult& NoRequest() {
  // A single static object, so Result() can return a reference even for a handle that has no
  // state.
  static const HttpResult result{0, {}, HttpFailure::Failed, "no request"};
  return result;
}

}  // namespace

// ---- the handle ---------------------------------------------------------------------------

HttpRequest::HttpRequest(std::unique_ptr<State> state) : state_(std::move(state)) {}
HttpRequest::HttpRequest() = default;
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest::~HttpRequest() { Cancel(); }

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    // The transfer held so far is stopped before its state is replaced; otherwise the engine would
    // keep a pointer to a destroyed state.
    Cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

bool HttpRequest::Done() const { return !state_ || state_->done; }

const HttpResult& HttpRequest::Result() const& { return state_ ? state_->result : NoRequest(); }

HttpResult HttpRequest::Result() && {
  if (!state_) return NoRequest();
  return std::move(state_->result);
}

void HttpRequest::Cancel() {
  // A finished request keeps its result: cancelling it, or destroying its handle, changes nothing.
  if (!state_ || state_->done) return;
  Detach(*state_);
  state_->onDone = nullptr;
  Fail(*state_, HttpFailure::Cancelled, "cancelled");
}

void HttpRequest::OnDone(std::function<void(const HttpResult&)> handler) {
  if (!state_) {
    handler(NoRequest());
    return;
  }
  // There is room for one handler, so a later call replaces one that has not run yet.
  state_->onDone = std::move(handler);
  if (state_->done) RunHandler(*state_);
}

// ---- starting -----------------------------------------------------------------------------

struct HttpStart {
  static HttpRequest Begin(std::string_view url, const HttpOptions& o, std::string* postBody, std::string_view contentType) {
    Engine& engine = TheEngine();
    // On the heap, so the pointers given to curl and to the active list stay valid when the handle
    // is moved.
    auto s = std::make_unique<HttpRequest::State>();
    s->maxBytes = o.maxBytes;
    s->easy = curl_easy_init();
    if (!s->easy || !engine.multi) {
      Fail(*s, HttpFailure::Failed, "cannot start an HTTP transfer");
      return HttpRequest(std::move(s));
    }
    if (!Configure(*s, url, o)) {
      // The handle is not in the multi handle yet, so plain cleanup is enough; nulling it keeps a
      // later Detach from freeing it again.
      curl_easy_cleanup(std::exchange(s->easy, nullptr));
      Fail(*s, HttpFailure::Failed, "this libcurl cannot limit the protocols; the request is refused");
      return HttpRequest(std::move(s));
    }
    if (postBody) {
      s->postBody = std::move(*postBody);
      ConfigurePost(*s, contentType);
    }
    s->engine = &engine;
    curl_multi_add_handle(engine.multi, s->easy);
    engine.active.push_back(s.get());
    return HttpRequest(std::move(s));
  }
};

namespace Http {

HttpRequest Get(std::string_view url, const HttpOptions& options) { return HttpStart::Begin(url, options, nullptr, {}); }

HttpRequest Post(std::string_view url, std::string body, std::string_view contentType, const HttpOptions& options) {
  return HttpStart::Begin(url, options, &body, contentType);
}

void Step() {
  Engine* const engine = LiveEngine();
  if (!engine || engine->active.empty()) return;
  int running = 0;
  curl_multi_perform(engine->multi, &running);
  int left = 0;
  while (CURLMsg* const message = curl_multi_info_read(engine->multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    HttpRequest::State* s = nullptr;
    const CURLcode code = message->data.result;  // the message dies with the transfer
    // Curl hands back only its easy handle; the pointer stored by Configure leads to the state.
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &s);
    // Finishing comes first, so the handler sees a request that is done and already out of the
    // active list. After the handler the state may be gone, so nothing may use it.
    Finish(*s, code);
    RunHandler(*s);
  }
}

size_t InFlight() {
  const Engine* const engine = LiveEngine();
  return engine ? engine->active.size() : 0;
}

void WaitForActivity(int maxMilliseconds) {
  Engine* const engine = LiveEngine();
  if (!engine || engine->active.empty()) return;
  curl_multi_poll(engine->multi, nullptr, 0, std::max(0, maxMilliseconds), nullptr);
}

std::string RedactedUrl(std::string_view url) {
  // Cutting here first also keeps a "://" inside a query from being taken for the end of the
  // scheme.
  const size_t cut = url.find_first_of("?#");
  std::string_view rest = url.substr(0, cut);
  const size_t schemeEnd = rest.find("://");
  if (schemeEnd == std::string_view::npos) return std::string(rest);
  const std::string_view scheme = rest.substr(0, schemeEnd + 3);
  rest.remove_prefix(schemeEnd + 3);
  const size_t pathStart = std::min(rest.find('/'), rest.size());
  // Only the part before the path is searched, from its end: "user:pw@host/a@b" becomes
  // "host/a@b", and a password that itself holds an '@' is removed whole.
  const size_t at = rest.substr(0, pathStart).rfind('@');
  if (at != std::string_view::npos) rest.remove_prefix(at + 1);
  return std::string(scheme) + std::string(rest);
}

}  // namespace Http

}  // namespace plat

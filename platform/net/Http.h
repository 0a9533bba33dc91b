#pragma once
// HTTP and HTTPS requests through libcurl's multi interface. Nothing blocks: the frame loop
// calls Http::Step() once per frame, which moves every transfer in flight a little further.
//
//   HttpRequest request = Http::Get("https://example.com/settings.json");
//   ...
//   if (request.Done() && request.Result().ok()) Use(request.Result().body);
//
//   Routine Fetch() {                                  // from a routine
//     const HttpResult r = co_await Http::Get(url);    // resumes in the frame it finished
//   }
//
// Only http and https are spoken, redirects included (a redirect to file:, ftp: and the like
// fails); TLS certificates and host names are verified. Each request has a connect time-out, a
// total time-out and a cap on the body's size: a body announced or found to be larger fails as
// TooLarge without keeping what came. A request belongs to its handle: dropping the handle
// cancels the transfer. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

struct HttpOptions {
  float connectTimeoutSeconds = 10;
  float totalTimeoutSeconds = 30;
  size_t maxBytes = 4 * 1024 * 1024;
  int maxRedirects = 5;
};

enum class HttpFailure {
  None,    // a response came (its status may still be 404 or 500)
  Failed,  // no response: refused, unresolved, a forbidden scheme, a TLS error...
  TimedOut,
  TooLarge,
  Cancelled,
};

struct HttpResult {
  long status = 0;   // the last response's HTTP status; 0 when none came
  std::string body;  // text or bytes, as they came; empty unless failure is None
  HttpFailure failure = HttpFailure::None;
  std::string error;  // what went wrong, for the log; empty when failure is None

  bool ok() const { return failure == HttpFailure::None && status >= 200 && status < 300; }
};

class [[nodiscard]] HttpRequest {
 public:
  HttpRequest();  // no request; counts as done
  HttpRequest(HttpRequest&&) noexcept;
  HttpRequest& operator=(HttpRequest&&) noexcept;
  ~HttpRequest();  // cancels a transfer still in flight

  bool Done() const;
  // Complete once Done(); a request that never started reads as Failed.
  const HttpResult& Result() const&;
  HttpResult Result() &&;
  // Stops the transfer; the result reads Cancelled and no OnDone handler runs.
  void Cancel();
  // Runs `handler` when the request finishes, inside Http::Step (at once if already done).
  // The handler may drop this handle.
  void OnDone(std::function<void(const HttpResult&)> handler);

  struct State;

 private:
  friend struct HttpStart;
  explicit HttpRequest(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

namespace Http {

HttpRequest Get(std::string_view url, const HttpOptions& options = {});
HttpRequest Post(std::string_view url, std::string body, std::string_view contentType, const HttpOptions& options = {});

// Moves every transfer on; finished requests become Done() here. Does nothing (and allocates
// nothing) while none is in flight.
void Step();
size_t InFlight();
// Sleeps until a transfer has something to do, `maxMilliseconds` at most (tests and tools;
// the frame loop never waits).
void WaitForActivity(int maxMilliseconds);

// The address without its user, password, query and fragment: safe to write to the log.
std::string RedactedUrl(std::string_view url);

}  // namespace Http

}  // namespace plat

#pragma once
// An HTTP server on 127.0.0.1 (a free port) in threads of its own, for the network tests.
// Register routes on server() before asking for them; every connection closes after one
// request, so no test leans on another's connection. Also the helper that steps transfers.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "platform/net/Http.h"

class LocalHttpServer {
 public:
  LocalHttpServer() {
    server_.new_task_queue = [] { return new httplib::ThreadPool(2); };
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the loop runs would be lost, and the loop would then never end.
    for (int i = 0; i < 2000 && port_ > 0 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalHttpServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  httplib::Server& server() { return server_; }
  bool ok() const { return port_ > 0; }
  std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }

  // A route that answers only after `seconds`, or when the server stops.
  void AddSlow(const std::string& path, double seconds, const std::string& body) {
    server_.Get(path, [this, seconds, body](const httplib::Request&, httplib::Response& res) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
      while (!stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content(body, "text/plain");
    });
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int port_ = -1;
};

// Steps every transfer until `done()`, waiting on the sockets in between; about 5 s at most.
template <class Done>
bool StepHttpUntil(Done done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    plat::Http::WaitForActivity(10);
    plat::Http::Step();
  }
  return done();
}

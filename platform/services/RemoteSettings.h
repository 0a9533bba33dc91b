#pragma once
// Remote settings: integers, strings and booleans under keys, from a JSON object fetched at
// start from a configured address (`--remote-settings URL-or-FILE`). The last good document is
// kept in the data folder (remote_settings.json) and used at the next start until a fresh one
// arrives.
//
//   RemoteSettings::Start("https://example.com/pottery.json");  // the frame loop does this
//   RemoteSettings::Updated().Add([] { prices = RemoteSettings::GetInt("price", 100); });
//   const bool ads = RemoteSettings::GetBool("ads_enabled", true);
//
// A reading never fails: a key that is missing or holds another type gives the default (a
// wrong type is logged once per key). A fresh document that is too large, not JSON or not an
// object is logged and ignored; the one in use stays.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>  // the document type only: the parser stays in the .cpp
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/net/Http.h"

namespace plat::RemoteSettings {

constexpr size_t kMaxBytes = 256 * 1024;
constexpr std::string_view kCacheFile = "remote_settings.json";

// Reads the cached document, then `source`: an http or https address (fetched through Http;
// options.maxBytes is capped at kMaxBytes) or a file's path (read at once). Empty: the cache
// only. Starting again drops a fetch still running.
void Start(std::string_view source, const HttpOptions& options = {});
// True while a fetch started by Start is running.
bool Fetching();

int GetInt(std::string_view key, int defaultValue);
std::string GetString(std::string_view key, std::string_view defaultValue);
bool GetBool(std::string_view key, bool defaultValue);
bool HasKey(std::string_view key);

// Raised when a fresh document has replaced the one in use.
Event<>& Updated();

// Forgets the document and drops a fetch (tests); subscribers stay.
void Reset();

// The document a text holds, as every reading (fetched, file or cache) takes it: a JSON object
// of at most kMaxBytes. Nothing otherwise, with the reason in `why`.
std::optional<nlohmann::json> ParseDocument(std::string_view text, std::string& why);

}  // namespace plat::RemoteSettings

/*
 * Keeps one JSON object of settings in memory and answers typed readings from it, falling back to
 * the caller's default. Start first loads the cached copy, then takes a fresh text from a file at
 * once or from an HTTP fetch that ends in OnFetched. Both fresh routes meet in Accept, which
 * parses, replaces the document, writes the cache and raises the update event, in that order. A
 * text that fails on the way is logged and leaves the document in use untouched. The document, the
 * running fetch and the set of reported keys share one State in the current engine context.
 */
#include "platform/services/RemoteSettings.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace plat::RemoteSettings {

namespace {

using Document = nlohmann::json;

struct State {
  // Is an object from the start, and ParseDocument lets nothing else through, so Find can look up
  // keys before anything has loaded.
  Document document = Document::object();
  HttpRequest fetch;
  std::string fetchedFrom;  // redacted, for the log
  std::set<std::string, std::less<>> reportedKeys;
  Event<> updated;
};

State& S() { return EngineContext::Current().Slot<State>(); }

std::filesystem::path CachePath() { return DataFolder::Path() / std::string(kCacheFile); }

// A file's text, refused unread when it is larger than a document may be.
std::optional<std::string> ReadCapped(const std::filesystem::path& path, std::string& why) {
  std::error_code ec;
  // The size is asked for before reading, so an oversized file never gets into memory.
  // ParseDocument repeats the limit for text that came another way, such as a fetched body.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    why = "unreadable (" + ec.message() + ")";
    return std::nullopt;
  }
  if (size > kMaxBytes) {
    why = "too large (" + std::to_string(size) + " bytes, at most " + std::to_string(kMaxBytes) + ")";
    return std::nullopt;
  }
  return Files::ReadText(path, &why);
}

void Use(Document document) {
  S().document = std::move(document);
  // The reported keys belong to the old document. Clearing them lets a key that still has the
  // wrong type in the new one be logged once more.
  S().reportedKeys.clear();
}

// A fresh document from `origin`: used, cached for the next start, announced.
void Accept(std::string_view text, std::string_view origin) {
  std::string why;
  std::optional<Document> document = ParseDocument(text, why);
  if (!document) {
    Debug::LogWarning("Remote settings from " + std::string(origin) + " rejected: " + why + "; keeping the settings in use");
    return;
  }
  // The new document is in use before the cache is written, so a full disk costs only the copy for
  // the next start. The event comes last, so its handlers already read the new values.
  Use(std::move(*document));
  std::string error;
  // Stores the text as it was received, not a reprint of the parsed document, and only after it
  // has parsed, so a rejected text cannot replace a good cache.
  if (!Files::WriteTextAtomic(CachePath(), text, &error)) Debug::LogWarning("Remote settings cannot be cached: " + error);
  S().updated.Invoke();
}

void LoadCache() {
  const std::filesystem::path path = CachePath();
  if (!Files::MayExist(path)) return;  // never cached: nothing to say
  std::string why;
  const std::optional<std::string> text = ReadCapped(path, why);
  std::optional<Document> document = text ? ParseDocument(*text, why) : std::nullopt;
  if (!document) {
    Debug::LogWarning("Cached remote settings " + path.string() + " rejected: " + why + "; using the defaults");
    return;
  }
  // Goes through Use and not Accept: a cached document is neither written back nor announced as an
  // update.
  Use(std::move(*document));
}

void OnFetched(const HttpResult& result) {
  const std::string& from = S().fetchedFrom;
  // A transport failure is told apart from an answer with a bad status, since only the latter has
  // a status worth logging. An error page's body never reaches the parser.
  if (result.failure != HttpFailure::None) {
    Debug::LogWarning("Remote settings from " + from + " did not come: " + result.error + "; keeping the settings in use");
  } else if (!result.ok()) {
    Debug::LogWarning("Remote settings from " + from + " did not come: HTTP status " + std::to_string(result.status) +
                      "; keeping the settings in use");
  } else {
    Accept(result.body, from);
  }
}

bool IsAddress(std::string_view source) { return source.find("://") != std::string_view::npos; }

void StartFetch(std::string_view url, HttpOptions options) {
  options.maxBytes = std::min(options.maxBytes, kMaxBytes);
  // Set before the callback is attached, because OnFetched reads it for its log lines and as the
  // origin given to Accept.
  S().fetchedFrom = Http::RedactedUrl(url);
  S().fetch = Http::Get(url, options);
  S().fetch.OnDone(&OnFetched);
}

void ReadSourceFile(const std::filesystem::path& path) {
  std::string why;
  const std::optional<std::string> text = ReadCapped(path, why);
  if (!text) {
    Debug::LogWarning("Remote settings from " + path.string() + " rejected: " + why + "; keeping the settings in use");
    return;
  }
  Accept(*text, path.string());
}

// The pointer leads into the document in use and is good only until Use replaces it, so the
// getters copy the value out before returning.
const Document* Find(std::string_view key) {
  const Document& d = S().document;
  const auto it = d.find(key);
  return it == d.end() ? nullptr : &*it;
}

// Tells of a mistyped key once per document, though it may be read every frame.
void ReportWrongType(std::string_view key, const Document& value, const char* wanted) {
  auto& reported = S().reportedKeys;
  if (reported.find(key) != reported.end()) return;
  reported.emplace(key);
  Debug::LogWarning("Remote setting '" + std::string(key) + "' is " + value.type_name() + ", not " + wanted + "; using the default");
}

}  // namespace

void Start(std::string_view source, const HttpOptions& options) {
  // Dropping the old request comes first, so an earlier fetch is not left running beside the new
  // source. A file source is read before Start returns, so a handler added to Updated afterwards
  // misses that update.
  S().fetch = {};
  LoadCache();
  if (source.empty()) return;
  if (IsAddress(source)) StartFetch(source, options);
  else ReadSourceFile(std::filesystem::path(source));
}

bool Fetching() { return !S().fetch.Done(); }

int GetInt(std::string_view key, int defaultValue) {
  const Document* v = Find(key);
  if (!v) return defaultValue;
  if (v->is_number_integer()) {
    const auto n = v->get<int64_t>();
    // The parser stores non-negative integers as unsigned, and those are compared as such:
    // 18446744073709551615 read as int64_t would be -1 and seem to fit. 3000000000 is too large
    // for an int, so it is reported and gives the default, as does 3.0, which is a floating-point
    // value.
    const bool fits = v->is_number_unsigned() ? v->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                              : n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    if (fits) return int(n);
  }
  ReportWrongType(key, *v, "an integer in range");
  return defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
  const Document* v = Find(key);
  if (v && v->is_string()) return v->get<std::string>();
  if (v) ReportWrongType(key, *v, "a string");
  return std::string(defaultValue);
}

bool GetBool(std::string_view key, bool defaultValue) {
  const Document* v = Find(key);
  if (v && v->is_boolean()) return v->get<bool>();
  if (v) ReportWrongType(key, *v, "a boolean");
  return defaultValue;
}

// True for a key of whatever type, even null, so a getter may still return its default for it.
bool HasKey(std::string_view key) { return Find(key) != nullptr; }

Event<>& Updated() { return S().updated; }

std::optional<Document> ParseDocument(std::string_view text, std::string& why) {
  if (text.size() > kMaxBytes) {
    why = "too large (" + std::to_string(text.size()) + " bytes, at most " + std::to_string(kMaxBytes) + ")";
    return std::nullopt;
  }
  // The last argument turns exceptions off: malformed text gives a discarded value, tested next,
  // instead of a throw.
  Document document = Document::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) {
    why = "not JSON";
    return std::nullopt;
  }
  if (!document.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  return document;
}

void Reset() {
  // The cache file stays on disk, so a later Start can load it again. No update is raised.
  S().fetch = {};
  Use(Document::object());
}

}  // namespace plat::RemoteSettings

/*
 * Runs one promotion slot: a cached descriptor lists apps, each with a picture, and one drawn at
 * random is shown with its button opening the store. StartUp shows the cache first and the network
 * is asked afterwards; a newer descriptor passes through updateMoreAppsPage, which replaces the
 * file, the pictures and _currentDesc and then starts the display anew. Pictures are stored by
 * position, so file i belongs to Items[i] of the current descriptor and the two must change
 * together. What differs between handlers comes from Flavour().
 */
#include "shell/CrossPromoHandler.h"

#include <climits>
#include <system_error>

#include "ads/AssignAdIds_Qel.h"
#include "ads/FailureReport.h"
#include "collection/GeneralScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/net/Http.h"
#include "platform/net/Reachability.h"
#include "platform/services/AppInfo.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/RemoteSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Png.h"

namespace Cobalune::Pottery {

namespace fs = std::filesystem;

namespace {

std::string Str(std::string_view text) { return std::string(text); }

// What went wrong with a transfer, for the log: curl's text, or the status of a refused answer.
std::string ErrorText(const plat::HttpResult& result) {
  if (result.failure != plat::HttpFailure::None) return result.error;
  return "HTTP status " + std::to_string(result.status);
}

// Something that cannot be told apart from a file counts as one, so that reading it says why.
bool Exists(const fs::path& path) { return plat::Files::MayExist(path); }

// A version that is absent, not an integer or outside 32 bits counts as 0: 3000000000 exceeds
// 2147483647 and gives 0.
int32_t ReadVersion(const plat::json::Document& descriptor) {
  const auto it = descriptor.find(Str(CrossPromoHandler::KEY_VERSION));
  if (it == descriptor.end() || !it->is_number_integer()) return 0;
  // Large unsigned values are tested in their own type; read as int64_t, 18446744073709551615
  // would turn into -1 and pass the range check.
  if (it->is_number_unsigned()) {
    const auto value = it->get<uint64_t>();
    return value <= uint64_t(INT32_MAX) ? int32_t(value) : 0;
  }
  const auto value = it->get<int64_t>();
  return value >= INT32_MIN && value <= INT32_MAX ? int32_t(value) : 0;
}

}  // namespace

// ---- nested types -------------------------------------------------------------------------------

void CrossPromoHandler::AppItem::Print() const { plat::Debug::Log("Title: " + AppTitle + ", icon url: " + IconUrl + ", id: " + Id); }

void CrossPromoHandler::CrossPromoDescriptor::Print() const {
  plat::Debug::Log("Version: " + std::to_string(Version) + ", AppsCount: " + std::to_string(AppsCount));
}

// plat::Routine hands nothing back, so the value is left in result; the object must live until the
// await ends, as the local in PicturePass does.
plat::Routine CrossPromoHandler::CoroutineWithData::Run(plat::ValueRoutine<bool> sequence) { result = co_await std::move(sequence); }

// ---- start-up -----------------------------------------------------------------------------------

void CrossPromoHandler::Start() {
  const std::string label = Str(Flavour().name) + " : Start()";
  Reported([this] { StartUp(); }, label.c_str());
}

void CrossPromoHandler::StartUp() {
  const CrossPromoFlavour& f = Flavour();
  if (!SplashLoadCrossPromotion) HidePromotion();
  const AssignAdIds_Qel* ids = AssignAdIds_Qel::instance.get();
  const bool testing = ids && ids->TestingInEditor;
  // The setting defaults to false, so promotion stays off until it is switched on remotely; the
  // testing flag overrides that.
  if (!plat::RemoteSettings::GetBool("showAds", false) && !testing) {
    OnStartDisabled();
    return;
  }
  // Set before the cache is shown, because updateUI may later start a download that uses this
  // address.
  configFileUrl = DescriptorLink();
  const fs::path settings = SettingsFilePath();
  if (Exists(settings)) {
    loadConfig();
    if (_currentDesc) {
      RestartDisplay(false);
    } else {
      // A damaged cache counts as none: a fresh descriptor replaces it.
      plat::Debug::LogWarning(Str(f.prefix) + "The cached descriptor is damaged; a fresh one is asked for");
      if (plat::Reachability::IsReachable()) checkForUpdates();
    }
  } else if (plat::Reachability::IsReachable()) {
    checkForUpdates();
  }
  Log(Str(f.dataPath) + settings.string());
}

// ---- the descriptor -----------------------------------------------------------------------------

std::optional<CrossPromoHandler::CrossPromoDescriptor> CrossPromoHandler::parseResponse(std::string_view text) const {
  std::optional<CrossPromoDescriptor> descriptor = ParseDescriptor(text);
  if (!descriptor) plat::Debug::LogError(Flavour().jsonParseError);
  return descriptor;
}

std::optional<CrossPromoHandler::CrossPromoDescriptor> CrossPromoHandler::ParseDescriptor(std::string_view text) {
  const plat::json::Document json = plat::json::Document::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  CrossPromoDescriptor descriptor;
  descriptor.Version = ReadVersion(json);
  const auto list = json.find(Str(KEY_APPLIST) + Str(KEY_ANDROID));
  // A descriptor without a list is still valid, with no items; it can replace an older one and
  // leaves nothing to show.
  if (list == json.end() || !list->is_array()) return descriptor;
  descriptor.AppsCount = int32_t(list->size());  // a capped download holds far fewer
  const std::string& own = plat::AppInfo::PackageIdentifier();
  for (const plat::json::Document& entry : *list) {
    AppItem item = parseItem(entry);
    // The player's own app is left out, and the position after this filter is the picture index.
    // Of five entries with the own app second, AppsCount is 5 while Items holds four, kMaxItems
    // permitting, and the third entry uses picture 1.
    if (item.Id == own || int(descriptor.Items.size()) >= kMaxItems) continue;
    descriptor.Items.push_back(std::move(item));
  }
  return descriptor;
}

CrossPromoHandler::AppItem CrossPromoHandler::parseItem(const plat::json::Document& node) {
  // A missing or non-text field becomes an empty string, so a malformed entry still gives an item
  // and keeps its position.
  const auto text = [&node](const char* key) {
    if (!node.is_object()) return std::string();
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  return AppItem{text("AppTitle"), text("IconUrl"), text("Id")};
}

void CrossPromoHandler::loadConfig() {
  const fs::path path = SettingsFilePath();
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  std::optional<std::string> text;
  if (!ec && size <= kMaxDescriptorBytes) text = plat::Files::ReadText(path);
  _currentDesc = parseResponse(text.value_or(std::string()));  // unreadable or too large reads as damaged
}

void CrossPromoHandler::checkForUpdates() {
  // Set before the download ends, so updateUI does not ask again even when this attempt fails.
  UpdatesChecked() = true;
  StartCoroutine(DownloadJsonDescriptor());
}

plat::Routine CrossPromoHandler::DownloadJsonDescriptor() {
  const CrossPromoFlavour& f = Flavour();
  if (!plat::Reachability::IsReachable()) co_return;
  if (f.linkReadAtDownload) configFileUrl = DescriptorLink();
  plat::HttpOptions options;
  options.maxBytes = kMaxDescriptorBytes;
  plat::HttpResult result = co_await plat::Http::Get(configFileUrl, options);
  if (!result.ok()) {
    plat::Debug::LogError(Str(f.descriptorWwwError) + ErrorText(result));
    co_return;
  }
  Log(f.descriptorDownloaded);
  co_await updateMoreAppsPage(std::move(result.body));
}

plat::Routine CrossPromoHandler::updateMoreAppsPage(std::string downloaded) {
  const CrossPromoFlavour& f = Flavour();
  std::optional<CrossPromoDescriptor> fresh = parseResponse(downloaded);
  if (!fresh) {
    plat::Debug::LogError(f.parseDownloadedError);
    co_return;
  }
  bool forceReplace = false;
  if (Exists(SettingsFilePath()) && _currentDesc) {
    // Equal versions keep the cache: 7 against 7 stops here, 8 goes on. Two descriptors without a
    // version are both 0, so the stored one stays.
    if (_currentDesc->Version >= fresh->Version) {
      Log(f.notNew);
      co_return;
    }
    forceReplace = true;
  } else {
    Log(f.firstLoad);
  }
  // Every picture of the replaced descriptor goes before the new one is kept: a picture that
  // then fails to come leaves its item hidden, never showing another app under this one's link.
  DeletePictures();
  std::string error;
  // A failed write does not stop the update: the new descriptor is still shown from memory.
  if (!plat::Files::WriteTextAtomic(SettingsFilePath(), downloaded, &error)) {
    plat::Debug::LogError(Str(f.prefix) + "The descriptor cannot be kept: " + error);
  }
  _currentDesc = std::move(fresh);
  RestartDisplay(forceReplace);
}

// ---- pictures and display -----------------------------------------------------------------------

void CrossPromoHandler::RestartDisplay(bool forceReplace) {
  // One display sequence at a time: a rotating one would otherwise go on beside the new one.
  if (display_ != 0) StopCoroutine(display_);
  display_ = StartCoroutine(updateUI(forceReplace));
}

plat::Routine CrossPromoHandler::updateUI(bool forceReplace) {
  const CrossPromoFlavour& f = Flavour();
  if (!_currentDesc) {
    plat::Debug::LogError(f.descriptorNull);
    co_return;
  }
  // Each turn fetches missing pictures, shows one app and waits rotationSeconds; a value of zero
  // or less shows a single app and ends.
  for (bool firstCycle = true;; firstCycle = false) {
    co_await PicturePass(forceReplace);
    // With this flag set the routine only fills the picture cache and shows nothing.
    if (SplashLoadCrossPromotion) co_return;
    ShowRandomApp();
    // The cached promotion is on screen before the network is asked. checkForUpdates starts a
    // separate coroutine, so when RestartDisplay stops this one, the download that called it is
    // not cut off.
    if (firstCycle && !forceReplace && !UpdatesChecked()) checkForUpdates();
    if (f.rotationSeconds <= 0) co_return;
    co_await plat::Seconds{f.rotationSeconds};
    if (f.hideBetweenCycles) HidePromotion();
    // Later cycles fetch only what is missing; everything was fetched again in the first.
    forceReplace = false;
  }
}

plat::Routine CrossPromoHandler::PicturePass(bool forceReplace) {
  const CrossPromoFlavour& f = Flavour();
  const int count = _currentDesc ? int(_currentDesc->Items.size()) : 0;
  for (int i = 0; i < count; ++i) {
    if (!forceReplace && Exists(PicturePath(i))) continue;
    CoroutineWithData fetch;
    co_await fetch.Run(downloadImage(i));
    // One failed picture does not end the pass; in a rotating display a later cycle finds the file
    // missing and tries again.
    if (fetch.result != true) plat::Debug::LogError(f.failedImage);
  }
}

plat::ValueRoutine<bool> CrossPromoHandler::downloadImage(int index) {
  const CrossPromoFlavour& f = Flavour();
  if (!plat::Reachability::IsReachable()) co_return;
  if (!_currentDesc || index < 0 || index >= int(_currentDesc->Items.size())) co_return;
  plat::HttpOptions options;
  options.maxBytes = kMaxPictureBytes;
  const plat::HttpResult result = co_await plat::Http::Get(_currentDesc->Items[size_t(index)].IconUrl, options);
  if (!result.ok()) {
    plat::Debug::LogError(Str(f.pictureWwwError) + ErrorText(result));
    co_yield false;
    co_return;
  }
  std::string why;
  if (!AcceptablePicture(result.body, f.picture, &why)) {
    plat::Debug::LogError(Str(f.prefix) + "Picture " + std::to_string(index) + " refused: " + why);
    co_yield false;
    co_return;
  }
  std::string error;
  const bool kept = plat::Files::WriteBytesAtomic(PicturePath(index), result.body.data(), result.body.size(), &error);
  if (!kept) plat::Debug::LogError(Str(f.prefix) + "Picture " + std::to_string(index) + " cannot be kept: " + error);
  co_yield kept;
}

void CrossPromoHandler::ShowRandomApp() {
  // Reads _currentDesc without a check: updateUI has made sure of it, and updateMoreAppsPage only
  // swaps in a parsed one.
  const std::vector<AppItem>& items = _currentDesc->Items;
  if (items.empty()) {
    HidePromotion();
    return;
  }
  randomNumberofApps = plat::Random::Range(0, int(items.size()));
  id = items[size_t(randomNumberofApps)].Id;
  if (id == plat::AppInfo::PackageIdentifier()) {
    HidePromotion();
  } else {
    ShowPromotion(randomNumberofApps);
  }
  BindButtons(getBtnAction(id));
}

void CrossPromoHandler::BindButtons(const std::function<void()>& action) {
  // Without clearing, each rotation would add a listener and one press would open several store
  // pages.
  PlayBtn->onClick.Clear();
  PlayBtn->onClick.Add(action);
}

void CrossPromoHandler::DeletePictures() const {
  const CrossPromoFlavour& f = Flavour();
  // Paths are gathered first and removed after the walk, since the standard leaves it open whether
  // an iterator still sees entries deleted meanwhile.
  std::vector<fs::path> doomed;
  std::error_code ec;
  for (fs::directory_iterator it(plat::DataFolder::Path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (f.cache->IsPictureName(it->path().filename().string())) doomed.push_back(it->path());
  }
  // Errors go into ec, which is not looked at, so one stubborn file does not keep the rest from
  // going.
  for (const fs::path& picture : doomed) fs::remove(picture, ec);
}

// ---- store address and checks -------------------------------------------------------------------

std::function<void()> CrossPromoHandler::getBtnAction(const std::string& packageId) {
  // The address is built now and held by value, so the button keeps its app even when id changes
  // later.
  return [address = StoreAddressFor(packageId)] { plat::OpenUrl(address); };
}

std::string CrossPromoHandler::StoreAddressFor(std::string_view packageId) {
  return plat::AppInfo::StoreAddress() + "/store/apps/details?id=" + PercentEncode(packageId);
}

// Bytes outside the unreserved set become % and two hex digits: '&' is 0x26 and gives %26, so an
// id cannot add a parameter to the store address.
std::string CrossPromoHandler::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // As a signed char, a byte above 0x7F would be negative and the shift below would index
    // outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                            byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// The reason is written only on refusal, and why may be null.
bool CrossPromoHandler::AcceptablePicture(std::string_view bytes, CrossPromoPicture kind, std::string* why) {
  const auto refuse = [why](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (bytes.size() > kMaxPictureBytes) return refuse("more than " + std::to_string(kMaxPictureBytes) + " bytes");
  const std::optional<plat::PictureSize> size = kind == CrossPromoPicture::Png ? plat::PngSize(bytes.data(), bytes.size())
                                                                               : plat::GifSize(bytes.data(), bytes.size());
  if (!size) return refuse(kind == CrossPromoPicture::Png ? "not a PNG" : "not a GIF");
  if (size->width <= 0 || size->height <= 0) return refuse("an empty picture");
  if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
    return refuse("declares " + std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels");
  }
  return true;
}

// logOn silences these progress lines only; warnings and errors go to Debug directly.
void CrossPromoHandler::Log(std::string_view line) const {
  if (logOn) plat::Debug::Log(line);
}

}  // namespace Cobalune::Pottery

#pragma once
// What the three cross-promotion handlers share (SelfCrossPromotionHandler,
// GifCrossPromotionHandler_Qel, NativeAdsHandler): the descriptor of the maker's other apps,
// downloaded from a configured address and kept in the data folder with the pictures it names,
// so the promotion works offline after the first download and is refreshed only when the server
// publishes a higher "Version". Each handler adds its file names, log lines, how it shows a
// picture and whether it rotates.
//
// The descriptor (UTF-8 JSON):
//   {"Version": 6, "AppsList-Android": [{"AppTitle": "...", "IconUrl": "https://...", "Id": "com.x.y"}]}
//
// Everything from the server is hostile. The descriptor is capped at kMaxDescriptorBytes, a
// picture at kMaxPictureBytes; a picture that is not of the expected kind (PNG, or GIF for the
// animated handler) or declares more than kMaxPictureSide pixels a side is not stored. Pictures
// are named by item index only, and an app's "Id" is percent-encoded into its store address.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/storage/JsonFields.h"
#include "platform/ui/Button.h"
#include "shell/CrossPromoCache.h"

namespace Cobalune::Pottery {

enum class CrossPromoPicture { Png, Gif };

// The parts in which the handlers differ. Log texts are the whole line, or its start when an
// error text follows.
struct CrossPromoFlavour {
  std::string_view name;    // class name, for failure reports
  std::string_view prefix;  // of the lines the handlers share nothing else about
  std::string_view jsonParseError, descriptorWwwError, pictureWwwError, descriptorDownloaded, parseDownloadedError, notNew, firstLoad,
      descriptorNull, failedImage, dataPath;
  const Norrith::SelfCrossPromo::CrossPromoCache* cache = nullptr;  // the descriptor's and the pictures' files
  CrossPromoPicture picture = CrossPromoPicture::Png;
  float rotationSeconds = 0;        // 0: show one app and stop
  bool hideBetweenCycles = false;   // hide the promotion while the next app is fetched
  bool linkReadAtDownload = false;  // read the descriptor address again when a download starts
};

class CrossPromoHandler : public plat::Component, public plat::Wired {
 public:
  static constexpr size_t kMaxDescriptorBytes = 256 * 1024;
  static constexpr size_t kMaxPictureBytes = 8u << 20;
  static constexpr int kMaxPictureSide = 4096;
  // Apps past this many are left out: a hostile list must not make the game fetch thousands of
  // pictures into the data folder.
  static constexpr int kMaxItems = 32;

  static constexpr std::string_view KEY_VERSION = "Version";
  static constexpr std::string_view KEY_APPLIST = "AppsList";
  static constexpr std::string_view KEY_IOS = "-iOS";
  static constexpr std::string_view KEY_ANDROID = "-Android";

  class AppItem {
   public:
    std::string AppTitle;
    std::string IconUrl;
    std::string Id;

    void Print() const;
  };

  class CrossPromoDescriptor {
   public:
    int32_t AppsCount = 0;  // entries as received, this app's own included
    int32_t Version = 0;
    std::vector<AppItem> Items;  // without this app's own entry; pictures are named by index here

    void Print() const;
  };

  // Runs a sequence that produces true or false for the handler, and keeps the last value it
  // produced (none if it produced none):
  //   CoroutineWithData fetch;
  //   co_await fetch.Run(downloadImage(i));
  //   if (fetch.result != true) ...
  class CoroutineWithData {
   public:
    std::optional<bool> result;

    plat::Routine Run(plat::ValueRoutine<bool> sequence);
  };

  // True: only fetch the descriptor and pictures, never show anything (the splash); such a
  // handler is given none of the pieces a promotion is shown with.
  bool SplashLoadCrossPromotion = false;
  // Write the informational lines (data path, downloaded, not new, first load) to the log.
  bool logOn = false;
  std::string configFileUrl;
  plat::Ref<plat::ui::Button> PlayBtn;

  std::optional<CrossPromoDescriptor> _currentDesc;
  int32_t randomNumberofApps = 0;
  std::string id;

  // A descriptor text read; none (and an error line) when it is not a JSON object.
  std::optional<CrossPromoDescriptor> parseResponse(std::string_view text) const;
  // The same reading, silent: none when the text is not a JSON object.
  static std::optional<CrossPromoDescriptor> ParseDescriptor(std::string_view text);
  static AppItem parseItem(const plat::json::Document& node);
  void loadConfig();
  void checkForUpdates();
  plat::Routine DownloadJsonDescriptor();
  plat::Routine updateMoreAppsPage(std::string downloaded);
  plat::Routine updateUI(bool forceReplace);
  plat::ValueRoutine<bool> downloadImage(int index);
  // Opens the store page of `packageId`: the store address, "/store/apps/details?id=" and the
  // identifier percent-encoded.
  static std::function<void()> getBtnAction(const std::string& packageId);

  static std::string StoreAddressFor(std::string_view packageId);
  // Everything but letters, digits and "-._~" as %XX.
  static std::string PercentEncode(std::string_view text);
  // Whether downloaded bytes may be kept as a picture of this kind; `why` says why not.
  static bool AcceptablePicture(std::string_view bytes, CrossPromoPicture kind, std::string* why = nullptr);

  void ListWiring(plat::Wiring& w) const final {
    if (!SplashLoadCrossPromotion) ListShowingPieces(w);
  }

 protected:
  void Start() override;

  virtual const CrossPromoFlavour& Flavour() const = 0;
  // The class's own "a descriptor download has been started in this run".
  virtual bool& UpdatesChecked() const = 0;
  virtual std::string DescriptorLink() const = 0;
  std::filesystem::path SettingsFilePath() const { return Flavour().cache->SettingsFilePath(); }
  std::filesystem::path PicturePath(int index) const { return Flavour().cache->PicturePath(index); }
  virtual void HidePromotion() = 0;
  // Shows the picture of item `index` (hidden when it cannot be shown).
  virtual void ShowPromotion(int index) = 0;
  // The first frame found "showAds" off and testing off.
  virtual void OnStartDisabled() {}
  virtual void BindButtons(const std::function<void()>& action);
  // The pieces the promotion is shown with.
  virtual void ListShowingPieces(plat::Wiring& w) const { w.Need("PlayBtn", PlayBtn); }

  void Log(std::string_view line) const;

 private:
  void StartUp();
  plat::Routine PicturePass(bool forceReplace);
  void ShowRandomApp();
  // Removes this handler's picture files, found by their names, so none is left standing for
  // an app of a replaced descriptor.
  void DeletePictures() const;
  // A fresh display sequence in place of the one running.
  void RestartDisplay(bool forceReplace);

  plat::RoutineId display_ = 0;
};

}  // namespace Cobalune::Pottery

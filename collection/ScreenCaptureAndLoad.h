#pragma once
// Pot pictures: a dedicated camera renders the pot into a 512 × 512 target at the end of the
// frame it is saved in, and the picture is written as an RGB PNG into the "Vantorro" folder of
// the data folder under the pot's name; the collection list reads them back onto its buttons.
// Reading back happens on another thread, one picture at a time, each made no larger than its
// button is drawn, and a picture read once is kept for showing again while its file is unchanged.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"

namespace Cobalune::Pottery {

class ScreenCaptureAndLoad : public plat::Component {
 public:
  static plat::Ref<ScreenCaptureAndLoad> instance;
  static constexpr const char* kFolder = "Vantorro";
  static constexpr int kPictureSide = 512;

  plat::Ref<plat::Camera> cameraForScreenshot;  // kept disabled except during a capture
  std::string fileName;
  std::string imageFinalPath;

  void TakeScreenShot(const std::string& fileNameabs, plat::ui::Image* image);
  // The same capture as a routine to await: it ends once the picture is written, or known not
  // to be (nothing draws, no camera).
  plat::Routine Capture(std::string name);
  // Writes the texture as a PNG (RGB) to <data>/<directoryName>/<pictureName>.png.
  void SaveImageForSharing(const plat::Texture2D& texture, const std::string& directoryName, const std::string& pictureName);
  // Shows the pot picture of that name on the image: at once when it was read before, else once
  // it is read, in a later frame (the image is hidden meanwhile). A missing or damaged file
  // leaves the image as it was (a damaged one gets a log line). A later call for the same image
  // takes the place of one still reading.
  void LoadImage(const std::string& imageName, plat::ui::Image* image);
  // Pictures still being read.
  size_t PicturesPending() const { return pending_.size(); }
  // Waits for every picture being read and shows it (tests, benchmarks).
  void FinishLoading();

  // A picture as the reading thread leaves it: at its drawn size, rows bottom first; or why not.
  struct ReadBack {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // none: it cannot be shown, for this reason
    std::string problem;
  };

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Pending {
    plat::Ref<plat::ui::Image> image;
    std::string key;
    std::string path;
    bool shownBefore;  // the image is hidden while its picture is read
    std::future<ReadBack> reading;
  };
  struct Kept {
    std::string key;
    std::shared_ptr<plat::Texture2D> texture;
  };
  // Pictures kept for showing again: a few collection pages.
  static constexpr size_t kMaxKept = 64;

  void Settle(Pending& pending);
  void Show(const std::shared_ptr<plat::Texture2D>& texture, plat::ui::Image& image) const;
  const Kept* Find(const std::string& key) const;

  std::vector<Pending> pending_;
  std::vector<Kept> kept_;  // oldest first
};

// Writes a texture as an RGB PNG (alpha dropped) into <data>/<folder>/<name>.png, creating the
// folder; the path written, or nothing (and a log line) when writing failed.
std::optional<std::string> WritePicture(const plat::Texture2D& texture, const std::string& folder, const std::string& name);

}  // namespace Cobalune::Pottery

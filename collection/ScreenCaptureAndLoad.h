#pragma once
// Pot pictures: a dedicated camera renders the pot into a 512 × 512 target at the end of the
// frame it is saved in, and the picture is written as an RGB PNG into the "Vantorro" folder of
// the data folder under the pot's name; the collection list reads them back onto its buttons.
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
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
  // Shows the pot picture of that name on the image; a missing or damaged file changes nothing.
  void LoadImage(const std::string& imageName, plat::ui::Image* image);

 protected:
  void Awake() override;
};

// Writes a texture as an RGB PNG (alpha dropped) into <data>/<folder>/<name>.png, creating the
// folder; the path written, or nothing (and a log line) when writing failed.
std::optional<std::string> WritePicture(const plat::Texture2D& texture, const std::string& folder, const std::string& name);

}  // namespace Cobalune::Pottery

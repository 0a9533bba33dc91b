/*
 * Captures the screen, writes it as a picture and opens the platform's share sheet on it, then
 * adds coins to the stored balance. TakeScreenShot fixes the file name and starts a coroutine that
 * works across frames. Its result passes through SaveImageForSharing to ShareImage, which finds
 * the picture by the path left in imageFinalPath. Apart from that, the component holds a listener
 * on the engine's log from Start until OnDestroy.
 */
#include "collection/GeneralScript.h"

#include "ads/AssignAdIds_Qel.h"
#include "ads/FailureReport.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/Readback.h"
#include "platform/services/ShareSheet.h"
#include "platform/storage/Preferences.h"

namespace Cobalune::Pottery {

plat::Ref<GeneralScript> GeneralScript::_instance;

namespace {
constexpr int kShareCoins = 100;
}

void GeneralScript::Awake() {
  // The first component keeps the slot; a later one takes it only when it is empty.
  if (!_instance || _instance.get() == this) _instance = this;
}

void GeneralScript::Start() {
  isExceptionHandlingSetup = false;
  SetupExceptionHandling();
}

void GeneralScript::OnDestroy() {
  // The listener captures `this`, so it must not outlive the component. The flag tells whether
  // logListener_ holds a real registration.
  if (isExceptionHandlingSetup) plat::Debug::RemoveLogListener(logListener_);
}

void GeneralScript::SetupExceptionHandling() {
  // A second registration would overwrite logListener_, and the first could no longer be removed.
  if (isExceptionHandlingSetup) return;
  isExceptionHandlingSetup = true;
  logListener_ = plat::Debug::AddLogListener(
      [this](plat::LogType type, std::string_view message) { HandleException(std::string(message), {}, type); });
}

void GeneralScript::HandleException(const std::string&, const std::string&, plat::LogType) {}

void GeneralScript::SendExceptionEmail(const std::string& exception, const std::string& function) {
  ReportFailure(exception, function);
}

std::string GeneralScript::DateTimeName(const std::tm& t) {
  using std::to_string;
  // std::tm counts years from 1900 and months from 0, so March 2027 is held as 127 and 2.
  return to_string(t.tm_year + 1900) + to_string(t.tm_mon + 1) + to_string(t.tm_mday) + "_" + to_string(t.tm_hour) +
         to_string(t.tm_min) + to_string(t.tm_sec);
}

void GeneralScript::TakeScreenShot(plat::GameObject* objectToTempHide, plat::GameObject* objectToShowOnScreenShot) {
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &currentDateTime);
  fileNameByDate = DateTimeName(currentDateTime);
  // The coroutine gets its own copy of the name, so a later call that changes fileNameByDate does
  // not rename this picture.
  StartCoroutine(ScreenshotSequence(objectToTempHide, objectToShowOnScreenShot, "TempImages" + fileNameByDate));
}

plat::Routine GeneralScript::ScreenshotSequence(plat::Ref<plat::GameObject> hide, plat::Ref<plat::GameObject> show, std::string name) {
  if (hide) hide->SetActive(false);
  if (show) show->SetActive(true);
  co_await plat::EndOfFrame{};
  textureToSave = std::make_shared<plat::Texture2D>(plat::ScreenInfo::width(), plat::ScreenInfo::height());
  plat::Readback::RequestScreen();
  co_await plat::EndOfFrame{};  // the frame with the objects as they should be, read back
  const bool read = plat::Readback::ReadScreen(*textureToSave);
  textureToSave->Apply();
  // Both objects are switched back before the result of the read is considered, so a failed read
  // restores them too.
  if (hide) hide->SetActive(true);
  if (show) show->SetActive(false);
  if (!read) plat::Debug::LogWarning("No screenshot to share: this backend draws nothing; sharing a blank picture");
  SaveImageForSharing(*textureToSave, ScreenCaptureAndLoad::kFolder, name);
}

void GeneralScript::SaveImageForSharing(const plat::Texture2D& texture, const std::string& directoryName,
                                        const std::string& pictureName) {
  const auto path = WritePicture(texture, directoryName, pictureName);
  // With no file written, the sheet stays closed, no coins are added and imageFinalPath keeps its
  // earlier value.
  if (!path) return;
  imageFinalPath = *path;
  ShareImage();
}

void GeneralScript::ShareImage() {
  const AssignAdIds_Qel* ids = AssignAdIds_Qel::instance.get();
  plat::ShareSheet::Share(ids ? ids->textToShare : std::string(), imageFinalPath, "");
  // The coins come when the sheet opens, whether or not the player completes the share.
  plat::Preferences::AddInt("Coins", kShareCoins);
}

}  // namespace Cobalune::Pottery

#pragma once
// The game's general services: sharing a screenshot through the platform's share sheet (which
// earns 100 coins), the hook on the engine's log stream, and the failure report through which
// the advertising and shell code hands over the failures it catches.
#include <ctime>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/render/Texture2D.h"

namespace Cobalune::Pottery {

class GeneralScript : public plat::Component {
 public:
  static plat::Ref<GeneralScript> _instance;

  std::shared_ptr<plat::Texture2D> textureToSave;
  std::tm currentDateTime{};
  std::string fileNameByDate;
  std::string imageFinalPath;
  bool isExceptionHandlingSetup = false;

  // Takes a screenshot (hiding and showing the given objects for it), stores it in the
  // pictures folder and shares it.
  void TakeScreenShot(plat::GameObject* objectToTempHide, plat::GameObject* objectToShowOnScreenShot);
  void SaveImageForSharing(const plat::Texture2D& texture, const std::string& directoryName, const std::string& pictureName);
  void ShareImage();
  void SetupExceptionHandling();
  void HandleException(const std::string& condition, const std::string& stackTrace, plat::LogType type);

  // The single failure report (ads/FailureReport.h): the failure's message and a label naming
  // where it was caught ("function not set", or "Class : Method()"). Reports are dropped.
  static void SendExceptionEmail(const std::string& exception, const std::string& function);
  static void SendEmail(const std::string&) {}

  // The date-time part of a share's file name: year, month, day, "_", hour, minute, second,
  // each without leading zeros (5 March 2027, 09:04:07 → "202735_947").
  static std::string DateTimeName(const std::tm& t);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  plat::Routine ScreenshotSequence(plat::Ref<plat::GameObject> hide, plat::Ref<plat::GameObject> show, std::string name);

  int logListener_ = 0;
};

}  // namespace Cobalune::Pottery

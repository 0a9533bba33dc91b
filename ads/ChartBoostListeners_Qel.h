/*
 * Declares the component whose handlers the Chartboost kit calls between OnEnable and OnDisable.
 * Handlers returning void are added to the kit's events, and those returning bool answer its
 * questions before something is displayed.
 */
#pragma once
// Listens to every Chartboost event while enabled: one debug-log line each, and the game's audio
// paused while a Chartboost interstitial is on screen.
#include <string>

#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

// The handlers are public because a free function template in the source file takes their
// addresses. Their parameters have to fit the events they are added to, so a changed signature
// must match the kit's event.
class ChartBoostListeners_Qel : public plat::Component {
 public:
  void didFailToLoadInterstitial(const std::string& location, const std::string& error);
  void didDismissInterstitial(const std::string& location);
  void didCloseInterstitial(const std::string& location);
  void didClickInterstitial(const std::string& location);
  void didCacheInterstitial(const std::string& location);
  // Called through a function slot rather than an event; the returned value is the answer the kit
  // receives.
  bool shouldDisplayInterstitial(const std::string& location);
  void didDisplayInterstitial(const std::string& location);
  void didFailToLoadMoreApps(const std::string& location, const std::string& error);
  void didDismissMoreApps(const std::string& location);
  void didCloseMoreApps(const std::string& location);
  void didClickMoreApps(const std::string& location);
  void didCacheMoreApps(const std::string& location);
  bool shouldDisplayMoreApps(const std::string& location);
  void didDisplayMoreApps(const std::string& location);
  void didFailToRecordClick(const std::string& location, const std::string& error);
  void didFailToLoadRewardedVideo(const std::string& location, const std::string& error);
  void didDismissRewardedVideo(const std::string& location);
  void didCloseRewardedVideo(const std::string& location);
  void didClickRewardedVideo(const std::string& location);
  void didCacheRewardedVideo(const std::string& location);
  bool shouldDisplayRewardedVideo(const std::string& location);
  // Carries the amount as a whole number, the only handler here with a numeric argument.
  void didCompleteRewardedVideo(const std::string& location, int reward);
  void didDisplayRewardedVideo(const std::string& location);
  void didCacheInPlay(const std::string& location);
  void didFailToLoadInPlay(const std::string& location, const std::string& error);
  void didPauseClickForConfirmation();

 protected:
  void OnEnable() override;
  // Has to undo everything OnEnable connected, since the kit is given pointers to this component.
  void OnDisable() override;
};

}  // namespace Cobalune::Pottery

/*
 * Connects the component's handlers to the Chartboost kit while it is enabled and takes them off
 * again when it is disabled. Events that only inform go through one subscription list used in both
 * directions, while the three questions that need an answer are single function slots set and
 * cleared by hand. The handlers write a log line, and the interstitial's display, dismiss and
 * close handlers also switch the audio pause. No handler grants a reward or starts another ad.
 */
#include "ads/ChartBoostListeners_Qel.h"

#include "platform/engine/Debug.h"
#include "platform/services/Audio.h"
#include "platform/services/ads/AdKits.h"

namespace Cobalune::Pottery {

using plat::Debug::Log;

namespace {

// "{0} … {1}" texts with their values put in place.
std::string Format(std::string text, const std::string& first, const std::string& second = {}) {
  // Replaces the first occurrence only; 3 is the length of the placeholder. "{0} at location {1}"
  // with "NoFill" and "Home" gives "NoFill at location Home".
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, first);
  // A text without "{1}" skips this step, which is why callers with a single value can leave out
  // the second argument.
  if (const size_t at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, second);
  return text;
}

}  // namespace

// Subscribe and unsubscribe with the same list, so the two can never disagree.
template <class Kit, class Listener, class Each>
void ForEachSubscription(Kit& cb, Listener* self, Each&& each) {
  using L = ChartBoostListeners_Qel;
  // Each entry hands over the event, the listener and the matching member function; the callable
  // passed in decides whether that means adding or removing. A new informing event needs one entry
  // here and a handler with the event's arguments.
  each(cb.didFailToLoadInterstitial, self, &L::didFailToLoadInterstitial);
  each(cb.didDismissInterstitial, self, &L::didDismissInterstitial);
  each(cb.didCloseInterstitial, self, &L::didCloseInterstitial);
  each(cb.didClickInterstitial, self, &L::didClickInterstitial);
  each(cb.didCacheInterstitial, self, &L::didCacheInterstitial);
  each(cb.didDisplayInterstitial, self, &L::didDisplayInterstitial);
  each(cb.didFailToLoadMoreApps, self, &L::didFailToLoadMoreApps);
  each(cb.didDismissMoreApps, self, &L::didDismissMoreApps);
  each(cb.didCloseMoreApps, self, &L::didCloseMoreApps);
  each(cb.didClickMoreApps, self, &L::didClickMoreApps);
  each(cb.didCacheMoreApps, self, &L::didCacheMoreApps);
  each(cb.didDisplayMoreApps, self, &L::didDisplayMoreApps);
  each(cb.didFailToRecordClick, self, &L::didFailToRecordClick);
  each(cb.didFailToLoadRewardedVideo, self, &L::didFailToLoadRewardedVideo);
  each(cb.didDismissRewardedVideo, self, &L::didDismissRewardedVideo);
  each(cb.didCloseRewardedVideo, self, &L::didCloseRewardedVideo);
  each(cb.didClickRewardedVideo, self, &L::didClickRewardedVideo);
  each(cb.didCacheRewardedVideo, self, &L::didCacheRewardedVideo);
  each(cb.didCompleteRewardedVideo, self, &L::didCompleteRewardedVideo);
  each(cb.didDisplayRewardedVideo, self, &L::didDisplayRewardedVideo);
  each(cb.didCacheInPlay, self, &L::didCacheInPlay);
  each(cb.didFailToLoadInPlay, self, &L::didFailToLoadInPlay);
  // This handler takes no arguments, unlike the others in the list, so the callable must accept
  // any member function type.
  each(cb.didPauseClickForConfirmation, self, &L::didPauseClickForConfirmation);
}

void ChartBoostListeners_Qel::OnEnable() {
  plat::ads::ChartboostKit& cb = plat::ads::Kits::Chartboost();
  // The parameters are generic because the handlers differ in signature: a location alone, a
  // location with an error, a location with a reward, or nothing.
  ForEachSubscription(cb, this, [](auto& event, auto* self, auto method) { event.Add(self, method); });
  // These return a value, so they are assigned rather than added to an event, and an assignment
  // replaces whatever function the slot held. Each lambda holds a plain pointer to this component,
  // which makes clearing them in OnDisable necessary.
  cb.shouldDisplayInterstitial = [this](const std::string& l) { return shouldDisplayInterstitial(l); };
  cb.shouldDisplayMoreApps = [this](const std::string& l) { return shouldDisplayMoreApps(l); };
  cb.shouldDisplayRewardedVideo = [this](const std::string& l) { return shouldDisplayRewardedVideo(l); };
}

void ChartBoostListeners_Qel::OnDisable() {
  plat::ads::ChartboostKit& cb = plat::ads::Kits::Chartboost();
  // Must name the same listener and method pairs that OnEnable added, which sharing the list
  // guarantees.
  ForEachSubscription(cb, this, [](auto& event, auto* self, auto method) { event.Remove(self, method); });
  // Emptied so that the kit no longer holds lambdas pointing at this component. The slots are
  // cleared without checking who set them, so a second listener enabled at the same time would
  // lose its answers too.
  cb.shouldDisplayInterstitial = nullptr;
  cb.shouldDisplayMoreApps = nullptr;
  cb.shouldDisplayRewardedVideo = nullptr;
}

void ChartBoostListeners_Qel::didFailToLoadInterstitial(const std::string& l, const std::string& e) {
  // The error comes first in the text although the handler receives the location first, so the
  // arguments are swapped here and in the other failure handlers.
  Log(Format("didFailToLoadInterstitial: {0} at location {1}", e, l));
}
void ChartBoostListeners_Qel::didDismissInterstitial(const std::string& l) {
  Log("didDismissInterstitial: " + l);
  // Both the dismiss and the close handler lift the pause, so the sound returns whichever of the
  // two events arrives; setting it to false a second time asks for the same state.
  plat::Audio::SetPaused(false);
}
void ChartBoostListeners_Qel::didCloseInterstitial(const std::string& l) {
  Log("didCloseInterstitial: " + l);
  plat::Audio::SetPaused(false);
}
void ChartBoostListeners_Qel::didClickInterstitial(const std::string& l) { Log("didClickInterstitial: " + l); }
void ChartBoostListeners_Qel::didCacheInterstitial(const std::string& l) { Log("didCacheInterstitial: " + l); }
bool ChartBoostListeners_Qel::shouldDisplayInterstitial(const std::string& l) {
  Log("shouldDisplayInterstitial: " + l);
  // Permits every interstitial, whatever the location; returning false here would be the place to
  // hold one back.
  return true;
}
void ChartBoostListeners_Qel::didDisplayInterstitial(const std::string& l) {
  Log("didDisplayInterstitial: " + l);
  // Paired with the dismiss and close handlers, which are the only ones in this class that lift
  // the pause.
  plat::Audio::SetPaused(true);
}
void ChartBoostListeners_Qel::didFailToLoadMoreApps(const std::string& l, const std::string& e) {
  Log(Format("didFailToLoadMoreApps: {0} at location: {1}", e, l));
}
void ChartBoostListeners_Qel::didDismissMoreApps(const std::string& l) { Log(Format("didDismissMoreApps at location: {0}", l)); }
void ChartBoostListeners_Qel::didCloseMoreApps(const std::string& l) { Log(Format("didCloseMoreApps at location: {0}", l)); }
void ChartBoostListeners_Qel::didClickMoreApps(const std::string& l) { Log(Format("didClickMoreApps at location: {0}", l)); }
void ChartBoostListeners_Qel::didCacheMoreApps(const std::string& l) { Log(Format("didCacheMoreApps at location: {0}", l)); }
bool ChartBoostListeners_Qel::shouldDisplayMoreApps(const std::string& l) {
  Log(Format("shouldDisplayMoreApps at location: {0}", l));
  // Answers yes for every location, as the other two questions do.
  return true;
}
void ChartBoostListeners_Qel::didDisplayMoreApps(const std::string& l) { Log("didDisplayMoreApps: " + l); }
void ChartBoostListeners_Qel::didFailToRecordClick(const std::string& l, const std::string& e) {
  Log(Format("didFailToRecordClick: {0} at location: {1}", e, l));
}
void ChartBoostListeners_Qel::didFailToLoadRewardedVideo(const std::string& l, const std::string& e) {
  Log(Format("didFailToLoadRewardedVideo: {0} at location {1}", e, l));
}
void ChartBoostListeners_Qel::didDismissRewardedVideo(const std::string& l) { Log("didDismissRewardedVideo: " + l); }
void ChartBoostListeners_Qel::didCloseRewardedVideo(const std::string& l) { Log("didCloseRewardedVideo: " + l); }
void ChartBoostListeners_Qel::didClickRewardedVideo(const std::string& l) { Log("didClickRewardedVideo: " + l); }
void ChartBoostListeners_Qel::didCacheRewardedVideo(const std::string& l) { Log("didCacheRewardedVideo: " + l); }
bool ChartBoostListeners_Qel::shouldDisplayRewardedVideo(const std::string& l) {
  Log("shouldDisplayRewardedVideo: " + l);
  // The location is only logged and has no influence on the answer.
  return true;
}
void ChartBoostListeners_Qel::didCompleteRewardedVideo(const std::string& l, int reward) {
  // The reward becomes text because Format takes strings: 5 at "Home" logs "reward 5 at location
  // Home". The amount goes no further than the log.
  Log(Format("didCompleteRewardedVideo: reward {0} at location {1}", std::to_string(reward), l));
}
// Leaves the audio alone, unlike the interstitial's display handler, so the rewarded dismiss and
// close handlers have nothing to undo.
void ChartBoostListeners_Qel::didDisplayRewardedVideo(const std::string& l) { Log("didDisplayRewardedVideo: " + l); }
void ChartBoostListeners_Qel::didCacheInPlay(const std::string& l) { Log("didCacheInPlay called: " + l); }
void ChartBoostListeners_Qel::didFailToLoadInPlay(const std::string& l, const std::string& e) {
  Log(Format("didFailToLoadInPlay: {0} at location: {1}", e, l));
}
// Logs the request and does nothing to confirm or resume the click.
void ChartBoostListeners_Qel::didPauseClickForConfirmation() { Log("didPauseClickForConfirmation called"); }

}  // namespace Cobalune::Pottery

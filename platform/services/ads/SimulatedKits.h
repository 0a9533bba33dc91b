#pragma once
// The simulated networks, the kits in use unless Kits::Use replaces them. They behave like the
// real ones as far as the game can tell, and show clearly marked test ads (ads::Overlay):
//
// - A load finishes Simulation::LoadSeconds() later and fills by Simulation::Fill(); a load
//   that does not fill reports the network's failure with "No fill". A load already under way
//   is not started again.
// - Showing uses the loaded ad up: AdMob needs LoadAd again, AppLovin PreloadInterstitial or
//   LoadRewardedInterstitial, Chartboost cacheInterstitial; Tellur loads both its placements
//   itself after Initialize and again after each show (and retries a load that did not fill).
//   A show with nothing loaded, or while another full-screen ad is up, shows nothing (Tellur
//   reports Failed; Chartboost reports didFailToLoadInterstitial "No ad cached").
// - Interstitials offer their close button after a second. Rewarded videos count down
//   Simulation::VideoSeconds() and then offer the close; the reward ("coins", 1) is reported
//   when the countdown ends. Tellur's video offers Skip during the countdown.
//
// What each reports, in order (every event is posted, so it arrives at Kits::DeliverEvents):
//   AdMob banner        loaded | failedToLoad; a press on it: opening, leavingApplication, closed
//   AdMob interstitial  loaded | failedToLoad; opening on show, closed on close
//   AdMob rewarded      loaded | failedToLoad; opening, started on show; rewarded; closed
//   AppLovin            "LOADEDINTER" | "LOADINTERFAILED"; "DISPLAYEDINTER", "HIDDENINTER";
//                       "LOADEDREWARDED" | "LOADFAILED"; "REWARDAPPROVEDINFO|1|coins", "HIDDENREWARDED"
//   Chartboost          didCacheInterstitial | didFailToLoadInterstitial; shouldDisplayInterstitial
//                       is asked inside showInterstitial (false: nothing shown, the ad stays
//                       cached); didDisplayInterstitial; didDismissInterstitial, didCloseInterstitial
//   Tellur              the show's result: Finished when closed, Skipped when skipped
//
// A banner is on screen while it has loaded an ad and is not hidden; Destroy takes it away.
#include <memory>

#include "platform/services/ads/AdKits.h"

namespace plat::ads {

// Tellur's rewarded placement; the empty name is its default (interstitial) placement.
inline constexpr const char* kTellurRewardedPlacement = "rewardedVideo";

std::unique_ptr<AdMobKit> MakeSimulatedAdMob();
std::unique_ptr<AppLovinKit> MakeSimulatedAppLovin();
std::unique_ptr<ChartboostKit> MakeSimulatedChartboost();
std::unique_ptr<TellurKit> MakeSimulatedTellur();

}  // namespace plat::ads

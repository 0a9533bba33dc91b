#pragma once
// The cross-promotion of the maker's other apps, built into a scene's canvas. Each place gets
// the handlers it needs, on objects of their own at the scene's root, and their pictures and
// buttons on the canvas, hidden until a picture is there to show:
//
//   Splash      prefetch only: the three descriptors and their pictures, nothing shown
//   MainMenu    one app's still picture with a Play and a Get it button (SelfCrossPromotionHandler)
//   Making      still pictures that change every 10 s, top left (NativeAdsHandler)
//   Collection  an animated GIF that changes every 30 s, top right (GifCrossPromotionHandler_Qel)
//
//   GameObject& canvas = CreateCanvas(world, "Menu Canvas");
//   ... the scene's own elements ...
//   AddCrossPromotion(world, canvas, CrossPromoPlace::MainMenu);
//   ... then its dialogues (MakeDialogue), which must cover the promotion ...
//
// A canvas draws its elements in the order they were made, so call it after the scene's own
// elements and before its dialogues.
//
// Nothing is downloaded or shown unless the remote setting "showAds" is on (or testing is on
// in AssignAdIds_Qel); the descriptor addresses are its links.
#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace Cobalune::Pottery {

enum class CrossPromoPlace { Splash, MainMenu, Making, Collection };

void AddCrossPromotion(plat::World& world, plat::GameObject& canvas, CrossPromoPlace place);

}  // namespace Cobalune::Pottery

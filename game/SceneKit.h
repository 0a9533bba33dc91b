#pragma once
// Pieces the game's scenes are built from, so every screen shares one look: titles, big icon
// buttons, the coin badge, dialogues over a dimmed screen, and backdrops behind the 3D scene.
#include <functional>
#include <string>

#include "game/BannerSafeArea.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/ui/Builders.h"
#include "platform/ui/Reflow.h"

namespace Cobalune::Pottery::Scenes {

inline constexpr plat::Color kCream{1.0f, 0.95f, 0.86f, 1};
inline constexpr plat::Color kGold{1.0f, 0.84f, 0.38f, 1};

// One of the generated icons as a sprite; empty when the assets are missing.
plat::Sprite IconSprite(const std::string& name);

// A bold light text with its top centre at `top` units below the top of the parent.
plat::ui::Text& Title(plat::GameObject& parent, const std::string& text, float top, float size = 84);
// A button with an icon left of its label, placed by its pivot at `anchor`.
plat::ui::Button& IconButton(plat::GameObject& parent, const std::string& name, const std::string& label, const std::string& icon,
                             const plat::Vector2& anchor, const plat::Vector2& position, const plat::Vector2& size);
// A round icon-only button.
plat::ui::Button& RoundButton(plat::GameObject& parent, const std::string& name, const std::string& icon, const plat::Vector2& anchor,
                              const plat::Vector2& position, float size);
// The coin icon with the balance text beside it on a dark pill, at `position` from the parent's
// top right; returns the text.
plat::ui::Text& CoinBadge(plat::GameObject& parent, const std::string& name, plat::Vector2 position = {-30, -30},
                          plat::Vector2 size = {300, 100});

// Arranges what lies under `element` from its size in layout units, now and each time that size
// changes (platform/ui/Reflow.h). Add it once the elements it places exist.
plat::ui::Reflow& Arrange(plat::GameObject& element, std::function<void(const plat::Vector2& size)> arrange);
// Whether the screen is wider than tall (an element's own size may not tell: a banner's band).
bool IsLandscape();
// Places `box`, whose content is laid out for `size` units, in `room` of its parent (units from
// the parent's bottom left): scaled down only as far as it must to fit, and put at `align` of the
// room's space left over (0: left or bottom, 1: right or top).
void FitBox(plat::ui::RectTransform& box, const plat::Vector2& size, const plat::Rect& room,
            const plat::Vector2& align = {0.5f, 0.5f});

// An element covering `parent` whose content is kept clear of the banner (BannerSafeArea.h):
// controls along the bottom go in a Lower area, those along the top in an Upper one.
// `landscapeHeight` is the content's height on a landscape screen (below 0: the same).
plat::GameObject& SafeArea(plat::GameObject& parent, const std::string& name, BannerSafeArea::Part part, float contentHeight,
                           float landscapeHeight = -1);

// A dialogue: the screen dimmed, a panel with a message and up to two buttons, the panel kept
// clear of the banner. Starts hidden.
struct Dialogue {
  plat::GameObject* root;
  plat::ui::Text* message;
  plat::ui::Button* confirm;  // null when not asked for
  plat::ui::Button* cancel;
  BannerSafeArea* area;  // the panel's: grows with the panel
};
Dialogue MakeDialogue(plat::GameObject& canvas, const std::string& name, const std::string& message, const std::string& confirmLabel,
                      const std::string& cancelLabel);

// An unlit textured quad far behind the wheel, covering the main camera's view whatever the
// window's shape (BackdropCover).
plat::GameObject& Backdrop(plat::World& world, const std::string& name, const std::string& texture);

// Hides the object when the button is clicked (a dialogue's own close binding).
void HideOnClick(plat::ui::Button& button, plat::GameObject& object);

// The calm music loop, for as long as the scene lasts (a scene after it that plays it too
// carries it on without a break).
void AddMusic(plat::World& world);

// The settings button at the top right of buttonArea and the panel it opens over the canvas: music and
// effects volume and mute. SoundSettingsPanel.cpp.
void AddSettings(plat::GameObject& buttonArea, plat::GameObject& canvas);

}  // namespace Cobalune::Pottery::Scenes

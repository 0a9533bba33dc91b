/*
 * Builds the shared UI pieces, the backdrop and the music object, creating elements under the
 * given parent or world and placing them in layout units. Where a caller goes on to use a part,
 * such as the balance text, that part is returned rather than its container. The icon builders go
 * through IconSprite and leave the glyph out when the sprite is empty, so a button is still made
 * without its picture. MakeDialogue is assembled from SafeArea and HideOnClick.
 */
#include "game/SceneKit.h"

#include <algorithm>
#include <string_view>

#include "game/BackdropCover.h"

#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/AudioSource.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;
using namespace plat::ui;

namespace {

// A font size no larger than `size` at which every word of `label` fits `room` (layout units;
// widths grow in proportion to the size, so one measure tells).
float SizeFittingWords(const Text& label, float size, float room) {
  Font* font = Font::Default(label.fontStyle);
  const std::string_view text = label.text();
  if (!font || text.empty()) return size;
  float widest = 0;
  // The last word ends at text.size(), which sets start one past it and ends the loop. Two
  // separators in a row, or one at the end, only give an empty piece.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find_first_of(" \n", start), text.size());
    widest = std::max(widest, font->MeasureWidth(text.substr(start, end - start), size));
    start = end + 1;
  }
  // This can only shrink the text: a widest word of 300 units at size 50 in a room of 240 gives 50
  // * 240 / 300 = 40.
  return widest > room ? size * room / widest : size;
}

}  // namespace

Sprite IconSprite(const std::string& name) {
  std::shared_ptr<Texture2D> texture = Assets::Texture(name);
  // Clamping keeps filtering at the icon's border from blending in the opposite edge.
  if (texture) texture->wrapMode = TextureWrap::Clamp;
  return texture ? Sprite{texture, {}, {0.5f, 0.5f}, Vector4{0}} : Sprite{};
}

Text& Title(GameObject& parent, const std::string& text, float top, float size) {
  Text& t = CreateText(parent, text, text, size);
  t.fontStyle = Font::Style::Bold;
  t.color = kCream;
  // The offset is negated because y grows upwards from the top anchor. At the default size of 84
  // the box is 117.6 units high.
  t.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -top}, {1000, size * 1.4f});
  return t;
}

Button& IconButton(GameObject& parent, const std::string& name, const std::string& label, const std::string& icon,
                   const Vector2& anchor, const Vector2& position, const Vector2& size) {
  Button& b = CreateButton(parent, name, label);
  b.GetComponent<RectTransform>()->Place(anchor, position, size);
  Text& text = *b.gameObject().GetComponentInChildren<Text>();
  // The style has to be set before the fitting below, because SizeFittingWords measures with the
  // label's own style.
  text.fontStyle = Font::Style::Bold;
  // Height sets the size up to a cap: a button 140 high gets 50.4, while one 160 high would get
  // 57.6 and is held at 52.
  text.fontSize = std::min(52.0f, size.y * 0.36f);
  if (const Sprite sprite = IconSprite(icon)) {
    const float side = size.y * 0.56f;
    Image& glyph = CreateImage(b.gameObject(), "Icon", Color::White(), sprite);
    // The glyph lies over the button, so it must not take the pointer itself.
    glyph.raycastTarget = false;
    glyph.preserveAspect = true;
    glyph.GetComponent<RectTransform>()->Place({0, 0.5f}, {size.y * 0.3f, 0}, {side, side});
    // For a 700 by 140 button the icon starts at 42 and is 78.4 wide, so the label begins at 120.4
    // and has 700 - 120.4 - 24 = 555.6 units for its longest word.
    const float textLeft = size.y * 0.3f + side, textRight = 24;
    text.GetComponent<RectTransform>()->Fill(textLeft, 0, textRight, 0);
    // A long word ("Collection") is made smaller rather than run over the icon and the edge.
    text.fontSize = SizeFittingWords(text, text.fontSize, size.x - textLeft - textRight);
  }
  return b;
}

Button& RoundButton(GameObject& parent, const std::string& name, const std::string& icon, const Vector2& anchor,
                    const Vector2& position, float size) {
  Button& b = CreateButton(parent, name, "");
  b.GetComponent<RectTransform>()->Place(anchor, position, {size, size});
  // The comma puts both assignments under the one condition, so a button without an Image is left
  // alone.
  if (auto* background = b.GetComponent<Image>()) background->sprite = CircleSprite(), background->type = Image::Type::Simple;
  if (const Sprite sprite = IconSprite(icon)) {
    Image& glyph = CreateImage(b.gameObject(), "Icon", Color::White(), sprite);
    glyph.raycastTarget = false;
    glyph.preserveAspect = true;
    // The inset applies to all four sides: a button of 120 gets 26.4 on each and a glyph 67.2
    // wide.
    glyph.GetComponent<RectTransform>()->Fill(size * 0.22f);
  }
  return b;
}

Text& CoinBadge(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  Image& pill = CreateImage(parent, name, {0.16f, 0.11f, 0.08f, 0.75f}, RoundedSprite());
  pill.GetComponent<RectTransform>()->Place({1, 1}, position, size);
  // The proportions keep icon and text apart: on a badge 100 high the coin spans 16 to 88 and the
  // text area starts at 96.
  const float iconSide = size.y * 0.72f;
  if (const Sprite coin = IconSprite("coin")) {
    Image& icon = CreateImage(pill.gameObject(), "Coin", Color::White(), coin);
    icon.raycastTarget = false;
    icon.GetComponent<RectTransform>()->Place({0, 0.5f}, {size.y * 0.16f, 0}, {iconSide, iconSide});
  }
  Text& balance = CreateText(pill.gameObject(), "Balance", "0", size.y * 0.52f, TextAnchor::MiddleRight);
  balance.fontStyle = Font::Style::Bold;
  balance.color = kGold;
  balance.GetComponent<RectTransform>()->Fill(size.y * 0.96f, 0, 28, 0);
  return balance;
}

void HideOnClick(Button& button, GameObject& object) {
  const Ref<GameObject> target(&object);
  // The handler keeps its own Ref and tests it at every click, so a click with no object left to
  // hide does nothing.
  button.onClick.Add([target] {
    if (target) target->SetActive(false);
  });
}

bool IsLandscape() { return ScreenInfo::width() > ScreenInfo::height(); }

Reflow& Arrange(GameObject& element, std::function<void(const Vector2& size)> arrange) {
  return element.AddComponent<Reflow>([&](Reflow& r) { r.arrange = std::move(arrange); });
}

// The scale never exceeds 1, so a small box is not enlarged. A box of 880 by 600 in a room of 440
// by 600 gets min(1, 0.5, 1) = 0.5; it then fills the width, and centred alignment puts it (600 -
// 300) * 0.5 = 150 units above the room's bottom. The lower limit of 1 on the size avoids dividing
// by zero.
void FitBox(RectTransform& box, const Vector2& size, const Rect& room, const Vector2& align) {
  const float scale = std::min({1.0f, room.width / std::max(size.x, 1.0f), room.height / std::max(size.y, 1.0f)});
  // With anchors and pivot all at the bottom left, the box scales about that corner and
  // anchoredPosition is simply where the corner goes.
  box.anchorMin = box.anchorMax = box.pivot = {0, 0};
  box.sizeDelta = size;
  box.anchoredPosition = {room.x + (room.width - size.x * scale) * align.x, room.y + (room.height - size.y * scale) * align.y};
  box.transform().SetLocalScale({scale, scale, 1});
}

GameObject& SafeArea(GameObject& parent, const std::string& name, BannerSafeArea::Part part, float contentHeight,
                     float landscapeHeight) {
  RectTransform& area = CreateElement(parent, name);
  area.Fill();
  area.gameObject().AddComponent<BannerSafeArea>([&](BannerSafeArea& a) {
    a.part = part;
    a.contentHeight = contentHeight;
    a.landscapeContentHeight = landscapeHeight;
  });
  return area.gameObject();
}

// An empty label leaves out its button and its pointer in the result stays null, so callers must
// check before using it. Cancel closes the dialogue by itself; confirm gets no handler here, so
// the caller has to add one, including any closing.
Dialogue MakeDialogue(GameObject& canvas, const std::string& name, const std::string& message, const std::string& confirmLabel,
                      const std::string& cancelLabel) {
  constexpr float kBoxHeight = 520, kMargin = 40;
  Image& dim = CreateImage(canvas, name, {0, 0, 0, 0.6f});  // the whole screen, banner's strip too
  dim.GetComponent<RectTransform>()->Fill();
  GameObject& room = SafeArea(dim.gameObject(), "Room", BannerSafeArea::Part::Middle, kBoxHeight + 2 * kMargin);
  Image& box = CreatePanel(room, "Box");
  box.color.a = 1;
  box.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {880, kBoxHeight});
  Text& text = CreateText(box.gameObject(), "Message", message, 50);
  text.GetComponent<RectTransform>()->Fill(60, 190, 60, 50);
  Dialogue d{&dim.gameObject(), &text, nullptr, nullptr, room.GetComponent<BannerSafeArea>()};
  // Two buttons stand 200 units either side of the centre, and at 340 wide that leaves 60 between
  // them; a single button is centred.
  const bool two = !confirmLabel.empty() && !cancelLabel.empty();
  if (!confirmLabel.empty()) {
    d.confirm = &CreateButton(box.gameObject(), name + " Confirm", confirmLabel);
    d.confirm->GetComponent<RectTransform>()->Place({0.5f, 0}, {two ? 200.0f : 0.0f, 50}, {340, 120});
  }
  if (!cancelLabel.empty()) {
    d.cancel = &CreateButton(box.gameObject(), name + " Cancel", cancelLabel);
    d.cancel->GetComponent<RectTransform>()->Place({0.5f, 0}, {two ? -200.0f : 0.0f, 50}, {340, 120});
    if (auto* bg = d.cancel->GetComponent<Image>()) bg->color = {0.55f, 0.45f, 0.38f, 1};
    HideOnClick(*d.cancel, dim.gameObject());
  }
  // Hidden only once the whole hierarchy under it has been built.
  dim.gameObject().SetActive(false);
  return d;
}

GameObject& Backdrop(World& world, const std::string& name, const std::string& texture) {
  auto material = std::make_shared<Material>("Unlit");
  const std::shared_ptr<Texture2D> picture = Assets::Texture(texture);
  // Soft and stretched to cover the view, it is never seen much smaller than it is.
  if (picture) picture->mipmaps = false;
  material->SetTexture("_MainTex", picture);
  GameObject& backdrop = world.CreateGameObject(name);
  backdrop.AddComponent<MeshFilter>().sharedMesh = Shapes::Quad();
  backdrop.AddComponent<MeshRenderer>().sharedMaterial = material;
  // This is a starting place in world coordinates; BuildTurntableSet moves its backdrop to stand
  // behind its own pot.
  backdrop.transform().SetPosition({0, 1.2f, 7});
  backdrop.transform().SetLocalScale({10, 16, 1});
  backdrop.AddComponent<BackdropCover>();
  return backdrop;
}

void AddMusic(World& world) {
  world.CreateGameObject("Music").AddComponent<AudioSource>([](AudioSource& music) {
    music.clip = "music";
    music.mode = AudioSource::Mode::Music;
  });
}

}  // namespace Cobalune::Pottery::Scenes

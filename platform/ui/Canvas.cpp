#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Selectable.h"

namespace plat::ui {

namespace {
struct OpenPopup {  // kept by the engine context
  Popup* popup = nullptr;
};
}  // namespace

Popup::~Popup() {
  EngineContext* const context = EngineContext::CurrentOrNull();
  OpenPopup* const open = context ? context->Find<OpenPopup>() : nullptr;
  if (open && open->popup == this) open->popup = nullptr;
}

Popup* Popup::Open() { return EngineContext::Current().Slot<OpenPopup>().popup; }

void Popup::SetOpen(bool open) {
  Popup*& current = EngineContext::Current().Slot<OpenPopup>().popup;
  if (open) current = this;
  else if (current == this) current = nullptr;
}

float Canvas::ScaleFor(const Vector2& screen, const Vector2& reference, ScreenMatchMode mode, float match) {
  if (mode == ScreenMatchMode::Expand) {
    const bool turned = (screen.x > screen.y) != (reference.x > reference.y);
    const Vector2 lying = turned ? Vector2{reference.y, reference.x} : reference;
    return std::min(screen.x / std::max(lying.x, 1.0f), screen.y / std::max(lying.y, 1.0f));
  }
  const float byWidth = std::log2(screen.x / std::max(reference.x, 1.0f));
  const float byHeight = std::log2(screen.y / std::max(reference.y, 1.0f));
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

float Canvas::scaleFactor() const {
  return ScaleFor({float(ScreenInfo::width()), float(ScreenInfo::height())}, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

Vector2 Canvas::size() const {
  const float scale = scaleFactor();
  return {float(ScreenInfo::width()) / scale, float(ScreenInfo::height()) / scale};
}

LayoutFrame Canvas::ScreenFrame() const {
  const float scale = scaleFactor();
  return {{0, 0, float(ScreenInfo::width()), float(ScreenInfo::height())}, {scale, scale}};
}

namespace {

bool HasCanvasAbove(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return true;
  }
  return false;
}

// Root canvases in drawing order; the list keeps its capacity between frames.
struct Roots {  // kept by the engine context
  std::vector<Canvas*> canvases;
};
const std::vector<Canvas*>& RootCanvases() {
  std::vector<Canvas*>& roots = EngineContext::Current().Slot<Roots>().canvases;
  roots.clear();
  for (Canvas* c : Tracked<Canvas>::All()) {
    if (c->isActiveAndEnabled() && !c->IsDestroyPending() && !HasCanvasAbove(c->gameObject())) roots.push_back(c);
  }
  // A stable insertion sort: std::stable_sort takes a temporary buffer from the heap on every call.
  for (size_t i = 1; i < roots.size(); ++i) {
    for (size_t j = i; j > 0 && roots[j - 1]->sortingOrder > roots[j]->sortingOrder; --j) std::swap(roots[j - 1], roots[j]);
  }
  return roots;
}

template <class Visit>
void VisitNode(const GameObject& object, const LayoutFrame& parent, const Visit& visit) {
  if (!object.activeSelf() || object.IsDestroyPending()) return;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  const LayoutFrame frame = object.GetComponent<Canvas>() && !HasCanvasAbove(object) ? parent : rt ? rt->ResolveIn(parent) : parent;
  visit(object, frame);
  for (const Transform* child : object.transform().children()) VisitNode(child->gameObject(), frame, visit);
}

// Every object of the active trees, in drawing order, with its frame.
template <class Visit>
void VisitObjects(const Visit& visit) {
  for (const Canvas* canvas : RootCanvases()) VisitNode(canvas->gameObject(), canvas->ScreenFrame(), visit);
}

// Every enabled graphic of the active trees, in drawing order, with its frame.
template <class Visit>
void VisitGraphics(const Visit& visit) {
  VisitObjects([&visit](const GameObject& object, const LayoutFrame& frame) {
    if (Graphic* g = object.GetComponent<Graphic>(); g && g->enabled()) visit(*g, frame);
  });
}

bool CoversScreen(const Rect& r, const Rect& screen) {
  return r.x <= screen.x + 1 && r.y <= screen.y + 1 && r.xMax() >= screen.xMax() - 1 && r.yMax() >= screen.yMax() - 1;
}

struct Controls {  // kept by the engine context, so the list keeps its capacity between frames
  std::vector<Rect> rects;
};

}  // namespace

bool Canvas::isRootCanvas() const { return !HasCanvasAbove(gameObject()); }

void Canvas::DrawAll(DrawList& list) {
  VisitGraphics([&list](Graphic& g, const LayoutFrame& frame) { g.Draw(list, frame); });
  if (Popup* popup = Popup::Open()) popup->DrawPopup(list);
}

const std::vector<Rect>& Canvas::ControlRects() {
  std::vector<Rect>& rects = EngineContext::Current().Slot<Controls>().rects;
  rects.clear();
  const Rect screen{0, 0, float(ScreenInfo::width()), float(ScreenInfo::height())};
  VisitObjects([&rects, &screen](const GameObject& object, const LayoutFrame& frame) {
    // A press target over the whole screen (a dialogue's backdrop) takes every press from the
    // controls drawn before it: they are out of play while it shows.
    const Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic && graphic->enabled() && graphic->raycastTarget && CoversScreen(frame.rect, screen)) rects.clear();
    if (const Selectable* control = object.GetComponent<Selectable>(); control && control->enabled()) rects.push_back(frame.rect);
  });
  return rects;
}

Graphic* Canvas::RaycastAll(const Vector2& point) {
  Graphic* top = nullptr;
  VisitGraphics([&](Graphic& g, const LayoutFrame& frame) {
    if (g.raycastTarget && frame.rect.Contains(point)) top = &g;
  });
  return top;
}

}  // namespace plat::ui

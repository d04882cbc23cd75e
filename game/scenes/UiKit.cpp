// UiKit: the builders of the game's styled UI objects (see UiKit.h for the look they share).
#include "game/scenes/UiKit.h"

#include "engine/ui/Arc.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/LocalizedText.h"
#include "game/services/PlaySoundOnClick.h"
#include "game/shell/GameText.h"
#include "engine/ui/Toggle.h"

namespace game::ui {

// Creates the styled controls that the screens are put together from. Nearly every builder starts
// here: this function makes the object and copies the UiRect onto its RectTransform, and the
// builder then adds its engine component and sets the shared colours and sizes. Larger controls
// are composed from smaller ones, such as a button with a MakeText child or a scroll view on a
// MakePanel. The child name "Label" is a contract, since ButtonLabel and the button form of
// Localize find the text by it. Nothing is kept between calls; the objects hold all the state.
vx::GameObject* MakeNode(vx::GameObject* parent, const std::string& name, const UiRect& r) {
  vx::GameObject* go = vx::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<vx::RectTransform>();
  rt->anchorMin = r.anchorMin;
  rt->anchorMax = r.anchorMax;
  rt->pivot = r.pivot;
  rt->anchoredPosition = r.position;
  rt->sizeDelta = r.size;
  return go;
}

namespace {

// Tints multiply the fill: the resting state is a little darker so hovering can brighten it.
vx::ColorBlock ButtonTints() {
  // White leaves the fill unchanged, so hovering shows the true palette colour. At rest the accent
  // (56, 214, 255) is multiplied by 0.88 to about (49, 188, 224). The disabled tint also lowers
  // alpha, so the control turns see-through as well as dark.
  vx::ColorBlock c;
  c.normal = vx::Color{0.88f, 0.88f, 0.88f, 1};
  c.highlighted = vx::Color::White();
  c.pressed = vx::Color{0.70f, 0.70f, 0.70f, 1};
  c.selected = vx::Color::White();
  c.disabled = vx::Color{0.45f, 0.45f, 0.50f, 0.6f};
  return c;
}

}  // namespace

vx::Canvas* MakeCanvas(vx::GameObject* parent, const std::string& name, int sortOrder) {
  vx::GameObject* go = vx::GameObject::Create(name, parent);
  go->AddComponent<vx::RectTransform>();
  auto* canvas = go->AddComponent<vx::Canvas>();
  canvas->sortOrder = sortOrder;
  return canvas;
}

vx::Image* MakePanel(vx::GameObject* parent, const std::string& name, const UiRect& rect, vx::Color fill,
                     bool outline) {
  vx::GameObject* go = MakeNode(parent, name, rect);
  auto* img = go->AddComponent<vx::Image>();
  img->color = fill;
  img->cornerRadius = space::kRadius;
  if (outline) {
    img->outlineWidth = space::kOutline;
    img->outlineColor = color::kPanelBorder;
  }
  return img;
}

vx::Text* MakeText(vx::GameObject* parent, const std::string& name, const std::string& text, float size,
                   vx::TextAnchor align, const UiRect& rect) {
  vx::GameObject* go = MakeNode(parent, name, rect);
  auto* t = go->AddComponent<vx::Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = align;
  t->color = color::kText;
  // Weight follows size: headings (52) and titles (112) come out bold, body (34) and small (26)
  // text do not. A caller that wants something else must set it afterwards, as MakeButton does.
  t->bold = size >= font::kHeading;
  return t;
}

vx::Button* MakeButton(vx::GameObject* parent, const std::string& name, const std::string& label, const UiRect& rect,
                       ButtonStyle style, float fontSize) {
  vx::GameObject* go = MakeNode(parent, name, rect);
  auto* img = go->AddComponent<vx::Image>();
  img->cornerRadius = space::kRadius;
  // Dark text suits the two bright fills, Primary and Highlight; the other two styles switch to
  // the light colour in their own case. A new style has to choose its text colour along with its
  // fill.
  vx::Color textColor = color::kTextOnAccent;
  switch (style) {
    case ButtonStyle::Primary:
      img->color = color::kAccent;
      break;
    case ButtonStyle::Highlight:
      img->color = color::kHighlight;
      break;
    case ButtonStyle::Secondary:
      img->color = color::kPanelRaised;
      img->outlineWidth = space::kOutline;
      img->outlineColor = color::kAccent.WithAlpha(0.8f);
      textColor = color::kText;
      break;
    case ButtonStyle::Danger:
      img->color = color::kDanger;
      textColor = color::kText;
      break;
  }
  auto* button = go->AddComponent<vx::Button>();
  button->colors = ButtonTints();
  // The label fills the button except for 9 units at the left and right, so it follows when the
  // button is resized.
  vx::Text* text = MakeText(go, "Label", label, fontSize, vx::TextAnchor::MiddleCenter,
                            UiRect::Stretch(space::kGap / 2, 0, space::kGap / 2, 0));
  text->color = textColor;
  // Set explicitly because the default button size, 34, is below the limit at which MakeText turns
  // bold.
  text->bold = true;
  text->wrap = false;
  SetClickSound(go, "buttonClick");
  return button;
}

// Reuses a PlaySoundOnClick that is already there, so calling this again on a finished button
// replaces its "buttonClick" instead of adding a second sound. A null control is ignored.
void SetClickSound(vx::GameObject* control, const std::string& soundName) {
  if (!control) return;
  auto* sound = control->GetComponent<PlaySoundOnClick>();
  if (!sound) sound = control->AddComponent<PlaySoundOnClick>();
  sound->soundName = soundName;
}

vx::Text* Caption(vx::GameObject* parent, const std::string& name, const std::string& id, float size,
                  vx::TextAnchor align, const UiRect& rect) {
  vx::Text* t = MakeText(parent, name, Txt(id), size, align, rect);
  Localize(t, id);
  return t;
}

// Every call adds another LocalizedText, so call it once per text. A null text is ignored, which
// also covers the button form when no label is found.
void Localize(vx::Text* text, const std::string& id) {
  if (text) text->gameObject()->AddComponent<LocalizedText>()->textId = id;
}

void Localize(vx::Button* button, const std::string& id) { Localize(ButtonLabel(button), id); }

// Goes by the child's name, so renaming "Label" would make this answer null and leave buttons
// without their language updates.
vx::Text* ButtonLabel(const vx::Button* button) {
  if (!button) return nullptr;
  vx::GameObject* label = button->gameObject()->FindChild("Label");
  return label ? label->GetComponent<vx::Text>() : nullptr;
}

vx::Toggle* MakeToggle(vx::GameObject* parent, const std::string& name, const std::string& label, const UiRect& rect,
                       bool isOn) {
  vx::GameObject* go = MakeNode(parent, name, rect);
  auto* toggle = go->AddComponent<vx::Toggle>();
  toggle->SetIsOnWithoutNotify(isOn);
  SetClickSound(go, "toggleClick");
  // The drawn box is at most 48 units wide at the left edge; the label starts after it.
  float boxSide = std::min(rect.size.y * 0.8f, 48.0f);
  MakeText(go, "Label", label, font::kBody, vx::TextAnchor::MiddleLeft,
           UiRect::Stretch(boxSide + space::kGap, 0, 0, 0));
  return toggle;
}

vx::Slider* MakeSlider(vx::GameObject* parent, const std::string& name, const UiRect& rect, float min, float max,
                       float value, bool wholeNumbers) {
  vx::GameObject* go = MakeNode(parent, name, rect);
  auto* slider = go->AddComponent<vx::Slider>();
  slider->fillColor = color::kAccent;
  slider->trackColor = color::kAccentDark;  // the unfilled part must show on a raised panel too
  slider->SetWholeNumbers(wholeNumbers);
  // The range goes in before the value, so that the value meets the final limits and not the
  // default ones.
  slider->SetRange(min, max);
  slider->SetValueWithoutNotify(value);
  return slider;
}

vx::ScrollRect* MakeScrollView(vx::GameObject* parent, const std::string& name, const UiRect& rect,
                               float contentHeight) {
  vx::Image* panel = MakePanel(parent, name, rect);
  vx::GameObject* go = panel->gameObject();
  // The right inset of 18 * 2 + 12 = 48 holds the 12-wide bar with a gap on each side. In a panel
  // 500 wide the viewport spans 18 to 452 and the bar 470 to 482. If the bar's width changes
  // below, this inset must follow.
  vx::GameObject* viewport = MakeNode(go, "Viewport", UiRect::Stretch(space::kGap, space::kGap, space::kGap * 2 + 12,
                                                                      space::kGap));
  // Anchored along the top edge with its pivot there: a width of 0 means as wide as the viewport,
  // and a larger contentHeight extends downwards.
  vx::GameObject* content = MakeNode(viewport, "Content", UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, contentHeight}});
  auto* scroll = go->AddComponent<vx::ScrollRect>();
  scroll->viewport = vx::RectTransform::Of(viewport);
  scroll->content = vx::RectTransform::Of(content);
  // A child of the panel and not of the viewport, so it neither scrolls with the content nor takes
  // space inside it.
  vx::GameObject* barGo = MakeNode(go, "Scrollbar", UiRect{{1, 0}, {1, 1}, {1, 0.5f}, {-space::kGap, 0},
                                                          {12, -2 * space::kGap}});
  auto* bar = barGo->AddComponent<vx::Scrollbar>();
  bar->trackColor = color::kBackground.WithAlpha(0.6f);
  bar->handleColor = color::kAccent.WithAlpha(0.8f);
  scroll->SetVerticalScrollbar(bar);
  return scroll;
}

vx::Arc* MakeArc(vx::GameObject* parent, const std::string& name, const UiRect& rect, float thickness, vx::Color c,
                 float sweep) {
  vx::GameObject* go = MakeNode(parent, name, rect);
  auto* arc = go->AddComponent<vx::Arc>();
  arc->color = c;
  arc->thickness = thickness;
  arc->sweep = sweep;
  arc->backgroundColor = c.WithAlpha(0.15f);
  // A ring is only decoration, so it must not catch clicks meant for a control beneath it.
  arc->raycastTarget = false;
  return arc;
}

}  // namespace game::ui

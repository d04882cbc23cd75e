// UiKit: the one visual style of every screen of the game — palette, font sizes, spacing — and
// builders that create styled UI objects on the engine's controls. Objects get the names the
// console and the code use to find them (a button "startButton" is clicked as `click startButton`).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Color.h"
#include "engine/ui/TextLayout.h"

namespace vx {
class Arc;
class Button;
class Canvas;
class Image;
class ScrollRect;
class Slider;
class Text;
class Toggle;
}  // namespace vx

namespace game::ui {

// Palette: deep-space navy behind everything, translucent panels, cyan as the main accent and
// orange for the one action that matters most on a screen.
namespace color {
inline constexpr vx::Color kBackground = vx::Color::RGBA8(6, 10, 26);         // deep-space navy
inline constexpr vx::Color kBackgroundDim = vx::Color::RGBA8(4, 6, 16, 200);  // modal dimming
inline constexpr vx::Color kPanel = vx::Color::RGBA8(14, 24, 52, 215);         // slightly see-through
inline constexpr vx::Color kPanelRaised = vx::Color::RGBA8(24, 38, 76, 235);
inline constexpr vx::Color kPanelBorder = vx::Color::RGBA8(90, 200, 255, 90);
inline constexpr vx::Color kAccent = vx::Color::RGBA8(56, 214, 255);       // cyan
inline constexpr vx::Color kAccentDark = vx::Color::RGBA8(18, 96, 140);
inline constexpr vx::Color kHighlight = vx::Color::RGBA8(255, 150, 40);    // orange
inline constexpr vx::Color kText = vx::Color::RGBA8(236, 242, 255);
inline constexpr vx::Color kTextDim = vx::Color::RGBA8(150, 170, 205);
inline constexpr vx::Color kTextOnAccent = vx::Color::RGBA8(6, 16, 34);
inline constexpr vx::Color kDanger = vx::Color::RGBA8(255, 84, 96);
inline constexpr vx::Color kOk = vx::Color::RGBA8(80, 230, 140);
}  // namespace color

// Font sizes in canvas units (the 1920×1080 reference; the canvas scales them to the window).
namespace font {
inline constexpr float kTitle = 112;
inline constexpr float kHeading = 52;
inline constexpr float kBody = 34;
inline constexpr float kSmall = 26;
}  // namespace font

// Spacing in canvas units.
namespace space {
inline constexpr float kPad = 32;        // inside panels, from screen edges
inline constexpr float kGap = 18;        // between neighbouring controls
inline constexpr float kRadius = 16;     // corner radius of panels and buttons
inline constexpr float kButtonHeight = 76;
inline constexpr float kSmallButtonHeight = 60;
inline constexpr float kOutline = 2;
}  // namespace space

// Where an object sits in its parent: anchors and pivot as fractions, position and size in
// canvas units (y up). The factories cover the common placements.
struct UiRect {
  vx::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  vx::Vec2 pivot{0.5f, 0.5f};
  vx::Vec2 position{};
  vx::Vec2 size{100, 100};

  // Pivot at `anchor` of the parent (both as fractions), offset by `position`.
  static UiRect At(vx::Vec2 anchor, vx::Vec2 position, vx::Vec2 size) { return {anchor, anchor, anchor, position, size}; }
  static UiRect Centered(vx::Vec2 position, vx::Vec2 size) { return At({0.5f, 0.5f}, position, size); }
  // Fills the parent minus insets (left, bottom, right, top).
  static UiRect Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) / 2, (bottom - top) / 2}, {-(left + right), -(bottom + top)}};
  }
};

enum class ButtonStyle {
  Primary,    // cyan fill, dark label: the usual action
  Highlight,  // orange fill, dark label: the one big action of a screen
  Secondary,  // panel fill with a cyan outline, light label
  Danger,     // red fill, light label
};

// A plain UI object: a RectTransform placed by `rect`, nothing drawn (groups and layouts).
vx::GameObject* MakeNode(vx::GameObject* parent, const std::string& name, const UiRect& rect);
// A root canvas object (RectTransform + Canvas) in the scene being built, or under `parent`.
vx::Canvas* MakeCanvas(vx::GameObject* parent, const std::string& name, int sortOrder = 0);
// A rounded, slightly transparent panel with a thin outline.
vx::Image* MakePanel(vx::GameObject* parent, const std::string& name, const UiRect& rect,
                     vx::Color fill = color::kPanel, bool outline = true);
// A label in the text colour; `size` is one of font::*.
vx::Text* MakeText(vx::GameObject* parent, const std::string& name, const std::string& text, float size,
                   vx::TextAnchor align = vx::TextAnchor::MiddleCenter, const UiRect& rect = UiRect::Stretch());
// A button with a child label named "Label" that fills it.
vx::Button* MakeButton(vx::GameObject* parent, const std::string& name, const std::string& label, const UiRect& rect,
                       ButtonStyle style = ButtonStyle::Primary, float fontSize = font::kBody);
// The control's click sound (a sound catalogue name); MakeButton and MakeToggle give every
// control one, played while click sounds are switched on.
void SetClickSound(vx::GameObject* control, const std::string& soundName);
// A label that follows the language by itself: the catalogue text `id` now and after every
// language change.
vx::Text* Caption(vx::GameObject* parent, const std::string& name, const std::string& id, float size,
                  vx::TextAnchor align, const UiRect& rect);
// Makes a button's label (or a text) follow the language by itself, as Caption does.
void Localize(vx::Button* button, const std::string& id);
void Localize(vx::Text* text, const std::string& id);
// The child label of a button made by MakeButton (nullptr otherwise).
vx::Text* ButtonLabel(const vx::Button* button);
// A toggle with its check box at the left and a label "Label" to its right.
vx::Toggle* MakeToggle(vx::GameObject* parent, const std::string& name, const std::string& label, const UiRect& rect,
                       bool isOn = false);
// A horizontal slider in the accent colour; the value is set without a report.
vx::Slider* MakeSlider(vx::GameObject* parent, const std::string& name, const UiRect& rect, float min = 0,
                       float max = 1, float value = 0, bool wholeNumbers = false);
// A clipped vertical scroll view on a panel: children go under the answer's `content` object
// ("Content", anchored at the top, `contentHeight` tall); a slim "Scrollbar" runs on the right.
vx::ScrollRect* MakeScrollView(vx::GameObject* parent, const std::string& name, const UiRect& rect,
                               float contentHeight);
// A ring segment (gauges, the loading circle) with a faint full ring behind it.
vx::Arc* MakeArc(vx::GameObject* parent, const std::string& name, const UiRect& rect, float thickness = 14,
                 vx::Color color = color::kAccent, float sweep = 360);

}  // namespace game::ui

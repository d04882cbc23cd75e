// ServicesUi: the few builders the game-services screens need, in the game's look (navy panels,
// cyan accent) — the screens sit below the shared UI kit in the library graph.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Color.h"
#include "engine/ui/TextLayout.h"

namespace vx {
class Button;
class Image;
class Text;
}  // namespace vx

namespace game {

class ServicesUi {
 public:
  static constexpr vx::Color kDim = vx::Color::RGBA8(4, 6, 16, 210);
  static constexpr vx::Color kPanel = vx::Color::RGBA8(14, 24, 52);
  static constexpr vx::Color kRow = vx::Color::RGBA8(24, 38, 76, 235);
  static constexpr vx::Color kBorder = vx::Color::RGBA8(90, 200, 255, 110);
  static constexpr vx::Color kAccent = vx::Color::RGBA8(56, 214, 255);
  static constexpr vx::Color kText = vx::Color::RGBA8(236, 242, 255);
  static constexpr vx::Color kTextDim = vx::Color::RGBA8(150, 170, 205);
  static constexpr vx::Color kDark = vx::Color::RGBA8(6, 16, 34);
  static constexpr vx::Color kGold = vx::Color::RGBA8(255, 210, 74);
  static constexpr vx::Color kLocked = vx::Color::RGBA8(70, 82, 110);

  // A root object with its own canvas drawn above the scene's.
  static vx::GameObject* Canvas(const std::string& name, int sortOrder);
  // anchor: fraction of the parent; position: offset of the pivot (= anchor) in canvas units.
  static vx::GameObject* Node(vx::GameObject* parent, const std::string& name, vx::Vec2 anchor, vx::Vec2 position,
                              vx::Vec2 size);
  static vx::GameObject* Stretch(vx::GameObject* parent, const std::string& name);
  static vx::Image* Panel(vx::GameObject* parent, const std::string& name, vx::Vec2 anchor, vx::Vec2 position,
                          vx::Vec2 size, vx::Color fill, float radius, bool outline = false);
  static vx::Text* Label(vx::GameObject* parent, const std::string& name, const std::string& text, float size,
                         vx::TextAnchor align, vx::Vec2 anchor, vx::Vec2 position, vx::Vec2 box,
                         vx::Color color = kText, bool bold = false);
  static vx::Button* Button(vx::GameObject* parent, const std::string& name, const std::string& label,
                            vx::Vec2 anchor, vx::Vec2 position, vx::Vec2 size);
  // "2024-05-01T10:00:00Z" as the player's language writes a date.
  static std::string Date(const std::string& iso, int language);
};

}  // namespace game

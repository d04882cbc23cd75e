// A runtime with one canvas at the reference window size, and builders for small trees.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace vx::test {

class UiFixture : public ::testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 30.0f;
  void SetUp() override {
    Canvas::SetScreenSize(1920, 1080);
    canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvas = canvasGo->AddComponent<Canvas>();
  }
  // A UI object with its rectangle centred at `center` (canvas units, y up) of `size`,
  // anchored at the parent's lower left corner.
  static GameObject* Node(const char* name, GameObject* parent, Vec2 center, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = center;
    rt->sizeDelta = size;
    return go;
  }
  static Button* MakeButton(const char* name, GameObject* parent, Vec2 center, Vec2 size, int* clicks) {
    GameObject* go = Node(name, parent, center, size);
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Window pixel of a canvas point at the reference size (y flips).
  static Vec2 Px(Vec2 canvasPoint) { return CanvasToScreen(canvasPoint); }

  Runtime rt;
  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace vx::test

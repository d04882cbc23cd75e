// ContentWindow: a scrollable panel of the control room — its standard height and its bar.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Scrollbar.h"

namespace game {

class ContentWindow : public vx::Component {
 public:
  float standardHeight = 0;          // the panel's height set at start
  vx::Ref<vx::Scrollbar> scrollbar;  // vertical; value 1 is the top

  void Start() override;
  void SetHeight(float height);  // height of this panel; its width is unchanged
  void ScrollToTop();
};

}  // namespace game

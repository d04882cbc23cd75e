// LocalizedText: keeps a label on its catalogue text in the current language, so screens that
// offer the language choice relabel at once without knowing their labels.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class LocalizedText : public vx::Component {
 public:
  std::string textId;  // the catalogue id shown by the Text on this object

  void Start() override;   // shows the text
  void Update() override;  // relabels when the language changed (a compare per frame otherwise)

 private:
  void Refresh();
  int shownLanguage_ = -1;
};

}  // namespace game

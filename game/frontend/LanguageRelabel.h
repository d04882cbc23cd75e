// LanguageRelabel: runs a screen's own relabelling whenever the language changes, for labels
// built from several texts or from a value (a button showing the current choice), which a
// plain catalogue id cannot keep up to date.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace game {

class LanguageRelabel : public vx::Component {
 public:
  std::function<void()> relabel;  // sets the labels in the current language

  void Start() override;   // notes the language the labels were built in
  void Update() override;  // Refresh: a compare per frame
  // Relabels when the language differs from the one shown; the language switch calls it so
  // the labels change in the same frame.
  void Refresh();

 private:
  int shownLanguage_ = -1;
};

}  // namespace game

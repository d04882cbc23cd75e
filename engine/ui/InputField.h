// InputField: a one-line text entry. On desktop the drawing code edits the text with an ImGui
// text box at the field's rectangle while the field is active; headless, code sets the text.
#pragma once

#include <string>

#include "engine/ui/UiKind.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vx {

class InputField final : public Selectable {
 public:
  InputField() { SetKindTag(static_cast<uint8_t>(UiKind::InputField)); }
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  std::string placeholder;
  int characterLimit = 0;  // code points; 0: no limit
  float fontSize = 32;
  Color textColor = Color::White();
  Color backgroundColor = Color::RGBA8(20, 26, 36, 230);

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit) and reports a change.
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  bool isFocused() const { return editing_; }
  // Starts editing (the drawing code shows the caret).
  void ActivateInputField();
  // Ends editing and reports onEndEdit with the text.
  void DeactivateInputField();

  void OnPointerClick(Vec2) override { ActivateInputField(); }
  void OnSubmit() override;
  void OnBlur() override { DeactivateInputField(); }
  void OnDisable() override;

 private:
  std::string text_;
  bool editing_ = false;
};

}  // namespace vx

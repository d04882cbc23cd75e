// InputField: the text value and the edit session that ends in onEndEdit.
#include "engine/ui/InputField.h"

namespace vx {
namespace {
// Byte length of the first `limit` code points of s.
size_t PrefixBytes(const std::string& s, int limit) {
  size_t i = 0;
  for (int n = 0; i < s.size() && n < limit; ++n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    i += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  }
  return std::min(i, s.size());
}
}  // namespace

void InputField::SetTextWithoutNotify(const std::string& t) {
  text_ = characterLimit > 0 ? t.substr(0, PrefixBytes(t, characterLimit)) : t;
}

void InputField::SetText(const std::string& t) {
  std::string old = text_;
  SetTextWithoutNotify(t);
  if (text_ != old) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  editing_ = true;
}

void InputField::DeactivateInputField() {
  if (!editing_) return;
  editing_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnSubmit() {
  if (editing_) DeactivateInputField();
  else ActivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

}  // namespace vx

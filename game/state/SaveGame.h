// SaveGame: the save document. Its members are the fields of Global that the field table marks
// as saved, in the table's save order, written compact with floats as 32-bit shortest decimals;
// no copy of the fields is kept here. Reading is by name and tolerant, but never half-way.
#pragma once

#include <string>

namespace game {

class Global;

class SaveGame {
 public:
  // The compact document of the saved fields of `g`.
  static std::string ToText(const Global& g);
  // Reads a save document into the saved fields of `g`, then brings their numbers into range
  // (Global::ClampLoadedValues). Unknown members are ignored and missing ones become empty, but
  // a document without "money" or "bus" is not a save. False and *error, `g` unchanged, when the
  // text is not a save document (bad JSON, not UTF-8, a member of the wrong type, too deep).
  static bool Load(const std::string& text, Global& g, std::string* error);
};

}  // namespace game

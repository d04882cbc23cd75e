// The automation console's commands for the game state and the text catalogue: state, set,
// gettext, lang, and the named operations of Global ("Global.SaveCurrentGame", …).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace game {

void RegisterStateConsoleCommands();

// The handlers themselves (the console calls them with the text after the command word).
bool ConsoleState(const std::string& args, nlohmann::json& answer);
bool ConsoleSet(const std::string& args, nlohmann::json& answer);
bool ConsoleGetText(const std::string& args, nlohmann::json& answer);
bool ConsoleLang(const std::string& args, nlohmann::json& answer);

}  // namespace game

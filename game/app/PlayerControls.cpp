// PlayerControls: one row per action; the keys come from the table in use (the player's remapping).
#include "game/app/PlayerControls.h"

#include <sstream>
#include <vector>

#include "engine/input/InputBindings.h"

namespace game {
namespace {

// Builds the controls table row by row from the bindings current at the time of the call.
// PlayerControlsMarkdown looks up axes and buttons by name, and Keys turns each list of names into
// one table cell. The menu movement and fullscreen keys are literals here, so they must be changed
// by hand when those controls change.
std::string Keys(const std::vector<std::string>& names) {
  std::string out;
  // The separator goes before each name except the first, so two names a and d become a / d, each
  // in backticks.
  for (const auto& n : names) out += (out.empty() ? "" : " / ") + ("`" + n + "`");
  return out.empty() ? "–" : out;
}

}  // namespace

std::string PlayerControlsMarkdown() {
  const vx::InputBindings& b = vx::InputBindings::Current();
  const vx::AxisBinding* vertical = b.FindAxis("Vertical");
  const vx::AxisBinding* horizontal = b.FindAxis("Horizontal");
  const vx::ButtonBinding* submit = b.FindButton("Submit");
  std::ostringstream md;
  md << "| action | keyboard | mouse | gamepad |\n|---|---|---|---|\n";
  if (vertical)
    md << "| thrust (route: the lever; forward, or back a little) | " << Keys(vertical->positiveKeys) << " / "
       << Keys(vertical->negativeKeys) << " | drag the thrust lever | stick `" << vertical->padAxis << "`, "
       << Keys(vertical->padPositive) << " / " << Keys(vertical->padNegative) << " |\n";
  // The negative side comes first because the cell reads left, then right; the thrust row starts
  // with the positive side, which is forward. A missing axis drops its whole row.
  if (horizontal)
    md << "| steer (route, steering \"button\") | " << Keys(horizontal->negativeKeys) << " (left), "
       << Keys(horizontal->positiveKeys) << " (right) | hold the on-screen arrows | stick `" << horizontal->padAxis
       << "`, " << Keys(horizontal->padNegative) << " / " << Keys(horizontal->padPositive) << " |\n";
  md << "| tilt (route, steering \"gyro\": the device's tilt, up to " << b.tilt.maxAngleDeg << "°) | "
     << Keys(b.tilt.leftKeys) << " (left), " << Keys(b.tilt.rightKeys) << " (right) | – | stick `" << b.tilt.padAxis
     << "` (or the pad's motion sensor) |\n";
  md << "| menu: move the highlight | `Tab` / `Shift`+`Tab`, arrow keys | point | `dpleft` / `dpright` / `dpup` / "
        "`dpdown` |\n";
  // Unlike the axis rows, this one stays when the Submit button is missing, and its keyboard and
  // gamepad cells then show a dash.
  md << "| menu: press the highlighted control | " << (submit ? Keys(submit->keys) : "–") << " | left click | "
     << (submit ? Keys(submit->padButtons) : "–") << " |\n";
  if (const vx::ButtonBinding* pause = b.FindButton("Pause"))
    md << "| pause (route: the pause menu with the options; also while the window is out of focus) | "
       << Keys(pause->keys) << " | – | " << Keys(pause->padButtons) << " |\n";
  md << "| fullscreen on / off | `F11` | – | – |\n";
  return md.str();
}

}  // namespace game

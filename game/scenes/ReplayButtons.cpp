// ReplayButtons: watching plays the recording as a viewing (the company is put back after it);
// saving writes it to the data folder and says where, or why not.
#include "game/scenes/ReplayButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/route/TripRecorder.h"
#include "game/route/TripReplay.h"
#include "game/scenes/UiKit.h"
#include "game/shell/GameText.h"
#include "game/shell/InfoConfirm.h"
#include "game/state/Global.h"

namespace game {
namespace {

using ui::UiRect;

// The recording of the trip the room has just settled (the company's last trip), if any.
const TripRecording* SettledTrip() {
  // Comparing numbers rejects an older recording: if the last one is of trip 11 and the company
  // has made 12, the result is nullptr. It is a pointer, not a copy, so the callers ask again each
  // time instead of keeping it.
  const Global* g = Global::inst.Get();
  const auto& last = TripRecorder::LastTrip();
  return g && last && last->tripNumber == g->trips ? &*last : nullptr;
}

// If the scene has no such dialog, the message is dropped without a sign.
void Inform(const std::string& text) {
  if (InfoConfirm* dialog = vx::FindObjectOfType<InfoConfirm>(true)) dialog->Set("Info", text);
}

}  // namespace

// Checks every frame, so the row follows a newly settled trip or the rental panel without being
// told. The component sits on the holder and switches only the row inside it, so hiding the
// buttons does not deactivate the object that has to show them again.
void ReplayButtons::Update() {
  vx::GameObject* r = row.Get();
  if (!r) return;
  const vx::GameObject* rental = rentalPanel.Get();
  // A rental panel that was never set counts as not shown.
  const bool show = SettledTrip() != nullptr && !(rental && rental->activeSelf());
  if (r->activeSelf() != show) r->SetActive(show);
}

void ReplayButtons::Watch() {
  const TripRecording* trip = SettledTrip();
  std::string error;
  // Speaks up only on failure, with the reason Play gave. Without a settled trip nothing happens.
  if (trip && !TripReplay::Play(*trip, &error)) Inform(Txt("replay_cannotPlay") + "\n" + error);
}

void ReplayButtons::Save() {
  const TripRecording* trip = SettledTrip();
  if (!trip) return;
  // The name depends only on the trip number, so saving the same trip twice goes to the same path.
  const auto file = TripRecording::DefaultPath(trip->tripNumber);
  std::string error;
  if (trip->Save(file, &error)) Inform(Txt("replay_saved") + "\n" + file.string());
  else Inform(Txt("replay_saveFailed") + "\n" + error);
}

// The two buttons are fixed to opposite ends of the 656 wide row: 656 - 2 * 318 leaves 20 units
// between them. The caller gets the component, already wired to its row and rental panel.
ReplayButtons* ReplayButtons::Build(vx::GameObject* panel, vx::GameObject* rentalPanel) {
  vx::GameObject* holder = ui::MakeNode(panel, "replayButtons", UiRect::At({0.5f, 0}, {0, 207}, {656, 64}));
  vx::GameObject* row = ui::MakeNode(holder, "replayRow", UiRect::Stretch());
  vx::Button* watch = ui::MakeButton(row, "watchReplayButton", Txt("replay_watch"), UiRect::At({0, 0.5f}, {0, 0}, {318, 64}),
                                     ui::ButtonStyle::Secondary, ui::font::kBody);
  ui::Localize(watch, "replay_watch");
  vx::Button* save = ui::MakeButton(row, "saveReplayButton", Txt("replay_save"), UiRect::At({1, 0.5f}, {0, 0}, {318, 64}),
                                    ui::ButtonStyle::Secondary, ui::font::kBody);
  ui::Localize(save, "replay_save");
  auto* buttons = holder->AddComponent<ReplayButtons>();
  buttons->row = row;
  buttons->rentalPanel = rentalPanel;
  row->SetActive(false);  // until the first frame has looked
  vx::Ref<ReplayButtons> self = buttons;
  watch->onClick.AddListener([self] {
    if (ReplayButtons* b = self.Get()) b->Watch();
  });
  save->onClick.AddListener([self] {
    if (ReplayButtons* b = self.Get()) b->Save();
  });
  return buttons;
}

}  // namespace game

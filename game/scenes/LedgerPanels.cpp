// LedgerPanels: builders only; the views fill themselves from the state whenever they are shown.
#include "game/scenes/LedgerPanels.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/company/LedgerView.h"
#include "game/controlroom/CareerStatsView.h"
#include "game/frontend/LocalizedText.h"
#include "game/scenes/UiKit.h"
#include "game/shell/GameText.h"

namespace game {

using namespace ui;
using vx::GameObject;
using vx::TextAnchor;

namespace {

// Looks at direct children only and returns the first with that name, or nullptr. A panel nested
// one level deeper is not found, and the builders below then add nothing.
vx::GameObject* Child(GameObject& parent, const std::string& name) {
  for (std::size_t i = 0; i < parent.childCount(); ++i)
    if (parent.child(i)->name() == name) return parent.child(i);
  return nullptr;
}

}  // namespace

// Expects the sheet to be complete: the rows to hide are collected once, here. A credit row added
// to the sheet later would stay visible on top of the ledger. Without a sheet the window is left
// as it was.
void BuildLedgerView(GameObject& financePanel) {
  GameObject* sheet = Child(financePanel, "FinancePanel");
  if (!sheet) return;
  // What the credits view shows; the ledger takes its place.
  std::vector<GameObject*> creditsView;
  // Runs before the view and its button are added to the same sheet. The rows are matched by
  // prefix, so any number of them is covered, but renaming them where they are built would drop
  // them from the switch.
  for (std::size_t i = 0; i < sheet->childCount(); ++i) {
    const std::string& n = sheet->child(i)->name();
    if (n == "financeNote" || n.starts_with("CreditRow")) creditsView.push_back(sheet->child(i));
  }
  GameObject* view = MakeNode(sheet, "LedgerView", UiRect::Stretch(space::kPad, space::kPad, space::kPad, 110));
  auto* ledger = view->AddComponent<LedgerView>();
  // The table is fixed to the left edge, 860 wide, and the chart to the right edge, 690 wide. Both
  // stretch over the full height, so a change in the view's width only alters the space between
  // them.
  vx::ScrollRect* scroll = MakeScrollView(view, "LedgerScroll", UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {860, 0}}, 400);
  GameObject* content = scroll->content.Get()->gameObject();
  ledger->content = content;
  ledger->lineHeight = 34;
  vx::Text* table = MakeText(content, "ledgerTable", "", font::kSmall, TextAnchor::UpperLeft,
                             UiRect::Stretch(space::kGap, 0, space::kGap, space::kGap));
  ledger->tableText = table;

  vx::Image* chartPanel = MakePanel(view, "LedgerChart", UiRect{{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {690, 0}},
                                    color::kPanelRaised);
  GameObject* cp = chartPanel->gameObject();
  ledger->chartTitle = MakeText(cp, "chartTitle", "", font::kSmall, TextAnchor::MiddleLeft,
                                UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-2 * space::kGap, 40}});
  ledger->chartMax = MakeText(cp, "chartMax", "", 22, TextAnchor::MiddleLeft,
                              UiRect::At({0, 1}, {space::kGap + 60, -66}, {200, 30}));
  ledger->chartMin = MakeText(cp, "chartMin", "", 22, TextAnchor::MiddleLeft,
                              UiRect::At({0, 0}, {space::kGap + 60, 76}, {200, 30}));
  ledger->chartLegend = MakeText(cp, "chartLegend", "", 22, TextAnchor::MiddleLeft,
                                 UiRect{{0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-2 * space::kGap, 36}});
  ledger->chartSize = {690 - 2 * space::kGap, 0};
  // The margins 96 and 84 appear again in the height below, and the panel's 690 in the width; they
  // have to be changed together.
  GameObject* plot = MakeNode(cp, "chartPlot", UiRect::Stretch(space::kGap, 96, space::kGap, 84));
  ledger->chart = plot;
  // The plot area as plain numbers: the panel width less a gap on both sides, and 576 - 96 - 84 =
  // 396 units of height.
  ledger->chartSize = {690 - 2 * space::kGap, 576 - 96 - 84};
  ledger->cashColor = color::kAccent;
  ledger->creditColor = color::kHighlight;
  // Starts hidden with the credits showing, which is the state the button's first label,
  // "ledger_show", describes.
  view->SetActive(false);

  vx::Button* toggle = MakeButton(sheet, "ledgerButton", Txt("ledger_show"),
                                  UiRect::At({1, 1}, {-space::kPad, -28}, {340, 64}), ButtonStyle::Secondary,
                                  font::kSmall);
  Localize(toggle, "ledger_show");
  vx::Ref<vx::GameObject> viewRef = view;
  // Turned into Refs because the handler outlives this function and a row may be gone by the time
  // of a click; such rows are skipped one by one.
  std::vector<vx::Ref<vx::GameObject>> credits(creditsView.begin(), creditsView.end());
  vx::Ref<vx::Text> label = ButtonLabel(toggle);
  toggle->onClick.AddListener([viewRef, credits, label] {
    GameObject* v = viewRef.Get();
    if (!v) return;
    // The view's own active flag is the only state. First click: the view is hidden, so show is
    // true, the ledger appears, the credits go and the label becomes "ledger_credits". The second
    // click reverses all of it.
    const bool show = !v->activeSelf();
    v->SetActive(show);
    for (const auto& c : credits)
      if (GameObject* o = c.Get()) o->SetActive(!show);
    if (vx::Text* t = label.Get())
      if (auto* l = t->gameObject()->GetComponent<LocalizedText>()) {
        // The id is changed along with the visible words, so the component does not go on naming
        // the old entry. If the label has no LocalizedText, the wording simply stays.
        l->textId = show ? "ledger_credits" : "ledger_show";
        t->SetText(Txt(l->textId));
      }
  });
}

// Works on two parents: the panel goes on the window, the button that opens it on the status
// panel. The search comes first so that a window without a status panel does not end up with a
// record nobody can open.
void BuildCareerStatsView(GameObject& window) {
  GameObject* status = Child(window, "StatusPanel");
  if (!status) return;
  // Fixed to the left edge and stretched in height. Being centred and two pads shorter than the
  // window, it keeps one pad free above and below.
  vx::Image* panel = MakePanel(&window, "CareerStatsPanel",
                               UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {space::kPad, 0}, {1080, -space::kPad * 2}},
                               vx::Color::RGBA8(20, 32, 66));  // opaque: the main text lies under it
  GameObject* p = panel->gameObject();
  auto* view = p->AddComponent<CareerStatsView>();
  vx::Text* text = MakeText(p, "careerStatsText", "", font::kBody, TextAnchor::UpperLeft,
                            UiRect::Stretch(space::kPad, 120, space::kPad, space::kPad));
  text->lineSpacing = 1.25f;
  view->statsText = text;
  vx::Button* close = MakeButton(p, "careerStatsClose", Txt("stats_close"),
                                 UiRect::At({0.5f, 0}, {0, space::kPad + 40}, {360, 76}), ButtonStyle::Secondary,
                                 font::kSmall);
  Localize(close, "stats_close");
  // Used by both buttons. Closing only hides the panel, so the same object can be shown again and
  // the reference stays good.
  vx::Ref<vx::GameObject> ref = p;
  close->onClick.AddListener([ref] {
    if (GameObject* o = ref.Get()) o->SetActive(false);
  });
  p->SetActive(false);
  vx::Button* open = MakeButton(status, "careerStatsButton", Txt("stats_open"),
                                UiRect::At({1, 1}, {-space::kPad - 130, -530}, {260, 56}), ButtonStyle::Secondary,
                                font::kSmall);
  Localize(open, "stats_open");
  // This button switches both ways, so a second press hides the record too; the one inside the
  // panel can only close it.
  open->onClick.AddListener([ref] {
    if (GameObject* o = ref.Get()) o->SetActive(!o->activeSelf());
  });
}

}  // namespace game

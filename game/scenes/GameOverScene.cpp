// GameOverScene: the screen's layout. The behaviour is GameOver's; this file only places the
// labels and buttons in the game's style and binds the buttons to its operations.
#include "game/scenes/GameOverScene.h"

#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/GameLinks.h"
#include "game/frontend/GameOver.h"
#include "game/frontend/LocalizedText.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/GameOverBackdrop.h"
#include "game/scenes/UiKit.h"
#include "game/state/Global.h"

namespace game {

using ui::UiRect;

namespace {

constexpr float kLeft = 120;          // the left edge of the column
constexpr float kColumnWidth = 1020;  // wide enough for the reason at heading size, clear of the bus

// Anchors and pivot all sit at the top left corner, so y is negative going down and marks the
// element's upper edge. TopLeft(-90, {1400, 140}) covers 90 to 230 units below the top. The blocks
// of the column are stacked by such fixed numbers: a taller block means moving the ones under it
// by hand.
UiRect TopLeft(float y, vx::Vec2 size, float x = kLeft) { return UiRect{{0, 1}, {0, 1}, {0, 1}, {x, y}, size}; }

// Ties the text to its entry by id and returns the same text, so the call can wrap a Make call and
// still be styled afterwards. The id has to match the one given to FrontendText for the first
// wording, or the label would change its meaning once it is localized.
vx::Text* Localized(vx::Text* text, const char* id) {
  text->gameObject()->AddComponent<LocalizedText>()->textId = id;
  return text;
}

// Title, rule and reason, from the top down. The title ends at 230, the rule takes 236 to 242, and
// the reason has 276 to 486, just above the statistics panel at 490.
void BuildHeader(vx::GameObject* uiRoot, GameOver* screen) {
  vx::Text* title = Localized(ui::MakeText(uiRoot, "gameOverTitle", FrontendText("gameOverTitle", "Game over"),
                                           ui::font::kTitle, vx::TextAnchor::MiddleLeft,
                                           TopLeft(-90, {1400, 140})),
                              "gameOverTitle");
  title->wrap = false;
  title->bold = true;
  title->color = ui::color::kDanger;
  vx::Image* rule = ui::MakePanel(uiRoot, "titleRule", TopLeft(-236, {220, 6}, kLeft + 4), ui::color::kHighlight, false);
  rule->cornerRadius = 3;
  // Up to three lines of the reason at heading size; the text is set by GameOver.
  vx::Text* reason = ui::MakeText(uiRoot, "reasonText", "", ui::font::kHeading, vx::TextAnchor::UpperLeft,
                                  TopLeft(-276, {kColumnWidth, 210}));
  reason->lineSpacing = 1.08f;
  screen->reason = reason;
}

// The panel covers 490 to 640 below the top. Only the result line is handed to the screen; the
// heading is fixed wording and needs no field there.
void BuildStatistics(vx::GameObject* uiRoot, GameOver* screen) {
  vx::Image* panel = ui::MakePanel(uiRoot, "StatisticsPanel", TopLeft(-490, {kColumnWidth, 150}));
  vx::GameObject* p = panel->gameObject();
  Localized(ui::MakeText(p, "statisticsHeading", FrontendText("gameOverStatistics", "Your company's record"),
                         ui::font::kSmall, vx::TextAnchor::MiddleLeft,
                         UiRect{{0, 1}, {0, 1}, {0, 1}, {ui::space::kPad, -16}, {kColumnWidth - 2 * ui::space::kPad, 40}}),
            "gameOverStatistics")
      ->color = ui::color::kAccent;
  // Placed from the panel's bottom edge while the heading hangs from its top. In the 150 units of
  // height the heading takes 16 to 56 and the result 62 to 132, so they stay 6 units apart.
  vx::Text* result = ui::MakeText(p, "resultText", "", ui::font::kHeading, vx::TextAnchor::MiddleLeft,
                                  UiRect{{0, 0}, {0, 0}, {0, 0}, {ui::space::kPad, 18}, {kColumnWidth - 2 * ui::space::kPad, 70}});
  result->wrap = false;
  result->bold = true;
  screen->result = result;

  // A child of the root, not of the panel, so its y counts from the screen's top: 664 is 24 units
  // under the panel's lower edge at 640.
  vx::Text* support = ui::MakeText(uiRoot, "supportText", "", ui::font::kBody, vx::TextAnchor::UpperLeft,
                                   TopLeft(-664, {kColumnWidth, 126}));
  support->color = ui::color::kTextDim;
  screen->support = support;
}

// The row is anchored to the bottom left corner, unlike the column above it, so here y counts
// upwards and the two parts move independently when the canvas height changes.
void BuildButtons(vx::GameObject* uiRoot, GameOver* screen, const std::string& website) {
  // The label fits "Neues Unternehmen gründen" in bold with room to spare.
  constexpr float kRestartFont = 44;
  constexpr float kRowY = 90, kHeight = 110, kRestartWidth = 720, kShareWidth = 330;
  const UiRect restartRect{{0, 0}, {0, 0}, {0, 0}, {kLeft, kRowY}, {kRestartWidth, kHeight}};
  vx::Button* restart = ui::MakeButton(uiRoot, "restartButton", FrontendText("gameOverRestart", "Start a new company"),
                                       restartRect, ui::ButtonStyle::Highlight, kRestartFont);
  Localized(ui::ButtonLabel(restart), "gameOverRestart");
  // Each x follows from the button before it. With a gap of g, restart ends at 120 + 720 = 840,
  // share runs from 840 + 2g to 1170 + 2g, and website starts at 1170 + 3g. The double gap sets
  // the main button apart.
  const float shareX = kLeft + kRestartWidth + ui::space::kGap * 2;
  vx::Button* share = ui::MakeButton(uiRoot, "shareButton", FrontendText("gameOverShare", "Recommend"),
                                     UiRect{{0, 0}, {0, 0}, {0, 0}, {shareX, kRowY}, {kShareWidth, kHeight}},
                                     ui::ButtonStyle::Secondary, ui::font::kBody);
  Localized(ui::ButtonLabel(share), "gameOverShare");
  const float webX = shareX + kShareWidth + ui::space::kGap;
  vx::Button* web = ui::MakeButton(uiRoot, "websiteButton", FrontendText("gameOverWebsite", "Website"),
                                   UiRect{{0, 0}, {0, 0}, {0, 0}, {webX, kRowY}, {300, kHeight}},
                                   ui::ButtonStyle::Secondary, ui::font::kBody);
  Localized(ui::ButtonLabel(web), "gameOverWebsite");
  // Without a configured address there is nothing to open.
  web->interactable = !website.empty();

  // Starts at 90 + 110 + 14 = 214 units above the bottom, just over the buttons. It stays empty
  // until the screen puts a message there.
  vx::Text* notice = ui::MakeText(uiRoot, "noticeText", "", ui::font::kBody, vx::TextAnchor::MiddleLeft,
                                  UiRect{{0, 0}, {0, 0}, {0, 0}, {kLeft, kRowY + kHeight + 14}, {1500, 48}});
  notice->color = ui::color::kOk;
  notice->wrap = false;
  screen->notice = notice;

  // The handlers hold a Ref and look it up on each click, so a click with no screen behind it does
  // nothing instead of using a stale pointer.
  vx::Ref<GameOver> ref(screen);
  restart->onClick.AddListener([ref] {
    if (GameOver* s = ref.Get()) s->Restart();
  });
  share->onClick.AddListener([ref] {
    if (GameOver* s = ref.Get()) s->Share();
  });
  // The address is the button's argument, fixed when the screen is built.
  web->onClick.AddListener([ref, website] {
    if (GameOver* s = ref.Get()) s->LoadWebsite(website);
  });
}

}  // namespace

// Two stages: the 3D world first, then the UI. Neither keeps anything for the other.
void BuildGameOverScene(vx::SceneBuild& b) {
  b.Stage([] {
    // Without a game state the backdrop still gets built, with bus type 0.
    const Global* global = Global::inst.Get();
    BuildGameOverBackdrop(global ? global->bus.id : 0);
  });
  b.Stage([] {
    vx::Canvas* canvas = ui::MakeCanvas(nullptr, "UI");
    vx::GameObject* uiRoot = canvas->gameObject();
    uiRoot->SetTag("UI");
    GameOver* screen = uiRoot->AddComponent<GameOver>();
    // Must come before BuildButtons, which reads the website from these links to decide whether
    // its button can be pressed and what it opens.
    screen->links = GameLinks::Load();
    BuildHeader(uiRoot, screen);
    BuildStatistics(uiRoot, screen);
    BuildButtons(uiRoot, screen, screen->links.website);
    // Checked last because the builders above fill these fields one by one; any earlier and they
    // would still be unset.
    VX_REQUIRE(screen, reason);
    VX_REQUIRE(screen, result);
    VX_REQUIRE(screen, support);
    VX_REQUIRE(screen, notice);
  });
}

void RegisterGameOverScene() { vx::SceneManager::RegisterScene(kGameOverSceneName, BuildGameOverScene); }

}  // namespace game

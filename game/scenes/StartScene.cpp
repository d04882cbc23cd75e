// StartScene: the title screen "Start" — title, the big start button into the control room
// (through the loading overlay), the language buttons, and the five buses hovering in front of
// a gas giant. With the developer switch also the quick-start row of MenuControler.
#include "engine/core/Wiring.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadScene.h"
#include "game/frontend/LocalizedText.h"
#include "game/frontend/MenuControler.h"
#include "game/frontend/ShowForLanguage.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/SpaceBackdrop.h"
#include "game/scenes/UiKit.h"
#include "game/services/TextManager.h"

namespace game {

using ui::UiRect;

namespace {

// Assembles the title screen in three stages: the 3D backdrop, then the canvas with the title
// column, then the language row and, if switched on, the quick-start panel. The stages share no
// local variables; the last one finds the canvas object by its root name "UI". Texts that follow
// the language get their wording at once and a LocalizedText with the same id for later changes.
// Clicks lead either to the LoadScene on the canvas object or to ChooseLanguage, which stores the
// choice and tells the TextManager.
constexpr float kLeft = 120;  // the left edge of the title column
// Read when the last stage runs, so it must be set before then; a later change does not touch a
// screen that is already built.
bool developerShortcuts = false;

// Answers the text it was given, so a caller can create, localize and colour it in one expression.
vx::Text* Localized(vx::Text* text, const char* id) {
  text->gameObject()->AddComponent<LocalizedText>()->textId = id;
  return text;
}

// The choice is stored first and does not depend on a live TextManager; without one, only the
// switch of the running texts is skipped.
void ChooseLanguage(int lang) {
  vx::PlayerPrefs::SetInt(TextManager::kLanguageKey, lang);
  if (TextManager* texts = TextManager::instance.Get()) texts->SetCurrentLanguage(lang);
}

// Everything here is anchored and pivoted at the top left with y pointing up, so offsets grow more
// negative down the column: the title covers -110 to -250, the rule starts at -258, the tagline at
// -290 and the button at -430. Moving one element means checking its neighbours by hand.
void BuildTitleColumn(vx::GameObject* uiRoot, LoadScene* loader) {
  vx::Text* title = ui::MakeText(uiRoot, "titleText", "Vexaloria Skyhopps", ui::font::kTitle,
                                 vx::TextAnchor::MiddleLeft, UiRect{{0, 1}, {0, 1}, {0, 1}, {kLeft, -110}, {1300, 140}});
  title->wrap = false;
  vx::Image* rule = ui::MakePanel(uiRoot, "titleRule", UiRect{{0, 1}, {0, 1}, {0, 1}, {kLeft + 4, -258}, {220, 6}},
                                  ui::color::kHighlight, false);
  rule->cornerRadius = 3;
  vx::Text* tagline = Localized(
      ui::MakeText(uiRoot, "taglineText", FrontendText("startTagline", "54 planets, 89 space roads and one bus company: yours."),
                   ui::font::kBody, vx::TextAnchor::MiddleLeft, UiRect{{0, 1}, {0, 1}, {0, 1}, {kLeft, -290}, {1100, 60}}),
      "startTagline");
  tagline->color = ui::color::kTextDim;

  vx::Button* start = ui::MakeButton(uiRoot, "startButton", FrontendText("startButtonLabel", "Enter the control room"),
                                     UiRect{{0, 1}, {0, 1}, {0, 1}, {kLeft, -430}, {760, 120}},
                                     ui::ButtonStyle::Highlight, ui::font::kHeading);
  Localized(ui::ButtonLabel(start), "startButtonLabel");
  // The listener keeps a Ref instead of the raw pointer and resolves it at each click, so a click
  // after the loader is gone does nothing.
  vx::Ref<LoadScene> loaderRef(loader);
  start->onClick.AddListener([loaderRef] {
    if (LoadScene* l = loaderRef.Get()) l->GoToScene("ControlRoom");
  });
}

void BuildQuickStart(vx::GameObject* uiRoot) {
  // MenuControler finds these buttons by their names when it starts.
  vx::Image* panel = ui::MakePanel(uiRoot, "QuickStartPanel", UiRect{{0, 0}, {0, 0}, {0, 0}, {kLeft, 110}, {1180, 250}});
  vx::GameObject* p = panel->gameObject();
  p->AddComponent<MenuControler>();
  Localized(ui::MakeText(p, "quickStartHeading", FrontendText("quickStartHeading", "Quick start"), ui::font::kHeading,
                         vx::TextAnchor::MiddleLeft, UiRect{{0, 1}, {0, 1}, {0, 1}, {ui::space::kPad, -24}, {700, 64}}),
            "quickStartHeading")
      ->color = ui::color::kAccent;
  vx::Text* hint = Localized(
      ui::MakeText(p, "quickStartHint", FrontendText("quickStartHint", "Jump straight onto a route with one of the five buses."),
                   ui::font::kSmall, vx::TextAnchor::MiddleLeft,
                   UiRect{{0, 1}, {0, 1}, {0, 1}, {ui::space::kPad, -90}, {1100, 44}}),
      "quickStartHint");
  hint->color = ui::color::kTextDim;
  constexpr float kBusWidth = 150, kRowY = 40;
  for (int n = 1; n <= 5; ++n) {
    // With a pad of 32 and a step of 150 + 18 = 168, the buttons start at 32, 200, 368, 536 and
    // 704.
    float x = ui::space::kPad + static_cast<float>(n - 1) * (kBusWidth + ui::space::kGap);
    ui::MakeButton(p, "Bus" + std::to_string(n), "Bus " + std::to_string(n),
                   UiRect{{0, 0}, {0, 0}, {0, 0}, {x, kRowY}, {kBusWidth, ui::space::kSmallButtonHeight}},
                   ui::ButtonStyle::Secondary, ui::font::kBody);
  }
  // One extra gap sets this button apart from the bus row: 32 + 5 * 168 + 18 = 890. Its width is
  // what remains of the panel, 1180 - 890 - 32 = 258, so the 1180 below must stay equal to the
  // panel width above.
  float crX = ui::space::kPad + 5 * (kBusWidth + ui::space::kGap) + ui::space::kGap;
  vx::Button* cr = ui::MakeButton(p, "ControlRoom", FrontendText("quickStartControlRoom", "Control room"),
                                  UiRect{{0, 0}, {0, 0}, {0, 0}, {crX, kRowY}, {1180 - crX - ui::space::kPad, ui::space::kSmallButtonHeight}},
                                  ui::ButtonStyle::Primary, ui::font::kBody);
  Localized(ui::ButtonLabel(cr), "quickStartControlRoom");
}

void BuildLanguageRow(vx::GameObject* uiRoot) {
  // Anchor and pivot are the top right corner, so the negative offsets move the panel inwards. The
  // two 240-wide buttons inside hang on opposite edges and leave 560 - 2 * 32 - 2 * 240 = 16 units
  // between them.
  vx::Image* panel = ui::MakePanel(uiRoot, "LanguagePanel", UiRect{{1, 1}, {1, 1}, {1, 1}, {-60, -60}, {560, 150}});
  vx::GameObject* p = panel->gameObject();
  Localized(ui::MakeText(p, "languageLabel", FrontendText("languageLabel", "Language"), ui::font::kSmall,
                         vx::TextAnchor::MiddleLeft, UiRect{{0, 1}, {0, 1}, {0, 1}, {ui::space::kPad, -12}, {400, 40}}),
            "languageLabel")
      ->color = ui::color::kTextDim;
  vx::Button* en = ui::MakeButton(p, "englishButton", "English",
                                  UiRect{{0, 0}, {0, 0}, {0, 0}, {ui::space::kPad, 24}, {240, ui::space::kSmallButtonHeight}},
                                  ui::ButtonStyle::Secondary);
  vx::Button* de = ui::MakeButton(p, "germanButton", "Deutsch",
                                  UiRect{{1, 0}, {1, 0}, {1, 0}, {-ui::space::kPad, 24}, {240, ui::space::kSmallButtonHeight}},
                                  ui::ButtonStyle::Secondary);
  // The numbers 0 and 1 must match those passed to ChooseLanguage below, or the marker would show
  // on the wrong button.
  for (auto [button, lang] : {std::pair{en, 0}, std::pair{de, 1}}) {
    auto* marker = button->gameObject()->AddComponent<ShowForLanguage>();
    marker->target = LanguageMarker(button->gameObject());
    marker->language = lang;
    VX_REQUIRE(marker, target);
  }
  en->onClick.AddListener([] { ChooseLanguage(0); });
  de->onClick.AddListener([] { ChooseLanguage(1); });
}

}  // namespace

void SetDeveloperShortcuts(bool on) { developerShortcuts = on; }
bool DeveloperShortcuts() { return developerShortcuts; }

void BuildStartScene(vx::SceneBuild& b) {
  EnsureLoadingOverlayTemplate();
  // Three stages, so the loading overlay has something to show when "Start" is loaded with it.
  b.Stage([] { BuildStartBackdrop(); });
  // Must run before the next stage, which looks up this root by the name "UI". The LoadScene sits
  // on the same object, so it lives as long as the canvas.
  b.Stage([] {
    vx::Canvas* canvas = ui::MakeCanvas(nullptr, "UI");
    vx::GameObject* uiRoot = canvas->gameObject();
    uiRoot->SetTag("UI");
    BuildTitleColumn(uiRoot, uiRoot->AddComponent<LoadScene>());
  });
  // Captures the scene itself, not the builder, and finds the canvas object again because the
  // previous stage's locals are gone by now.
  b.Stage([&scene = b.scene()] {
    vx::GameObject* uiRoot = scene.FindRoot("UI");
    // The direct starts skip the booking: a developer's tool, out of a player's reach.
    if (developerShortcuts) BuildQuickStart(uiRoot);
    BuildLanguageRow(uiRoot);
  });
}

}  // namespace game

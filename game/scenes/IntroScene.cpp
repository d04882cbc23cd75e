// IntroScene: the first scene — a bus flies in through the starfield, the title fades in, the
// player may pick the language (or skip), and the sequence hands over to "Start".
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/CameraIntro.h"
#include "game/frontend/IntroSequence.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/RunLongObjects.h"
#include "game/scenes/SpaceBackdrop.h"
#include "game/scenes/UiKit.h"

namespace game {

using ui::UiRect;

namespace {

// One label per language at the same place: CameraIntro shows the one of the current language.
void AddLanguageLabels(CameraIntro* intro, vx::GameObject* parent, const std::string& name, const std::string& id,
                       const std::string& en, const std::string& de, float size, const UiRect& rect,
                       vx::Color color) {
  // Index 0 is English and 1 is German, the same numbers the language buttons pass to SetLanguage.
  // Both texts get the same rectangle and would overlap if shown together.
  vx::Text* e = ui::MakeText(parent, name + "EN", FrontendTextIn(id, 0, en), size, vx::TextAnchor::MiddleCenter, rect);
  vx::Text* d = ui::MakeText(parent, name + "DE", FrontendTextIn(id, 1, de), size, vx::TextAnchor::MiddleCenter, rect);
  for (vx::Text* t : {e, d}) {
    t->color = color;
    t->wrap = false;
  }
  // Every call adds one object to each list. A label entered in only one of them would be missing
  // in the other language.
  intro->englTexts.emplace_back(e->gameObject());
  intro->gerTexts.emplace_back(d->gameObject());
}

}  // namespace

// Builds the whole scene directly instead of splitting it into stages. The UI is made first and
// the sequence is wired to it at the end, when the bus, the title group and CameraIntro all exist.
void BuildIntroScene(vx::SceneBuild& b) {
  CreateRunLongObjects();  // the first scene of a run; harmless when they exist
  EnsureLoadingOverlayTemplate();

  vx::GameObject* flyingBus = BuildIntroBackdrop();

  vx::Canvas* canvas = ui::MakeCanvas(nullptr, "UI");
  vx::GameObject* uiRoot = canvas->gameObject();
  uiRoot->SetTag("UI");
  auto* intro = uiRoot->AddComponent<CameraIntro>();
  auto* sequence = uiRoot->AddComponent<IntroSequence>();

  // The title, faded in by the sequence.
  vx::GameObject* title = vx::GameObject::Create("Title", uiRoot);
  title->AddComponent<vx::RectTransform>()->StretchToParent();
  // One alpha for the whole group: title and tagline are children of this object and fade
  // together. The language panel and the skip button hang on the root instead, so they can be seen
  // and used while the title is still invisible.
  auto* fade = title->AddComponent<vx::CanvasGroup>();
  fade->alpha = 0;
  vx::Text* titleText = ui::MakeText(title, "titleText", "Vexaloria Skyhopps", ui::font::kTitle,
                                     vx::TextAnchor::MiddleCenter, UiRect::At({0.5f, 1}, {0, -250}, {1600, 150}));
  titleText->wrap = false;
  titleText->bold = true;
  AddLanguageLabels(intro, title, "tagline", "introTagline", "An interplanetary bus company",
                    "Ein interplanetares Busunternehmen", ui::font::kHeading, UiRect::At({0.5f, 1}, {0, -355}, {1600, 70}),
                    ui::color::kAccent);

  // Language choice at the bottom centre.
  vx::Image* panel = ui::MakePanel(uiRoot, "LanguagePanel", UiRect::At({0.5f, 0}, {0, 120}, {720, 190}));
  AddLanguageLabels(intro, panel->gameObject(), "chooseLanguage", "introChooseLanguage", "Choose your language",
                    "Wähle deine Sprache", ui::font::kBody, UiRect::At({0.5f, 1}, {0, -26}, {680, 50}),
                    ui::color::kTextDim);
  // The two buttons stand at -165 and 165 and are 300 wide, which leaves 30 units between them.
  // Each names its language in that language, so neither needs a second label.
  vx::Button* english = ui::MakeButton(panel->gameObject(), "englishButton", "English",
                                       UiRect::At({0.5f, 0}, {-165, 32}, {300, ui::space::kButtonHeight}),
                                       ui::ButtonStyle::Primary);
  vx::Button* german = ui::MakeButton(panel->gameObject(), "germanButton", "Deutsch",
                                      UiRect::At({0.5f, 0}, {165, 32}, {300, ui::space::kButtonHeight}),
                                      ui::ButtonStyle::Primary);
  // The marker bars go into the same lists as the texts, so switching the language moves the mark
  // along with the labels and needs no code of its own.
  intro->englTexts.emplace_back(LanguageMarker(english->gameObject()));
  intro->gerTexts.emplace_back(LanguageMarker(german->gameObject()));
  // Shared by all three handlers below. Each looks the component up when clicked and does nothing
  // if it is gone.
  vx::Ref<CameraIntro> introRef(intro);
  english->onClick.AddListener([introRef] {
    if (CameraIntro* c = introRef.Get()) c->SetLanguage(0);
  });
  german->onClick.AddListener([introRef] {
    if (CameraIntro* c = introRef.Get()) c->SetLanguage(1);
  });

  // Skip, bottom right: the player's control over the sequence's end.
  vx::Button* skip = ui::MakeButton(uiRoot, "skipButton", "", UiRect::At({1, 0}, {-170, 90}, {280, 64}),
                                    ui::ButtonStyle::Secondary, ui::font::kSmall);
  // The button comes with one label, which becomes the English one; the German one is added beside
  // it as a second child. AddLanguageLabels does not fit here, since it would create both texts
  // and leave the button's own label over.
  vx::Text* skipEn = ui::ButtonLabel(skip);
  skipEn->text = FrontendTextIn("introSkip", 0, "Skip intro");
  skipEn->gameObject()->SetName("LabelEN");
  vx::Text* skipDe = ui::MakeText(skip->gameObject(), "LabelDE", FrontendTextIn("introSkip", 1, "Intro überspringen"),
                                  ui::font::kSmall);
  // Copied from the English label so both look alike whatever colour the button style chose.
  // Wrapping is off because the German wording is longer and should stay on one line.
  skipDe->color = skipEn->color;
  skipDe->bold = true;
  skipDe->wrap = false;
  intro->englTexts.emplace_back(skipEn->gameObject());
  intro->gerTexts.emplace_back(skipDe->gameObject());
  skip->onClick.AddListener([introRef] {
    if (CameraIntro* c = introRef.Get()) c->StartMenu();
  });

  // The sequence drives objects made in different places above: the bus from the backdrop, the
  // title's fade group and the component that leads on to the menu.
  sequence->cameraIntro = intro;
  sequence->bus = flyingBus->transform();
  sequence->title = fade;
  // Has to follow the last emplace_back. Entries added after this check would not be covered by
  // it.
  VX_REQUIRE_EACH(intro, englTexts);
  VX_REQUIRE_EACH(intro, gerTexts);
  VX_REQUIRE(sequence, cameraIntro);
  VX_REQUIRE(sequence, bus);
  VX_REQUIRE(sequence, title);
  (void)b;
}

}  // namespace game

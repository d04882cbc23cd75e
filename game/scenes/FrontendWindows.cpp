// FrontendWindows: builders of the options and rules windows, the tutorial boxes, the rental
// offer, the pause menu and the frame-time overlay. Sections: helpers · options · rules ·
// tutorials · rental · pause and overlay.
#include "game/scenes/FrontendWindows.h"

#include <memory>

#include "engine/anim/AnimTracks.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/ControlsOptions.h"
#include "game/frontend/DisplayOptions.h"
#include "game/frontend/FPSDisplay.h"
#include "game/frontend/LanguageRelabel.h"
#include "game/frontend/LocalizedText.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/PauseMenu.h"
#include "game/frontend/RentPremiumBus.h"
#include "game/frontend/RulesOfTheGame.h"
#include "game/frontend/Tutorial.h"
#include "game/frontend/TutorialCatalogue.h"
#include "game/scenes/UiKit.h"
#include "engine/core/Time.h"
#include "engine/ui/FrozenBackdrop.h"
#include "game/shell/DisplaySettings.h"
#include "game/shell/GameText.h"
#include "game/starmap/PassengerWindow.h"

namespace game {
namespace {

using namespace game::ui;
using vx::GameObject;

// Builds the front end's windows as object trees in code and connects their controls to the
// components that act on them. Each window builder puts its behaviour component on a root, adds a
// box below it that an animator shows and hides, then creates the controls and hands them to the
// component. Click handlers keep pointers to these components, so the work happens later, when a
// control is used. The options and rules windows are registered as prefabs, while tutorials,
// rental offer, pause menu and frame-time overlay are built directly by their callers. The display
// rows of the options window share one settings object, and the rental offer is reached through a
// static callback.
constexpr vx::Color kOpaquePanel = vx::Color::RGBA8(24, 38, 76, 255);  // the room must not read through a window

// ---- helpers ------------------------------------------------------------------------------------

// A label that follows the language (the options window switches it while open).
vx::Text* Label(GameObject* parent, const std::string& name, const std::string& id, float size, vx::TextAnchor a,
                const UiRect& r) {
  vx::Text* t = MakeText(parent, name, Txt(id), size, a, r);
  // Storing the id and not just the finished text is what allows the label to be looked up again
  // in another language.
  t->gameObject()->AddComponent<LocalizedText>()->textId = id;
  return t;
}

void LocalizeButton(vx::Button* b, const std::string& id) {
  // The caller passes the same id it used for the button's text, otherwise the caption would
  // change its meaning on a language switch. A button without a label is left as it is.
  if (vx::Text* l = ButtonLabel(b)) l->gameObject()->AddComponent<LocalizedText>()->textId = id;
}

void LocalizeToggle(vx::Toggle* t, const std::string& id) {
  // The caption is found by the child name "Label", so this depends on the name MakeToggle gives
  // it; with no such child the toggle simply does not follow the language.
  if (GameObject* l = t->gameObject()->FindChild("Label")) l->AddComponent<LocalizedText>()->textId = id;
}

// Shown / hidden states of the child `path` driven by a bool parameter, on unscaled time (the
// windows stop the clock). A hidden child is also inactive, so nothing clicks it. With
// `trueOpens` the child starts hidden and the parameter shows it (tutorial box, rental offer);
// otherwise it starts shown and the parameter hides it (the windows' "close").
vx::Animator* ScaleAnimator(GameObject* root, const std::string& path, const char* param, bool trueOpens) {
  // The clips address the child by its path, not by a pointer, so the animator can be added before
  // the box exists. The caller must then create the box under exactly that name.
  auto* anim = root->AddComponent<vx::Animator>();
  anim->updateMode = vx::AnimatorUpdateMode::UnscaledTime;
  auto clip = [&](const char* name, float from, float to, bool activeAtEnd) {
    auto c = std::make_shared<vx::AnimationClip>(name);
    c->AddTrack(path, vx::AnimTracks::UniformScale(), {{0, from, vx::Interp::Ease}, {0.18f, to, vx::Interp::Ease}});
    // The active flag steps while the scale eases. In "hidden" it is 1 at the start and 0 at 0.18
    // s, so the shrinking stays visible; in "shown" it is 1 throughout; in "idle", with scale 0 at
    // both ends, it is 0 throughout.
    c->AddTrack(path, vx::AnimTracks::ActiveSelf(),
                {{0, from > 0 || activeAtEnd ? 1.0f : 0.0f, vx::Interp::Step}, {0.18f, activeAtEnd ? 1.0f : 0.0f, vx::Interp::Step}});
    return c;
  };
  anim->AddState("idle", clip("idle", 0, 0, false));
  anim->AddState("shown", clip("shown", 0.85f, 1, true));
  anim->AddState("hidden", clip("hidden", 1, 0, false));
  const auto on = vx::AnimatorCondition::If, off = vx::AnimatorCondition::IfNot;
  // A box that starts closed needs "idle" as its default: "hidden" begins at scale 1 and active,
  // so it would flash up and shrink as soon as the scene starts.
  if (trueOpens) {
    anim->AddTransition("*", "shown", {{on, param}});
    anim->AddTransition("shown", "hidden", {{off, param}});
    anim->SetDefaultState("idle");
  } else {
    // There is no way back from "hidden" in this branch: a window closed through its parameter is
    // not reopened by clearing it.
    anim->AddTransition("shown", "hidden", {{on, param}});
    anim->SetDefaultState("shown");
  }
  return anim;
}

// A labelled text entry of the developer panel with its "Set" button.
vx::InputField* DevField(GameObject* panel, const char* name, const char* labelId, float y, std::function<void()> onSet) {
  // Positions count from the panel's top left corner, so y is negative and grows downwards. From
  // the left padding, the label covers 0 to 300, the entry 310 to 500 and the button 515 to 655.
  Label(panel, std::string(name) + "Label", labelId, font::kSmall, vx::TextAnchor::MiddleLeft,
        UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad, y}, {300, 50}});
  GameObject* go = MakeNode(panel, name, UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad + 310, y}, {190, 56}});
  auto* field = go->AddComponent<vx::InputField>();
  field->fontSize = font::kSmall;
  field->characterLimit = 10;
  vx::Button* set = MakeButton(panel, std::string(name) + "Set", Txt("opt_devSet"),
                               UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad + 515, y}, {140, 56}}, ButtonStyle::Primary, font::kSmall);
  // The handler gets neither the field nor its text. The caller has to store the returned field in
  // the component whose method it calls, before the button can be pressed.
  set->onClick.AddListener(std::move(onSet));
  return field;
}

// A setting other than "30", "60" or "none" is shown as vertical sync, so a new pacing choice
// needs its own line here.
std::string PacingText(const std::string& p) {
  if (p == "30") return Txt("opt_cap30");
  if (p == "60") return Txt("opt_cap60");
  if (p == "none") return Txt("opt_uncapped");
  return Txt("opt_vsync");
}
std::string ScaleText(float s) {
  // The automatic setting is a marker value and must be tested before the number is turned into a
  // percentage. Adding 0.5 rounds to the nearest whole number: a product of 74.99 becomes 75.49
  // and is cut to 75.
  return s == DisplayOptions::kAutoScale ? Txt("opt_auto") : std::to_string(static_cast<int>(s * 100 + 0.5f)) + " %";
}
std::string ModeText(const std::string& m) {
  // Modes other than "fullscreen" and "borderless" are labelled as windowed.
  return Txt(m == "fullscreen" ? "opt_fullscreen" : m == "borderless" ? "opt_borderless" : "opt_windowed");
}
// Only the word "desktop" is translated; other resolutions are shown just as they are stored.
std::string SizeText(const std::string& r) { return r == "desktop" ? Txt("opt_desktopSize") : r; }

// Steps through a list in a circle: with three entries, index 2 leads to (2 + 1) % 3 = 0. A
// current value that is not in the list, such as one from an edited settings file, starts again at
// the first entry. The list must not be empty, and floats are compared exactly.
template <class T> T Next(const std::vector<T>& list, const T& now) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == now) return list[(i + 1) % list.size()];
  return list.front();
}

// One row of the display settings: the name at the left, a button showing the choice that
// steps to the next one.
vx::Button* CycleRow(GameObject* parent, const char* name, const char* labelId, float y) {
  Label(parent, std::string(name) + "Label", labelId, font::kSmall, vx::TextAnchor::MiddleLeft,
        UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad, y}, {290, 60}});
  // The button is created without a caption. The caller must fill it from the current setting, and
  // again after each change.
  return MakeButton(parent, name, "", UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad + 300, y}, {360, 60}},
                    ButtonStyle::Secondary, font::kSmall);
}

// ---- options ------------------------------------------------------------------------------------

void BuildOptionsWindow(GameObject& root) {
  // The order of construction matters in this builder: later children of a parent lie over earlier
  // ones, which is why the two covering panels come after the columns.
  auto* rt = root.AddComponent<vx::RectTransform>();
  rt->StretchToParent();
  GameObject* r = &root;
  auto* dim = r->AddComponent<vx::Image>();
  dim->color = color::kBackgroundDim;  // the room behind does not take clicks
  // The clock stands while the window is open: the room behind is shown from a snapshot.
  r->AddComponent<vx::FrozenBackdrop>()->still = [] { return vx::Time::timeScale() == 0; };
  // Handlers below capture this plain pointer. The component sits on the window's root and the
  // controls are its descendants, so they belong to the same object tree.
  auto* menu = r->AddComponent<OptionsMenu>();
  menu->anim = ScaleAnimator(r, "Box", "close", false);
  // The name must stay "Box", the path the animator was given on the line above; the dimmed root
  // around it is not scaled.
  vx::Image* boxImg = MakePanel(r, "Box", UiRect::Centered({0, 0}, {1560, 960}), kOpaquePanel);
  GameObject* box = boxImg->gameObject();

  // Headline: one label per language.
  for (int lang = 0; lang < 2; ++lang) {
    // Both headlines take the same place and would overlap if shown together, so they are sorted
    // into one list per language for the menu to switch between them.
    vx::Text* h = MakeText(box, lang == 0 ? "headlineEnglish" : "headlineGerman", lang == 0 ? "Options" : "Optionen",
                           font::kHeading, vx::TextAnchor::MiddleLeft, UiRect::At({0, 1}, {space::kPad + 10, -30}, {600, 70}));
    h->bold = true;
    (lang == 0 ? menu->englTexts : menu->gerTexts).push_back(h->gameObject());
  }
  vx::Button* close = MakeButton(box, "closeButton", "X", UiRect::At({1, 1}, {-space::kPad - 40, -60}, {80, 80}),
                                 ButtonStyle::Secondary);
  close->onClick.AddListener([menu] { menu->CloseWindow(); });

  // Left column: language, volumes, steering, sounds, overlay.
  GameObject* left = MakeNode(box, "General", UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {0, -30}, {760, -240}});
  Label(left, "languageLabel", "opt_language", font::kSmall, vx::TextAnchor::MiddleLeft,
        UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad, -40}, {300, 56}});
  for (int lang = 0; lang < 2; ++lang) {
    // The names stand in their own language and are not localized, so players can find theirs
    // whatever is set. The buttons start at 320 and 520 past the padding; at 190 wide they leave a
    // gap of 10.
    vx::Button* b = MakeButton(left, lang == 0 ? "englishButton" : "germanButton", lang == 0 ? "English" : "Deutsch",
                               UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad + 320.0f + 200 * lang, -40}, {190, 60}}, ButtonStyle::Secondary,
                               font::kSmall);
    b->onClick.AddListener([menu, lang] { menu->SetLanguage(lang); });
  }
  // Makes one volume row. The setter is passed as a pointer to a member function and called on the
  // menu with the slider's value from 0 to 1. The listener is added after the slider has its
  // starting value of 0.5, so building the row does not call the setter.
  const auto slider = [&](const char* name, const char* labelId, float y, auto set) {
    Label(left, std::string(name) + "Label", labelId, font::kSmall, vx::TextAnchor::MiddleLeft,
          UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad, y}, {300, 56}});
    vx::Slider* s = MakeSlider(left, name, UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad + 330, y}, {370, 40}}, 0, 1, 0.5f);
    s->onValueChanged.AddListener([menu, set](float v) { (menu->*set)(v); });
  };
  slider("SliderSFX", "opt_sfx", -120, &OptionsMenu::SetVolumeSFX);
  slider("SliderMusic", "opt_music", -200, &OptionsMenu::SetVolumeMusic);
  vx::Toggle* steer = MakeToggle(left, "steeringToggle", Txt("opt_tilt"), UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad, -290}, {720, 60}});
  // The toggle was created with the translated text; this adds the id so that the text can change
  // later.
  LocalizeToggle(steer, "opt_tilt");
  steer->onValueChanged.AddListener([menu](bool on) { menu->UseGyro(on); });
  menu->steeringToggle = steer;
  vx::Toggle* click = MakeToggle(left, "clickSoundToggle", Txt("opt_clickSound"),
                                 UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad, -370}, {720, 60}});
  LocalizeToggle(click, "opt_clickSound");
  click->onValueChanged.AddListener([menu](bool on) { menu->ToggleClickSound(on); });
  menu->clickSoundToggle = click;
  // The starting state is read from the overlay's own static setting and changes go straight back
  // to it, so the menu keeps no pointer to this toggle.
  vx::Toggle* fps = MakeToggle(left, "fpsToggle", Txt("opt_fps"), UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad, -450}, {720, 60}},
                               FPSDisplay::Shown());
  LocalizeToggle(fps, "opt_fps");
  fps->onValueChanged.AddListener([](bool on) { FPSDisplay::SetShown(on); });

  // Right column: the display.
  GameObject* right = MakeNode(box, "Display", UiRect{{1, 0}, {1, 1}, {1, 0.5f}, {-space::kPad, -30}, {720, -240}});
  Label(right, "displayHeading", "opt_display", font::kBody, vx::TextAnchor::MiddleLeft,
        UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad, -40}, {600, 56}})
      ->bold = true;
  // The settings outlive this function because the handlers and the relabelling share ownership of
  // them. All five rows must work on the same object: Store is called on the whole set, so a row
  // with its own copy would write back old values of the others.
  auto opts = std::make_shared<DisplayOptions>(DisplayOptions::Load());
  vx::Button* mode = CycleRow(right, "windowModeButton", "opt_windowMode", -120);
  vx::Button* size = CycleRow(right, "resolutionButton", "opt_resolution", -200);
  vx::Button* pacing = CycleRow(right, "framePacingButton", "opt_framePacing", -280);
  vx::Button* scale = CycleRow(right, "renderScaleButton", "opt_renderScale", -360);
  vx::Button* uiScale = CycleRow(right, "uiScaleButton", "opt_uiScale", -440);
  // Rewrites all five captions from the shared settings, whichever row changed. It reads them at
  // the time of the call, so it serves the first fill, each click and a language switch alike.
  auto show = [opts, mode, size, pacing, scale, uiScale] {
    ButtonLabel(uiScale)->text = std::to_string(static_cast<int>(opts->uiScale * 100 + 0.5f)) + " %";
    ButtonLabel(mode)->text = ModeText(opts->windowMode);
    ButtonLabel(size)->text = SizeText(opts->resolution);
    ButtonLabel(pacing)->text = PacingText(opts->framePacing);
    ButtonLabel(scale)->text = ScaleText(opts->renderScale);
  };
  right->AddComponent<LanguageRelabel>()->relabel = show;  // the choices' names follow the language
  // The row buttons were built with empty captions, so this first call is needed before the window
  // is seen.
  show();
  // The order is the same in the five handlers: step to the next choice, store it, then refresh
  // the captions.
  mode->onClick.AddListener([opts, show] { opts->windowMode = Next(DisplayOptions::WindowModes(), opts->windowMode); opts->Store(); show(); });
  size->onClick.AddListener([opts, show] { opts->resolution = Next(DisplayOptions::Resolutions(), opts->resolution); opts->Store(); show(); });
  pacing->onClick.AddListener([opts, show] { opts->framePacing = Next(DisplayOptions::FramePacings(), opts->framePacing); opts->Store(); show(); });
  scale->onClick.AddListener([opts, show] { opts->renderScale = Next(DisplayOptions::RenderScales(), opts->renderScale); opts->Store(); show(); });
  uiScale->onClick.AddListener([opts, show] { opts->uiScale = Next(DisplayOptions::UiScales(), opts->uiScale); opts->Store(); show(); });
  // Readability: the map's colour-blind palette (the star map takes it when the room opens next)
  // and the text size (every label at once).
  vx::Button* palette = CycleRow(right, "paletteButton", "opt_palette", -520);
  vx::Button* textSize = CycleRow(right, "textSizeButton", "opt_textSize", -600);
  auto showAccess = [palette, textSize] {
    const bool colourblind = DisplaySettings::MapPalette() == DisplaySettings::Palette::colourblind;
    ButtonLabel(palette)->text = Txt(colourblind ? "opt_paletteColourblind" : "opt_paletteStandard");
    ButtonLabel(textSize)->text = std::to_string(static_cast<int>(DisplaySettings::TextSize() * 100 + 0.5f)) + " %";
  };
  // This component goes on the palette button because the column object already carries one for
  // the display rows; it refreshes the text size caption as well.
  palette->gameObject()->AddComponent<LanguageRelabel>()->relabel = showAccess;
  showAccess();
  palette->onClick.AddListener([showAccess] {
    // The palette is read again at each click, so the switch starts from the value in force and
    // not from the one at build time.
    const bool colourblind = DisplaySettings::MapPalette() == DisplaySettings::Palette::colourblind;
    DisplaySettings::SetMapPalette(colourblind ? DisplaySettings::Palette::standard : DisplaySettings::Palette::colourblind);
    showAccess();
  });
  textSize->onClick.AddListener([showAccess] {
    // Picks the first size clearly above the current one: from 1.0 it is 1.2, and an in-between
    // 1.1 also leads to 1.2. From 1.4 nothing is larger, so the preset first entry, 0.8, is used.
    // The margin of 0.01 keeps a size stored as 1.1999 from choosing 1.2 again.
    static const float kSizes[] = {0.8f, 1.0f, 1.2f, 1.4f};
    const float now = DisplaySettings::TextSize();
    float next = kSizes[0];
    for (float s : kSizes)
      if (s > now + 0.01f) {
        next = s;
        break;
      }
    DisplaySettings::SetTextSize(next);
    showAccess();
  });

  // The controls: a panel over the display column, one row per action.
  vx::Button* controls = MakeButton(left, "controlsButton", Txt("opt_controls"),
                                    UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad, -530}, {660, 60}}, ButtonStyle::Secondary,
                                    font::kSmall);
  // Only the caption is set up here. The click handler follows at the end of the function, once
  // the panel it opens exists.
  LocalizeButton(controls, "opt_controls");

  // Bottom row: the services, share, website, and starting over.
  struct Action { const char* name; const char* id; std::function<void()> fn; ButtonStyle style; };
  // The handlers run on a click, not now; the website address too is read from the menu at that
  // moment, so it may be set after the window is built.
  const Action actions[] = {
      {"achievementsButton", "opt_achievements", [menu] { menu->OpenAchievment(); }, ButtonStyle::Primary},
      {"leaderboardButton", "opt_leaderboard", [menu] { menu->OpenHighscore(); }, ButtonStyle::Primary},
      {"shareButton", "opt_share", [menu] { menu->Share(); }, ButtonStyle::Primary},
      {"websiteButton", "opt_website", [menu] { menu->LoadWebsite(menu->links.website); }, ButtonStyle::Primary},
      {"deleteButton", "opt_delete", [menu] { menu->DeleteCurrentSavegameAndRestart(); }, ButtonStyle::Danger},
  };
  // Five buttons at a distance of 290 are centred by starting two steps to the left: -580, -290,
  // 0, 290, 580. With a width of 270 there are 20 between neighbours. Another action needs a new
  // start value.
  float x = -2 * 290;
  for (const Action& a : actions) {
    vx::Button* b = MakeButton(box, a.name, Txt(a.id), UiRect::At({0.5f, 0}, {x, space::kPad + 50}, {270, 72}), a.style,
                               font::kSmall);
    LocalizeButton(b, a.id);
    b->onClick.AddListener(a.fn);
    // The menu receives this one button by its name in the table, so renaming the entry would
    // leave the pointer unset.
    if (std::string(a.name) == "deleteButton") menu->deleteButton = b->gameObject();
    x += 290;
  }
  vx::Text* notice = MakeText(box, "notice", "", font::kSmall, vx::TextAnchor::MiddleCenter,
                              UiRect::At({0.5f, 0}, {0, space::kPad + 30}, {1000, 44}));
  notice->color = color::kHighlight;
  menu->notice = notice;
  // The developer control: the version line, counted over ten taps; nothing says it is one.
  vx::Text* version = MakeText(box, "versionText", "v1", 20, vx::TextAnchor::LowerLeft,
                               UiRect::At({0, 0}, {space::kPad + 60, 22}, {120, 30}));
  version->color = color::kTextDim;
  // The text has to receive the pointer itself, because the button added to its object has no
  // image to be hit.
  version->raycastTarget = true;
  auto* tap = version->gameObject()->AddComponent<vx::Button>();
  tap->onClick.AddListener([menu] { menu->Cheat(); });

  // The developer panel, over the display column while shown (exactly its width, opaque, so the
  // rows under it neither show nor overlap it).
  vx::Image* dev = MakePanel(box, "cheatPanel", UiRect::At({1, 0.5f}, {-space::kPad, -25}, {720, 570}),
                             kOpaquePanel);
  GameObject* d = dev->gameObject();
  // Each handler passes only the menu, so the returned fields must be kept there for its methods
  // to read what was typed.
  menu->money = DevField(d, "money", "opt_devMoney", -50, [menu] { menu->SetMoneyValue(); });
  menu->trips = DevField(d, "trips", "opt_devTrips", -130, [menu] { menu->SetTripValue(); });
  menu->visitedPlanets = DevField(d, "visitedPlanets", "opt_devVisited", -210, [menu] { menu->AddVisitedPlanets(); });
  menu->beamTo = DevField(d, "beamTo", "opt_devBeam", -290, [menu] { menu->Beam(); });
  vx::Button* ids = MakeButton(d, "planetIdsButton", Txt("opt_devPlanetIds"), UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad, -380}, {620, 60}},
                               ButtonStyle::Secondary, font::kSmall);
  ids->onClick.AddListener([menu] { menu->ShowPlanetIds(); });
  menu->cheatPanel = d;
  // The controls panel, last so it lies over everything of the window below the headline and
  // the close button: both columns and the action row, whole (opaque; the window's other
  // controls wait while it is shown).
  GameObject* cp = MakePanel(box, "controlsPanel", UiRect::Centered({0, -66}, {1540, 808}), kOpaquePanel)->gameObject();
  // Key capture and its rows belong to this component on the panel, not to the options menu.
  auto* remap = cp->AddComponent<ControlsOptions>();
  Label(cp, "controlsHeading", "ctl_heading", font::kBody, vx::TextAnchor::MiddleLeft,
        UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad, -50}, {1400, 56}})
      ->bold = true;
  // Rows are 60 high and 90 apart, at -140, -230, -320 and so on. Their number comes from the
  // action list, so more actions must still fit above the buttons at the bottom of the 808 high
  // panel.
  float rowY = -140;
  for (const std::string& action : vx::BindingRemap::Actions()) {
    ControlsOptions::Row row;
    row.action = action;
    const std::string id = ControlsOptions::ActionTextId(action);
    Label(cp, "ctl" + action + "Label", id.c_str(), font::kSmall, vx::TextAnchor::MiddleLeft,
          UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad + 20, rowY}, {380, 60}});
    // The key and pad captions and the conflict text start empty; Refresh has to run before the
    // panel is useful.
    row.key = MakeButton(cp, "key" + action, "", UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad + 420, rowY}, {260, 60}},
                         ButtonStyle::Secondary, font::kSmall);
    row.pad = MakeButton(cp, "pad" + action, "", UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad + 700, rowY}, {240, 60}},
                         ButtonStyle::Secondary, font::kSmall);
    row.conflict = MakeText(cp, "conflict" + action, "", font::kSmall, vx::TextAnchor::MiddleLeft,
                            UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {space::kPad + 970, rowY}, {460, 60}});
    row.conflict->color = color::kHighlight;
    // The action name is captured as a copy, since the handler is called long after the loop
    // variable is gone. Both buttons share one capture method and differ only in the slot.
    row.key->onClick.AddListener([remap, action] { remap->StartCapture(action, vx::BindingRemap::Slot::Key); });
    row.pad->onClick.AddListener([remap, action] { remap->StartCapture(action, vx::BindingRemap::Slot::Pad); });
    // The row is added once all its pointers are set, because the list stores a copy that later
    // changes to the local row would not reach.
    remap->rows.push_back(row);
    rowY -= 90;
  }
  vx::Button* reset = MakeButton(cp, "controlsResetButton", Txt("ctl_reset"), UiRect::At({0, 0}, {space::kPad + 260, space::kPad + 50}, {480, 72}),
                                 ButtonStyle::Danger, font::kSmall);
  LocalizeButton(reset, "ctl_reset");
  reset->onClick.AddListener([remap] { remap->ResetToDefaults(); });
  vx::Button* done = MakeButton(cp, "controlsCloseButton", Txt("ctl_done"), UiRect::At({1, 0}, {-space::kPad - 160, space::kPad + 50}, {300, 72}),
                                ButtonStyle::Primary, font::kSmall);
  LocalizeButton(done, "ctl_done");
  // A capture still waiting for input is cancelled before the panel disappears, so that it does
  // not go on listening unseen.
  done->onClick.AddListener([remap, cp] { remap->CancelCapture(); cp->SetActive(false); });
  // The rows are refreshed on each opening, so the captions show the bindings as they are now and
  // not as they were when the window was built.
  controls->onClick.AddListener([remap, cp] { cp->SetActive(true); remap->Refresh(); });
  // Hidden only after all its children are in place; the controls button is what shows it.
  cp->SetActive(false);
  // These checks stand at the end because the fields are filled step by step throughout the
  // function. A new field the menu cannot do without belongs in this list.
  VX_REQUIRE(menu, anim);
  VX_REQUIRE(menu, steeringToggle);
  VX_REQUIRE(menu, clickSoundToggle);
  VX_REQUIRE(menu, cheatPanel);
  VX_REQUIRE(menu, money);
  VX_REQUIRE(menu, trips);
  VX_REQUIRE(menu, visitedPlanets);
  VX_REQUIRE(menu, beamTo);
}

// ---- rules --------------------------------------------------------------------------------------

void BuildRulesWindow(GameObject& root) {
  // The rules window has the same frame as the options: a dimmed root that fills the parent and a
  // "Box" that starts shown and is hidden by "close".
  auto* rt = root.AddComponent<vx::RectTransform>();
  rt->StretchToParent();
  GameObject* r = &root;
  r->AddComponent<vx::Image>()->color = color::kBackgroundDim;
  ScaleAnimator(r, "Box", "close", false);
  auto* rules = r->AddComponent<RulesOfTheGame>();
  GameObject* box = MakePanel(r, "Box", UiRect::Centered({0, 0}, {1500, 960}), kOpaquePanel)->gameObject();
  // The headline is 120 narrower than the padded box and moved left by half of that, 60. Its left
  // edge therefore stays at the padding and the whole gap lies at the right.
  rules->headline = MakeText(box, "headline", "", font::kHeading, vx::TextAnchor::MiddleLeft,
                             UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {-60, -space::kPad}, {-2 * space::kPad - 120, 70}});
  rules->headline->bold = true;
  vx::ScrollRect* scroll = MakeScrollView(box, "RulesScroll", UiRect::Stretch(space::kPad, 150, space::kPad, 120), 1500);
  rules->text = MakeText(scroll->content.Get()->gameObject(), "text", "", font::kSmall + 2, vx::TextAnchor::UpperLeft,
                         UiRect::Stretch(space::kPad, space::kPad, space::kPad + 24, space::kPad));
  rules->text->lineSpacing = 1.1f;
  // The two buttons mirror each other at -260 and 260; with a width of 480 they leave 40 between
  // them.
  vx::Button* reset = MakeButton(box, "tutResetButton", "", UiRect::At({0.5f, 0}, {-260, space::kPad}, {480, 80}),
                                 ButtonStyle::Danger, font::kSmall);
  reset->onClick.AddListener([rules] { rules->ResetInGameTutorial(); });
  // The component gets the caption and not the button, because the text is built empty here and
  // has to be written by it, like the headline and the rules text.
  rules->tutReset = ButtonLabel(reset);
  vx::Button* close = MakeButton(box, "closeButton", Txt("rules_close"), UiRect::At({0.5f, 0}, {260, space::kPad}, {480, 80}),
                                 ButtonStyle::Highlight, font::kSmall);
  close->onClick.AddListener([rules] { rules->Close(); });
  VX_REQUIRE(rules, text);
  VX_REQUIRE(rules, headline);
  VX_REQUIRE(rules, tutReset);
}

}  // namespace

// ---- tutorials ----------------------------------------------------------------------------------

void BuildTutorials(const std::string& scene, GameObject* tabs) {
  // Without a catalogue no canvas is created either, so the scene simply runs without tutorials.
  const TutorialCatalogue* cat = TutorialCatalogue::Authored();
  if (!cat) return;
  vx::Canvas* canvas = MakeCanvas(nullptr, "TutorialCanvas", 15);
  for (const TutorialRecord* rec : cat->ForScene(scene)) {
    // Each tutorial gets a root of its own, which stays active while its box is hidden; the
    // Tutorial component and the animator sit on that root.
    GameObject* root = MakeNode(canvas->gameObject(), rec->tutorialID, UiRect::Stretch());
    auto* tut = root->AddComponent<Tutorial>();
    // Once the step freezes the clock, the room behind is shown from a snapshot.
    root->AddComponent<vx::FrozenBackdrop>()->still = [] { return vx::Time::timeScale() == 0; };
    // The record is carried over field by field, so a field added to the catalogue has no effect
    // until it gets a line here.
    tut->tutorialID = rec->tutorialID;
    tut->prevTutorialID = rec->prevTutorialID;
    tut->windowIDs = rec->windowIDs;
    tut->tutorialSteps = rec->tutorialSteps;
    tut->unlockStep = rec->unlockStep;
    tut->frezzeTime = rec->frezzeTime;
    // The lock panels are created before the box so that they lie under it and the continue button
    // stays usable. A name other than "tabs" locks the whole screen.
    for (const std::string& lock : rec->lockPanels) {
      GameObject* panel = nullptr;
      if (lock == "tabs") {
        // Over the tab row only: the window being explained stays usable.
        panel = MakeNode(root, "lockTabs", UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 104}});
        panel->AddComponent<vx::Image>()->color = vx::Color::RGBA8(4, 6, 16, 150);
      } else {
        panel = MakeNode(root, "lockScreen", UiRect::Stretch());
        panel->AddComponent<vx::Image>()->color = vx::Color::RGBA8(4, 6, 16, 110);
      }
      // Locks start switched off and are collected for the tutorial to switch on; an active one
      // would block clicks from the start.
      panel->SetActive(false);
      tut->lockPanels.push_back(panel);
    }
    (void)tabs;
    // The box: low in the middle on the route (above the gauges' row); in the room low at the
    // left, above the map's legend, away from the start button and the central planets.
    const bool route = scene == "Route";
    const UiRect boxRect = route ? UiRect::At({0.5f, 0}, {0, 470}, {980, 250}) : UiRect::At({0, 0}, {space::kPad, 70}, {900, 250});
    // Here the parameter opens the box, so a tutorial stays invisible until "open" is set. The
    // path must match the name of the panel created next.
    tut->anim = ScaleAnimator(root, "tutorialBox", "open", true);
    vx::Image* box = MakePanel(root, "tutorialBox", boxRect, kOpaquePanel);
    box->outlineColor = color::kHighlight;
    tut->tutText = MakeText(box->gameObject(), "tutText", "", font::kSmall, vx::TextAnchor::UpperLeft,
                            UiRect::Stretch(space::kPad, 100, space::kPad, space::kPad - 6));
    tut->tutText.Get()->lineSpacing = 1.08f;
    vx::Button* next = MakeButton(box->gameObject(), "continueButton", Txt("tut_continue"),
                                  UiRect::At({1, 0}, {-space::kPad - 130, 20}, {260, 68}), ButtonStyle::Highlight, font::kSmall);
    next->onClick.AddListener([tut] { tut->SetTutStep(); });
    VX_REQUIRE(tut, tutText);
  }
}

// ---- rental -------------------------------------------------------------------------------------

void BuildRentalWindow(GameObject* parent) {
  // Only the child "rentBox" is hidden by the animator. The root with its component stays active,
  // so a search for the component can find the closed offer and open it.
  GameObject* root = MakeNode(parent, "RentPremiumBus", UiRect::Stretch());
  auto* rent = root->AddComponent<RentPremiumBus>();
  rent->anim = ScaleAnimator(root, "rentBox", "open", true);
  vx::Image* box = MakePanel(root, "rentBox", UiRect::At({1, 0}, {-space::kPad - 430, 170}, {860, 560}), kOpaquePanel);
  box->outlineColor = color::kHighlight;
  GameObject* b = box->gameObject();
  rent->txtHeadline = MakeText(b, "txtHeadline", "", font::kBody, vx::TextAnchor::MiddleLeft,
                               UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {-65, -space::kPad}, {-2 * space::kPad - 130, 90}});  // clear of the close button
  rent->txtHeadline.Get()->bold = true;
  vx::Button* close = MakeButton(b, "rentCloseButton", "X", UiRect::At({1, 1}, {-space::kPad - 35, -space::kPad - 40}, {70, 70}),
                                 ButtonStyle::Secondary);
  close->onClick.AddListener([rent] { rent->Close(); });
  // The offers are numbered from 1, and that number goes to RentBus as it is. At -190 and -350,
  // with a height of 140, the buttons are 20 apart.
  for (int nr = 1; nr <= 2; ++nr) {
    const float y = nr == 1 ? -190 : -350;
    vx::Button* offer = MakeButton(b, "rentBus" + std::to_string(nr), "", UiRect::At({0.5f, 1}, {0, y}, {780, 140}),
                                   nr == 1 ? ButtonStyle::Primary : ButtonStyle::Highlight, font::kHeading);
    offer->onClick.AddListener([rent, nr] { rent->RentBus(nr); });
    // The captions are empty here; the component receives both labels so that it can write the
    // offers into them.
    vx::Text* label = ButtonLabel(offer);
    label->bold = true;
    (nr == 1 ? rent->txtBus1 : rent->txtBus2) = label;
  }
  VX_REQUIRE(rent, txtBus1);
  VX_REQUIRE(rent, txtBus2);
  VX_REQUIRE(rent, txtHeadline);
}

// Sets a static callback that holds no pointer to a window. It searches anew at each call, so it
// keeps working when the scene is rebuilt, and a call without an offer window present does
// nothing.
void WireRentalOffer() {
  // The booking window's offer reaches the window here; a hidden window is not found.
  PassengerWindow::rentalOffer = [](bool open) {
    if (RentPremiumBus* r = vx::FindObjectOfType<RentPremiumBus>()) open ? r->Open() : r->Close();
  };
}

// ---- pause and overlay --------------------------------------------------------------------------

GameObject* BuildMenuCanvas() { return MakeCanvas(nullptr, "MenuCanvas", 20)->gameObject(); }

// The size 1080 * 2 / 100 is a whole-number calculation: 21.6 is cut to 21, for the font as well
// as for the height of the strip.
void BuildFpsOverlay() {
  vx::Canvas* canvas = MakeCanvas(nullptr, "FPSCanvas", 30);
  auto* fps = canvas->gameObject()->AddComponent<FPSDisplay>();
  // As wide as the screen, 2 % of its height tall, the font the same size.
  vx::Text* t = MakeText(canvas->gameObject(), "fpsText", "", 1080 * 2 / 100, vx::TextAnchor::UpperLeft,
                         UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1080 * 2 / 100}});
  // The readout stays on one line, since the strip is only one line high.
  t->wrap = false;
  // The strip spans the full width of the screen, so it must let clicks through to the buttons
  // beneath it.
  t->raycastTarget = false;
  fps->label = t;
}

// The pause component is added in any case, so pausing does not depend on the button. A null
// buttonParent means a scene without a visible pause button; menuCanvas must not be null.
void BuildPauseMenu(GameObject* menuCanvas, GameObject* buttonParent) {
  auto* pause = menuCanvas->AddComponent<PauseMenu>();
  pause->parent = menuCanvas;
  if (!buttonParent) return;
  vx::Button* b = MakeButton(buttonParent, "pauseButton", Txt("pauseButton"), UiRect::At({0, 1}, {space::kPad + 110, -space::kPad - 40}, {220, 80}),
                             ButtonStyle::Secondary, font::kSmall);
  b->onClick.AddListener([pause] { pause->Toggle(); });
}

// Stores the builders under their names and builds nothing yet, so it has to run before either
// window is requested by name.
void RegisterFrontendWindows() {
  vx::Prefabs::Register(kOptionsWindowPrefab, BuildOptionsWindow);
  vx::Prefabs::Register(kRulesWindowPrefab, BuildRulesWindow);
}

}  // namespace game

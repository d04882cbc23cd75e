// The control room's scene builder (its 3D room is ControlRoomSpace). Sections: texts and small
// helpers · prefabs · overview · star map · booking window · dialog · the scene.
#include "game/frontend/LocalizedText.h"
#include "game/scenes/PlanetSurface.h"
#include "game/scenes/ControlRoomScene.h"
#include "game/scenes/LedgerPanels.h"
#include "game/scenes/CompanyWindows.h"
#include "game/scenes/ControlRoomSpace.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/FrontendWindows.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/RulesOfTheGame.h"
#include "game/scenes/ReplayButtons.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimTracks.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/shell/ContentWindow.h"
#include "game/controlroom/ControlRoomMainUI.h"
#include "game/controlroom/Controlroom.h"
#include "game/shell/Costpanel.h"
#include "game/shell/DisplaySettings.h"
#include "game/controlroom/EasyUIAnim.h"
#include "game/shell/InfoConfirm.h"
#include "game/controlroom/WindowManager.h"
#include "game/scenes/UiKit.h"
#include "game/services/SoundFolder.h"
#include "game/shell/GameText.h"
#include "game/starmap/InfoPanel.h"
#include "game/starmap/MapCatalogue.h"
#include "game/starmap/MapPlanet.h"
#include "game/starmap/MapStreet.h"
#include "game/starmap/PassengerPanel.h"
#include "game/starmap/PassengerWindow.h"
#include "game/state/Global.h"

namespace game {
namespace {

using namespace game::ui;
using vx::GameObject;
using vx::Vec2;
using vx::Vec3;

// ---- texts and small helpers ------------------------------------------------------------------

vx::Color Rgba(const std::array<float, 4>& c) { return {c[0], c[1], c[2], c[3]}; }

// The catalogue is read once per run; its planets and streets set up every control room.
const MapCatalogue* Map() {
  // Both statics live inside the function, so the catalogue is loaded at the first call and the
  // returned pointer stays valid for the rest of the run, also when the scene is built again.
  static std::optional<MapCatalogue> map;
  static bool tried = false;
  if (!tried) {
    // Marked before loading, so a failed load is logged once and not repeated; later calls go
    // straight to the null result.
    tried = true;
    std::string error;
    map = MapCatalogue::Load(AuthoredDataFolder(), &error);
    if (!map) vx::Log::Error("Star map: ", error);
  }
  // Null after a failed load, so callers have to check: BuildStarMap then leaves the map window
  // without planets, and BuildControlRoom skips the planet images.
  return map ? &*map : nullptr;
}

constexpr float kMapScale = 0.86f;  // the map is shrunk a little to leave room for the tab row

// Builds a clip with two eased keys for the uniform scale of one node. `path` is looked up from
// the object that carries the Animator, so it has to follow the node names below that object.
// Equal `from` and `to` give a still pose, which the dialog uses for its closed state.
vx::ClipPtr ScaleClip(const char* name, const std::string& path, float from, float to, float seconds) {
  auto clip = std::make_shared<vx::AnimationClip>(name);
  clip->AddTrack(path, vx::AnimTracks::UniformScale(), {{0, from, vx::Interp::Ease}, {seconds, to, vx::Interp::Ease}});
  return clip;
}

// ---- prefabs ------------------------------------------------------------------------------------

void BuildLabel(GameObject& root) {
  auto* rt = root.AddComponent<vx::RectTransform>();
  // Anchored at the parent's lower left corner like the planets in BuildStarMap, so under the same
  // layer a label's position is in the catalogue's canvas coordinates too.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->sizeDelta = {260, 30};
  auto* t = root.AddComponent<vx::Text>();
  t->fontSize = 21;
  t->bold = true;
  t->alignment = vx::TextAnchor::MiddleCenter;
  t->wrap = false;
}

// Makes one "label: value" row hanging from the parent's top left and returns just the value text,
// which starts empty, for the caller to keep in its component. The dim label takes `labelWidth`
// from the left pad and the value begins right behind it: with a label width of 220 the value
// starts at kPad + 220. Rows are 40 high, so callers step `y` by at least 40.
vx::Text* Field(GameObject* parent, const std::string& name, const char* labelId, float y, float labelWidth,
                float width) {
  Caption(parent, name + "Label", labelId, font::kSmall, vx::TextAnchor::MiddleLeft,
          UiRect::At({0, 1}, {space::kPad, y}, {labelWidth, 40}))
      ->color = color::kTextDim;
  return MakeText(parent, name, "", font::kSmall, vx::TextAnchor::MiddleLeft,
                  UiRect::At({0, 1}, {space::kPad + labelWidth, y}, {width, 40}));
}

// `y` is the same row position that the captions and Field get. The 20 taken off is half of the
// 40-high row, which puts the bar on the row's middle line. The pivot sits at the middle of the
// left edge, so a change of width moves the right end and the bar's start stays under the other
// values.
vx::Image* BarImage(GameObject* parent, const std::string& name, float x, float y, vx::Color c) {
  GameObject* go = MakeNode(parent, name, UiRect{{0, 1}, {0, 1}, {0, 0.5f}, {x, y - 20}, {5, 22}});
  auto* img = go->AddComponent<vx::Image>();
  img->color = c;
  img->cornerRadius = 6;
  return img;
}

// Template of the planet panel: adds the InfoPanel component to the given root, builds the nodes
// below it and hands each one to the matching field. Texts start empty; the component fills them.
// The size of 560 × 900 is repeated by the two infoMarker nodes in BuildControlRoom, so change all
// three together.
void BuildInfoPanel(GameObject& root) {
  root.SetTag("infoPanel");
  auto* rt = root.AddComponent<vx::RectTransform>();
  rt->sizeDelta = {560, 900};
  auto* bg = root.AddComponent<vx::Image>();
  bg->color = vx::Color::RGBA8(20, 32, 66, 250);
  bg->cornerRadius = space::kRadius;
  bg->outlineWidth = space::kOutline;
  bg->outlineColor = color::kPanelBorder;
  auto* panel = root.AddComponent<InfoPanel>();
  GameObject* r = &root;
  GameObject* pic = MakeNode(r, "planetImage", UiRect::At({0, 1}, {space::kPad, -space::kPad}, {96, 96}));
  auto* picImg = pic->AddComponent<vx::Image>();
  // Half of the 96 side, which turns the square into a circle. The round pictures and marks
  // further down follow the same rule (70 of 140, 28 of 56, 9 of 18), so a new size needs a new
  // radius.
  picImg->cornerRadius = 48;
  panel->planetImage = picImg;
  panel->nameText = MakeText(r, "nameText", "", font::kHeading, vx::TextAnchor::MiddleLeft,
                             UiRect::At({0, 1}, {space::kPad + 120, -space::kPad - 2}, {390, 60}));
  panel->natureText = MakeText(r, "natureText", "", font::kSmall, vx::TextAnchor::MiddleLeft,
                               UiRect::At({0, 1}, {space::kPad + 120, -space::kPad - 62}, {390, 36}));
  panel->natureText->color = color::kAccent;
  const float lw = 220, vw = 260;
  panel->systemText = Field(r, "systemText", "info_system", -160, lw, vw);
  panel->intervexaloriaText = Field(r, "intervexaloriaText", "info_route", -200, lw, vw);
  panel->distanceText = Field(r, "distanceText", "info_distance", -240, lw, vw);
  panel->taxText = Field(r, "taxText", "info_tax", -280, lw, vw);
  panel->unemploymentText = Field(r, "unemploymentText", "info_unemployment", -320, lw, vw);
  // Index 0 is crime, 1 police and 2 conflict in both arrays, in the node names chosen inside the
  // loop and in the assignments after it; a new order has to be made in all of these places. The
  // rows land at -360, -400 and -440 and so continue the 40 step of the fields above, which end at
  // -320.
  const char* barIds[] = {"info_crime", "info_police", "info_conflict"};
  const vx::Color barColors[] = {color::kDanger, color::kAccent, color::kHighlight};
  vx::Image* bars[3];
  vx::Text* values[3];
  for (int i = 0; i < 3; ++i) {
    const float y = -360 - 40 * static_cast<float>(i);
    Caption(r, std::string(barIds[i]) + "Label", barIds[i], font::kSmall, vx::TextAnchor::MiddleLeft,
             UiRect::At({0, 1}, {space::kPad, y}, {lw, 40}))
        ->color = color::kTextDim;
    bars[i] = BarImage(r, i == 0 ? "crimeBar" : i == 1 ? "policeBar" : "conflictBar", space::kPad + lw, y, barColors[i]);
    // The value beside its bar, past the longest bar (10 × 16 + 5), for eyes that read no colour.
    values[i] = MakeText(r, i == 0 ? "crimeValue" : i == 1 ? "policeValue" : "conflictValue", "", font::kSmall,
                         vx::TextAnchor::MiddleRight, UiRect::At({0, 1}, {space::kPad + lw + 175, y}, {60, 40}));
  }
  panel->crimeValue = values[0];
  panel->policeValue = values[1];
  panel->conflictValue = values[2];
  panel->crimeBar = bars[0];
  panel->policeBar = bars[1];
  panel->conflictBar = bars[2];
  Caption(r, "offersHeading", "info_offers", font::kSmall, vx::TextAnchor::MiddleLeft,
           UiRect::At({0, 1}, {space::kPad, -490}, {500, 40}))
      ->bold = true;
  panel->passengersText = MakeText(r, "passengersText", "", 23, vx::TextAnchor::UpperLeft,
                                   UiRect{{0, 1}, {0, 1}, {0, 1}, {space::kPad, -535}, {360, 260}});
  panel->pricesText = MakeText(r, "pricesText", "", 23, vx::TextAnchor::UpperRight,
                               UiRect{{1, 1}, {1, 1}, {1, 1}, {-space::kPad, -535}, {150, 260}});
  // Group names and prices are two separate multi-line texts, and line n of one belongs beside
  // line n of the other. That holds only while both keep the same top (-535), font size (23) and
  // line spacing, so these are changed in pairs.
  panel->passengersText->lineSpacing = panel->pricesText->lineSpacing = 1.05f;
  // Takes the same place as the two columns above, from -535 down and 260 high, but 520 wide
  // across both. The explanation and the offers therefore cannot be readable at the same time; the
  // button below switches through ToggleWhy.
  panel->whyText = MakeText(r, "whyText", "", 19, vx::TextAnchor::UpperLeft,
                            UiRect{{0, 1}, {0, 1}, {0, 1}, {space::kPad, -535}, {520, 260}});
  panel->whyText->color = color::kTextDim;
  vx::Button* why = MakeButton(r, "whyButton", Txt("why_button"), UiRect::At({1, 1}, {-space::kPad - 60, -280}, {120, 38}),
                               ButtonStyle::Secondary, font::kSmall);
  Localize(why, "why_button");
  // The listeners hold the panel as a raw pointer. The buttons sit below the very object that
  // carries the InfoPanel, so they have no use beyond it; moving a button to another parent would
  // break that tie.
  why->onClick.AddListener([panel] { panel->ToggleWhy(); });
  vx::Button* book = MakeButton(r, "bookButton", Txt("info_book"),
                                UiRect::At({0.5f, 0}, {-70, space::kPad + 38}, {360, 76}), ButtonStyle::Highlight);
  Localize(book, "info_book");
  book->onClick.AddListener([panel] { panel->ShowPassengerTable(); });
  vx::Button* close = MakeButton(r, "closeButton", "X", UiRect::At({0.5f, 0}, {190, space::kPad + 38}, {100, 76}),
                                 ButtonStyle::Secondary);
  close->onClick.AddListener([panel] { panel->Close(); });
  // These checks come after the last assignment above. A new field that the panel cannot do
  // without needs its assignment before this block and its own line in it.
  VX_REQUIRE(panel, nameText);
  VX_REQUIRE(panel, natureText);
  VX_REQUIRE(panel, systemText);
  VX_REQUIRE(panel, intervexaloriaText);
  VX_REQUIRE(panel, distanceText);
  VX_REQUIRE(panel, taxText);
  VX_REQUIRE(panel, unemploymentText);
  VX_REQUIRE(panel, crimeBar);
  VX_REQUIRE(panel, policeBar);
  VX_REQUIRE(panel, conflictBar);
  VX_REQUIRE(panel, passengersText);
  VX_REQUIRE(panel, pricesText);
  VX_REQUIRE(panel, planetImage);
}

// Template of one passenger group in the booking list. Anchor and pivot are both at the top
// centre, so a row's position is counted down from the top of the scrolled content and its 1500
// width stays centred.
void BuildPassengerRow(GameObject& root) {
  auto* rt = root.AddComponent<vx::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {1500, 84};
  auto* bg = root.AddComponent<vx::Image>();
  bg->color = color::kPanelRaised;
  bg->cornerRadius = 12;
  auto* toggle = root.AddComponent<vx::Toggle>();
  SetClickSound(&root, "toggleClick");
  auto* row = root.AddComponent<PassengerPanel>();
  row->toggle = toggle;
  GameObject* r = &root;
  // The row is split by anchors: the name takes the part from 35 % up, the fare's explanation the
  // lowest 40 %. Of the 84 units that is about 29 to 84 for the name and 0 to 34 for the
  // explanation. The boxes overlap by some 4 units, but each text is centred in its own box.
  row->passengerText = MakeText(r, "passengerText", "", font::kBody, vx::TextAnchor::MiddleLeft,
                                UiRect{{0, 0.35f}, {0, 1}, {0, 0.5f}, {90, 0}, {860, 0}});
  // The fare's parts under the group's name: the booked fare explained by the rule that drew it.
  row->whyText = MakeText(r, "whyText", "", 18, vx::TextAnchor::MiddleLeft,
                          UiRect{{0, 0}, {0, 0.4f}, {0, 0.5f}, {90, 0}, {1050, 0}});
  row->whyText->color = color::kTextDim;
  // The strip is only about 34 units high, so a second line at size 18 would run out of it; long
  // explanations stay on one line.
  row->whyText->wrap = false;
  row->countText = MakeText(r, "countText", "", font::kBody, vx::TextAnchor::MiddleRight,
                            UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {960, 0}, {180, 0}});
  row->priceText = MakeText(r, "priceText", "", font::kBody, vx::TextAnchor::MiddleRight,
                            UiRect{{1, 0}, {1, 1}, {1, 0.5f}, {-space::kPad, 0}, {300, 0}});
  row->priceText->color = color::kOk;
  // Made after the texts, so it lies over them and darkens the whole row, text included.
  GameObject* dim = MakeNode(r, "deactivePanel", UiRect::Stretch());
  auto* dimImg = dim->AddComponent<vx::Image>();
  dimImg->color = vx::Color::RGBA8(4, 8, 20, 130);
  dimImg->cornerRadius = 12;
  dimImg->raycastTarget = false;  // the tick under it stays clickable
  row->deactivePanel = dim;
  VX_REQUIRE(row, toggle);
  VX_REQUIRE(row, passengerText);
  VX_REQUIRE(row, countText);
  VX_REQUIRE(row, priceText);
  VX_REQUIRE(row, deactivePanel);
}

// Template of the revenue line. Size, anchors and columns repeat those of BuildPassengerRow (text
// from 90, amount against the right pad, 300 wide), so that the sum lines up below the fares; a
// changed column has to be changed in both templates.
void BuildCostRow(GameObject& root) {
  auto* rt = root.AddComponent<vx::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {1500, 84};
  auto* bg = root.AddComponent<vx::Image>();
  bg->color = vx::Color::RGBA8(10, 18, 40, 230);
  bg->cornerRadius = 12;
  bg->outlineWidth = space::kOutline;
  bg->outlineColor = color::kPanelBorder;
  auto* cost = root.AddComponent<Costpanel>();
  GameObject* r = &root;
  // The German label of the revenue row is the template's own (the build fills it in English).
  cost->costText = MakeText(r, "costText", Language() == 0 ? "" : Txt("ticketRevenueTemplate"), font::kBody,
                            vx::TextAnchor::MiddleLeft, UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {90, 0}, {900, 0}});
  cost->costText->bold = true;
  cost->priceText = MakeText(r, "priceText", "0,00", font::kBody, vx::TextAnchor::MiddleRight,
                             UiRect{{1, 0}, {1, 1}, {1, 0.5f}, {-space::kPad, 0}, {300, 0}});
  cost->priceText->bold = true;
  VX_REQUIRE(cost, priceText);
  VX_REQUIRE(cost, costText);
}

// ---- overview -----------------------------------------------------------------------------------

ControlRoomMainUI* BuildOverview(GameObject* window, Controlroom* room) {
  GameObject* w = window;
  auto* ui = w->AddComponent<ControlRoomMainUI>();
  ui->controlroom = room;
  // The main text: the greeting or the trip's accounts, scrollable.
  vx::Image* left = MakePanel(w, "MainTextPanel", UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {space::kPad, 0}, {1080, -space::kPad * 2}});
  vx::ScrollRect* scroll = MakeScrollView(left->gameObject(), "MainTextScroll", UiRect::Stretch(12, 12, 12, 12), 1400);
  GameObject* content = scroll->content.Get()->gameObject();
  auto* cw = content->AddComponent<ContentWindow>();
  // The same 1400 that MakeScrollView got as the content's height. The two numbers belong
  // together, as do the two 800s in BuildBooking.
  cw->standardHeight = 1400;
  cw->scrollbar = scroll->verticalScrollbar();
  // A settlement of a bad trip has up to a dozen event lines: sized so that its result line still
  // shows without scrolling.
  vx::Text* main = MakeText(content, "planetText", "", 30, vx::TextAnchor::UpperLeft,
                            UiRect::Stretch(space::kPad, space::kGap, space::kPad + 20, space::kPad));
  main->lineSpacing = 1.08f;
  ui->planetText = main;

  // On a stretched axis the size is counted relative to the parent: the height of -2 × kPad leaves
  // one pad free above and below. Horizontally both anchors are 1, so 720 is the real width,
  // measured from the right edge.
  vx::Image* right = MakePanel(w, "StatusPanel", UiRect{{1, 0}, {1, 1}, {1, 0.5f}, {-space::kPad, 0}, {720, -space::kPad * 2}});
  GameObject* r = right->gameObject();
  GameObject* pic = MakeNode(r, "locationImage", UiRect::At({0, 1}, {space::kPad, -space::kPad}, {140, 140}));
  auto* picImg = pic->AddComponent<vx::Image>();
  picImg->cornerRadius = 70;
  ui->locationImage = picImg;
  Caption(r, "locationHeading", "overview_location", font::kSmall, vx::TextAnchor::MiddleLeft,
           UiRect::At({0, 1}, {space::kPad + 170, -space::kPad - 20}, {480, 40}))
      ->color = color::kTextDim;
  ui->locationText = MakeText(r, "locationText", "", font::kHeading, vx::TextAnchor::MiddleLeft,
                              UiRect::At({0, 1}, {space::kPad + 170, -space::kPad - 60}, {480, 64}));
  const float lw = 300, vw = 340;
  ui->moneyText = Field(r, "moneyText", "overview_money", -220, lw, vw);
  ui->moneyText->color = color::kOk;
  // Money starts in the cash colour, and the component gets both colours so that it can change the
  // text's colour without knowing the palette.
  ui->cashColor = color::kOk;
  ui->debtColor = color::kDanger;
  ui->moneyText->bold = true;
  ui->satisfactionText = Field(r, "satisfactionText", "overview_satisfaction", -270, lw, vw);
  ui->busText = Field(r, "busText", "overview_bus", -320, lw, vw);
  ui->fuelText = Field(r, "fuelText", "overview_fuel", -370, lw, vw);
  ui->passengerText = Field(r, "passengerText", "overview_passengers", -420, lw, vw);
  ui->targetText = Field(r, "targetText", "overview_target", -470, lw, vw);
  ui->tripsText = MakeText(r, "tripsText", "", font::kSmall, vx::TextAnchor::MiddleLeft,
                           UiRect::At({0, 1}, {space::kPad, -530}, {640, 40}));
  ui->visitedPlanetsText = MakeText(r, "visitedPlanetsText", "", font::kSmall, vx::TextAnchor::MiddleLeft,
                                    UiRect::At({0, 1}, {space::kPad, -575}, {640, 40}));
  // The rental panel: shown while a rental bus is taken, with the button that gives it up.
  vx::Image* rent = MakePanel(r, "rentedBusPanel", UiRect::At({0.5f, 0}, {0, 250}, {656, 130}), color::kPanelRaised);
  GameObject* rb = rent->gameObject();
  GameObject* busPic = MakeNode(rb, "rentedBusImage", UiRect::At({0, 0.5f}, {70, 0}, {100, 60}));
  auto* busImg = busPic->AddComponent<vx::Image>();
  busImg->cornerRadius = 14;
  ui->rentedBusImage = busImg;
  // These two fields are given colours, not pictures: the image they belong to is a plain rounded
  // rectangle with no texture set here.
  ui->busSprite1 = color::kAccent;
  ui->busSprite2 = color::kHighlight;
  ui->rentedBusText = MakeText(rb, "rentedBusText", "", font::kSmall, vx::TextAnchor::MiddleLeft,
                               UiRect{{0, 0}, {1, 1}, {0, 0.5f}, {140, 0}, {-340, -10}});
  vx::Button* cancel = MakeButton(rb, "clearRentBusButton", Txt("cancelRental"),
                                  UiRect::At({1, 0.5f}, {-20, 0}, {190, 70}), ButtonStyle::Danger, font::kSmall);
  Localize(cancel, "cancelRental");
  cancel->onClick.AddListener([ui] { ui->ClearRentBus(); });
  ui->rentedBusPanel = rb;
  // Switched off once its children are built. The overview keeps the panel in rentedBusPanel and
  // so can reach it while it is inactive.
  rb->SetActive(false);
  vx::Button* start = MakeButton(r, "startButton", Txt("startTrip"),
                                 UiRect::At({0.5f, 0}, {0, space::kPad + 60}, {656, 110}), ButtonStyle::Highlight,
                                 font::kHeading);
  Localize(start, "startTrip");
  start->gameObject()->AddComponent<EasyUIAnim>();
  // No listener is added here, unlike for the button that ends the rental: the overview component
  // gets the button itself.
  ui->startButton = start;
  ReplayButtons::Build(r, rb);
  VX_REQUIRE(ui, planetText);
  VX_REQUIRE(ui, controlroom);
  VX_REQUIRE(ui, rentedBusPanel);
  VX_REQUIRE(ui, rentedBusImage);
  VX_REQUIRE(ui, rentedBusText);
  VX_REQUIRE(ui, tripsText);
  VX_REQUIRE(ui, visitedPlanetsText);
  VX_REQUIRE(ui, locationImage);
  VX_REQUIRE(ui, locationText);
  VX_REQUIRE(ui, moneyText);
  VX_REQUIRE(ui, satisfactionText);
  VX_REQUIRE(ui, busText);
  VX_REQUIRE(ui, passengerText);
  VX_REQUIRE(ui, targetText);
  VX_REQUIRE(ui, fuelText);
  VX_REQUIRE(ui, startButton);
  VX_REQUIRE(cw, scrollbar);
  return ui;
}

// ---- star map -----------------------------------------------------------------------------------

void BuildStarMap(GameObject* window, Controlroom* room) {
  const MapCatalogue* map = Map();
  Global* g = Global::inst.Get();
  // Without a catalogue or a Global the window keeps just its background, and room->map gets no
  // entries. The rest of the scene is still built.
  if (!map || !g) return;
  // Planets and streets share one 1920×1080 layer anchored at the lower left, so their
  // positions are the catalogue's canvas coordinates.
  const UiRect layer{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 14}, {1920, 1080}};
  // Streets come before planets so that the planets are drawn over them. Both nodes need the same
  // rectangle and the same scale, otherwise the dot chains no longer meet the planets.
  GameObject* streets = MakeNode(window, "MapStreets", layer);
  // Scaled around the layer's pivot at the middle of its lower edge, so the map shrinks towards
  // the bottom centre and the room gained is at the top and the sides. A planet at (960, 500)
  // stays in the middle and appears at height 14 + 0.86 × 500 = 444 in the window.
  streets->transform()->SetLocalScale({kMapScale, kMapScale, 1});
  GameObject* planets = MakeNode(window, "MapPlanets", layer);
  planets->transform()->SetLocalScale({kMapScale, kMapScale, 1});
  // Both layers change only on a tap, a hover or a new game state: shown from a texture.
  streets->AddComponent<vx::CachedLayer>();
  planets->AddComponent<vx::CachedLayer>();
  const bool german = Language() == 1;
  const bool colourblind = DisplaySettings::MapPalette() == DisplaySettings::Palette::colourblind;
  for (const StreetRecord& s : map->streets()) {
    // Streets name their ends by position in planets(), not by name, so both values must be valid
    // indices there. The same numbers go on to MapStreet, where they also fit room->map, which is
    // filled in the same order.
    const PlanetRecord& a = map->planets()[static_cast<size_t>(s.connectedPlanets[0])];
    const PlanetRecord& b = map->planets()[static_cast<size_t>(s.connectedPlanets[1])];
    // The node's centre is the midpoint between the two planets, which makes it the origin for the
    // dots below. The node is not turned towards either planet; the line's direction comes from
    // the dots alone.
    GameObject* bar = MakeNode(streets, german ? s.nameGerman : s.nameEnglish,
                           UiRect{{0, 0}, {0, 0}, {0.5f, 0.5f}, {(a.x + b.x) / 2, (a.y + b.y) / 2},
                                  {static_cast<float>(s.width), 10}});
    auto* street = bar->AddComponent<MapStreet>();
    street->name = german ? s.nameGerman : s.nameEnglish;
    street->routeType = s.routeType;
    street->connectedPlanets = {s.connectedPlanets[0], s.connectedPlanets[1]};
    // Drawn as a chain of dots: the UI draws no rotated rectangles.
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // The 28 left out at each end is half a planet's 56, so the chain runs from rim to rim, with a
    // dot about every 16 units. For len = 376 that is (376 - 56) / 16 = 20 steps and 21 dots. A
    // short street of len = 80 would get one step; the lower limit of 2 makes it three dots, at
    // 28, 40 and 52 along the way.
    const int n = std::max(2, static_cast<int>((len - 56) / 16));
    for (int i = 0; i <= n; ++i) {
      // `t` is the share of the way from planet a to planet b, and 0.5 is taken off below because
      // dots are placed from the midpoint. With len = 376 along x the first dot has t = 28 / 376
      // and lands at -160, which is 28 beyond planet a at -188. The division needs two planets at
      // different places.
      const float t = (28 + (len - 56) * static_cast<float>(i) / static_cast<float>(n)) / len;
      GameObject* dot = MakeNode(bar, "dot", UiRect::At({0.5f, 0.5f}, {dx * (t - 0.5f), dy * (t - 0.5f)}, {9, 9}));
      auto* img = dot->AddComponent<vx::Image>();
      img->cornerRadius = 4.5f;
      img->raycastTarget = false;
      // Stored in order from the first connected planet to the second.
      street->dots.push_back(img);
    }
  }
  for (const PlanetRecord& p : map->planets()) {
    // planetType is an index into planetTypes() and must be valid there. BuildControlRoom fills
    // room->planetImages in the order of the same list, so one number selects both the type and
    // its image colours.
    const auto& type = map->planetTypes()[static_cast<size_t>(p.planetType)];
    // The node carries the English name in either language, whereas the MapPlanet's own name below
    // follows the language chosen when the map is built.
    GameObject* go = MakeNode(planets, p.nameEnglish, UiRect{{0, 0}, {0, 0}, {0.5f, 0.5f}, {p.x, p.y}, {56, 56}});
    auto* img = go->AddComponent<vx::Image>();
    img->color = Rgba(type.baseColor);
    img->cornerRadius = 28;
    // Planets with rings get an outline twice as thick, so the difference does not depend on
    // colour.
    img->outlineWidth = type.hasRings ? 6.0f : 3.0f;
    const vx::Color accent = Rgba(colourblind ? type.colourblindAccentColor : type.accentColor);
    img->outlineColor = accent;
    AddPlanetSurface(go, p.planetType, accent, 56);
    auto* button = go->AddComponent<vx::Button>();
    button->colors.normal = vx::Color::White();
    SetClickSound(go, "buttonClick");
    auto* planet = go->AddComponent<MapPlanet>();
    planet->buttonImage = img;
    planet->name = german ? p.nameGerman : p.nameEnglish;
    planet->planetType = p.planetType;
    planet->isBeamPlanet = p.isBeamPlanet;
    planet->nature = p.nature;
    planet->politicalSystem = p.politicalSystem;
    planet->unemployment = p.unemployment;
    planet->crime = p.crime;
    planet->policePresence = p.policePresence;
    planet->conflict = p.conflict;
    planet->difficultForTourists = p.difficultForTourists;
    GameObject* mark = MakeNode(go, "visited", UiRect::At({1, 1}, {-4, -4}, {18, 18}));
    auto* markImg = mark->AddComponent<vx::Image>();
    markImg->color = color::kOk;
    markImg->cornerRadius = 9;
    markImg->outlineWidth = 2;
    markImg->outlineColor = color::kBackground;
    markImg->raycastTarget = false;
    mark->SetActive(false);
    planet->visited = mark;
    // The current planet wears a ring (visited: a dot, beam station: a square), so the marks
    // differ in shape as well as in colour.
    GameObject* here = MakeNode(go, "currentMark", UiRect::Centered({0, 0}, {78, 78}));
    auto* hereImg = here->AddComponent<vx::Image>();
    // The fill is fully transparent, so only the 5-unit outline shows and the planet stays visible
    // through the ring.
    hereImg->color = vx::Color::RGBA8(0, 0, 0, 0);
    hereImg->cornerRadius = 39;
    hereImg->outlineWidth = 5;
    hereImg->outlineColor = vx::Color::White();
    // The ring covers the planet and reaches (78 - 56) / 2 = 11 units beyond it. As a raycast
    // target it would catch the pointer over that whole area instead of leaving it to the planet's
    // own image.
    hereImg->raycastTarget = false;
    here->SetActive(false);
    planet->currentMark = here;
    // Beam stations are fixed catalogue data, so this mark exists only where it applies and is
    // left visible. The visited and current marks depend on the game's state; each planet gets
    // both, hidden, with a reference in the MapPlanet to switch them.
    if (p.isBeamPlanet) {
      GameObject* beam = MakeNode(go, "beamStation", UiRect::At({0, 0}, {4, 4}, {16, 16}));
      auto* beamImg = beam->AddComponent<vx::Image>();
      beamImg->color = color::kAccent;
      beamImg->cornerRadius = 3;
      beamImg->raycastTarget = false;
    }
    // Appended in catalogue order without gaps, so room->map[i] is the planet that a street means
    // by index i. Sorting or skipping planets here would connect the streets to the wrong ones.
    room->map.push_back(planet);
  }
  // The legend in the corner.
  Caption(window, "mapLegend", "map_legend", 22, vx::TextAnchor::LowerLeft,
           UiRect{{0, 0}, {0, 0}, {0, 0}, {space::kPad, 20}, {1700, 40}})
      ->color = color::kTextDim;
}

// ---- booking window -----------------------------------------------------------------------------

PassengerWindow* BuildBooking(GameObject* window, Controlroom* room, ControlRoomMainUI* overview) {
  vx::Image* panel = MakePanel(window, "BookingPanel", UiRect::Stretch(space::kPad, space::kPad, space::kPad, space::kPad));
  GameObject* p = panel->gameObject();
  auto* pw = p->AddComponent<PassengerWindow>();
  pw->controlroom = room;
  pw->overviewUI = overview;
  Caption(p, "bookingHeadline", "booking_headline", font::kHeading, vx::TextAnchor::MiddleLeft,
           UiRect{{0, 1}, {0, 1}, {0, 1}, {space::kPad, -20}, {800, 70}});
  // `x` is the seam between label and value: the label ends there, right-aligned, and the value
  // starts 14 further on. For the seats at x = 940 the label box covers 640 to 940 and the value
  // box 954 to 1084.
  const auto stat = [&](const char* name, const char* label, float x) {
    Caption(p, std::string(name) + "Label", label, font::kSmall, vx::TextAnchor::MiddleRight,
             UiRect{{0, 1}, {0, 1}, {1, 1}, {x, -34}, {300, 44}})
        ->color = color::kTextDim;
    vx::Text* t = MakeText(p, name, "", font::kBody, vx::TextAnchor::MiddleLeft,
                           UiRect{{0, 1}, {0, 1}, {0, 1}, {x + 14, -34}, {130, 44}});
    t->bold = true;
    return t;
  };
  pw->seatsText = stat("seatsText", "booking_seats", 940);
  pw->normalTravelTimeText = stat("normalTravelTimeText", "booking_normalTime", 1330);
  pw->expressTravelTimeText = stat("expressTravelTimeText", "booking_expressTime", 1700);
  pw->seatsText->color = color::kAccent;
  const auto head = [&](const char* name, const char* id, vx::TextAnchor a, UiRect r) {
    Caption(p, name, id, font::kSmall, a, r)->color = color::kTextDim;
  };
  // The group heading stands over the rows' names: a centred row of 1500 begins at -750, and its
  // text starts 90 further in, at -660.
  head("groupHeading", "booking_group", vx::TextAnchor::MiddleLeft, UiRect{{0.5f, 1}, {0.5f, 1}, {0, 1}, {-660, -100}, {600, 40}});
  head("countHeading", "booking_count", vx::TextAnchor::MiddleRight, UiRect{{0.5f, 1}, {0.5f, 1}, {1, 1}, {0, -100}, {300, 40}});
  head("fareHeading", "booking_fare", vx::TextAnchor::MiddleRight, UiRect{{0.5f, 1}, {0.5f, 1}, {1, 1}, {718, -100}, {300, 40}});
  // The upper margin of 150 keeps the scrolled rows clear of the headline, the trip figures and
  // the column headings, which are fixed to the panel.
  vx::ScrollRect* scroll = MakeScrollView(p, "BookingScroll", UiRect::Stretch(space::kPad, space::kPad, space::kPad, 150), 800);
  GameObject* content = scroll->content.Get()->gameObject();
  auto* cw = content->AddComponent<ContentWindow>();
  cw->standardHeight = 800;
  cw->scrollbar = scroll->verticalScrollbar();
  pw->rowParent = content;
  vx::Text* hint = Caption(p, "noDestinationHint", "booking_noDestination", font::kBody, vx::TextAnchor::MiddleCenter,
                            UiRect::Centered({0, -40}, {1200, 200}));
  hint->color = color::kTextDim;
  hint->gameObject()->AddComponent<LocalizedText>()->textId = "booking_noDestination";
  pw->noDestinationHint = hint->gameObject();
  VX_REQUIRE(pw, controlroom);
  VX_REQUIRE(pw, overviewUI);
  VX_REQUIRE(pw, rowParent);
  VX_REQUIRE(pw, seatsText);
  VX_REQUIRE(pw, normalTravelTimeText);
  VX_REQUIRE(pw, expressTravelTimeText);
  VX_REQUIRE(cw, scrollbar);
  return pw;
}

// ---- dialog -------------------------------------------------------------------------------------

void BuildDialog() {
  // A canvas of its own with order 10 puts the dialog above the room's canvas, which is built with
  // order 0.
  vx::Canvas* canvas = MakeCanvas(nullptr, "DialogCanvas", 10);
  GameObject* root = MakeNode(canvas->gameObject(), "InfoConfirm", UiRect::Stretch());
  // The component and the Animator sit on the root, which stays active, while only the child
  // "Dialog" is switched on and off. On the child itself they would be switched off along with it.
  auto* confirm = root->AddComponent<InfoConfirm>();
  GameObject* dialog = MakeNode(root, "Dialog", UiRect::Stretch());
  auto* dim = dialog->AddComponent<vx::Image>();
  dim->color = color::kBackgroundDim;  // catches clicks meant for the room behind
  vx::Image* box = MakePanel(dialog, "Box", UiRect::Centered({0, 0}, {1000, 520}), color::kPanelRaised);
  GameObject* b = box->gameObject();
  confirm->headlineText = MakeText(b, "headlineText", "", font::kHeading, vx::TextAnchor::MiddleCenter,
                                   UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, -space::kPad}, {-2 * space::kPad, 70}});
  confirm->infoText = MakeText(b, "infoText", "", font::kBody, vx::TextAnchor::UpperCenter,
                               UiRect::Stretch(space::kPad * 2, 150, space::kPad * 2, 130));
  vx::Button* ok = MakeButton(b, "ok", "OK", UiRect::At({0.5f, 0}, {200, space::kPad + 45}, {340, 90}), ButtonStyle::Highlight);
  vx::Button* quit = MakeButton(b, "quit", Txt("dialog_cancel"), UiRect::At({0.5f, 0}, {-200, space::kPad + 45}, {340, 90}),
                                ButtonStyle::Secondary);
  Localize(quit, "dialog_cancel");
  confirm->ok = ok;
  confirm->quit = quit;
  confirm->dialog = dialog;
  auto* anim = root->AddComponent<vx::Animator>();
  // Unscaled time lets the dialog open at normal speed even while the game's time is stopped or
  // slowed.
  anim->updateMode = vx::AnimatorUpdateMode::UnscaledTime;
  anim->AddState("closed", ScaleClip("closed", "Dialog/Box", 1, 1, 0.01f));
  // The path is relative to the InfoConfirm root, where the Animator is, so renaming "Dialog" or
  // "Box" means changing it in both clips. Opening grows the box from 85 % to full size in 0.18
  // seconds; the closed state holds it at full size.
  anim->AddState("open", ScaleClip("open", "Dialog/Box", 0.85f, 1, 0.18f));
  // One condition named "open" drives both ways: set, it leads from any state to the open one;
  // cleared, it leads back to closed.
  anim->AddTransition("*", "open", {{vx::AnimatorCondition::If, "open"}});
  anim->AddTransition("open", "closed", {{vx::AnimatorCondition::IfNot, "open"}});
  confirm->animator = anim;
  dialog->SetActive(false);
  VX_REQUIRE(confirm, ok);
  VX_REQUIRE(confirm, quit);
  VX_REQUIRE(confirm, headlineText);
  VX_REQUIRE(confirm, infoText);
  VX_REQUIRE(confirm, animator);
  VX_REQUIRE(confirm, dialog);
}

// ---- the scene ----------------------------------------------------------------------------------

void BuildControlRoom(vx::SceneBuild&) {
  Global* g = Global::inst.Get();
  // The map's templates are this scene's prefabs when nothing else names them.
  if (g && g->label.empty()) g->label = "MapPlanetLabel";
  // Both names must match the ones registered in RegisterControlRoomScene. Names that are already
  // set are left alone.
  if (g && g->infoTablePrefab.empty()) g->infoTablePrefab = "InfoPanel";
  EnsureLoadingOverlayTemplate();  // trips and beams load through the overlay, also when the room is the first scene

  auto [holoAnim, camAnim] = BuildControlRoomSpace();
  GameObject* controller = GameObject::Create("Controlroom");
  // The room component is made before the windows because their builders store a pointer to it.
  // Its own links to the window manager and the overview can be set only near the end, when both
  // exist.
  auto* room = controller->AddComponent<Controlroom>();
  // One entry per planet type in catalogue order, so that a planet's planetType serves as the
  // index.
  if (const MapCatalogue* map = Map())
    for (const PlanetTypeRecord& t : map->planetTypes())
      room->planetImages.push_back({Rgba(t.baseColor), Rgba(t.accentColor), t.hasRings});

  vx::Canvas* canvas = MakeCanvas(nullptr, "Canvas", 0);
  GameObject* ui = canvas->gameObject();
  ui->SetTag("UI");
  GameObject* menu = MakeNode(ui, "Menu", UiRect::Stretch());
  auto* wm = controller->AddComponent<WindowManager>();
  wm->hologram = holoAnim;
  wm->cameraAnim = camAnim;
  // The slots have to exist before the code below writes to them by index, because operator[] does
  // not grow a vector.
  wm->windows.resize(7);
  wm->windowButton.resize(7);
  // The position in this list is the window's number. It has to agree with WindowManager's
  // constants and with tabText further down: 4, for example, is the garage in each of them.
  const char* names[7][2] = {{"Overview", "Übersicht"}, {"Star map", "Sternenkarte"}, {"News", "Nachrichten"},
                             {"Passengers", "Fahrgäste"}, {"Garage", "Garage"}, {"Finance", "Finanzen"},
                             {"Marketing", "Marketing"}};
  // This replaces each whole entry, so it has to run before the panels are stored in the windows
  // below.
  for (size_t i = 0; i < 7; ++i) wm->windows[i] = {names[i][0], names[i][1], false, {}};

  // The 120 is the margin at the top, which leaves room for the 104-high tab bar. The star map
  // window has no margin and fills the screen; there the scale of the map layers makes the room.
  GameObject* overviewWindow = MakeNode(menu, "OverviewWindow", UiRect::Stretch(0, 0, 0, 120));
  GameObject* mapWindow = MakeNode(menu, "StarMapWindow", UiRect::Stretch());
  auto* mapBg = mapWindow->AddComponent<vx::Image>();
  // Slightly transparent, 225 of 255, so a little of the 3D room still shows behind the map.
  mapBg->color = vx::Color::RGBA8(3, 6, 18, 225);
  mapBg->raycastTarget = false;
  GameObject* bookingWindow = MakeNode(menu, "PassengerWindow", UiRect::Stretch(0, 0, 0, 120));
  // Built before the booking window, which takes the returned component as its overviewUI.
  ControlRoomMainUI* overview = BuildOverview(overviewWindow, room);
  BuildCareerStatsView(*overviewWindow);
  BuildStarMap(mapWindow, room);
  BuildBooking(bookingWindow, room, overview);
  wm->windows[WindowManager::kOverview].panel = overviewWindow;
  wm->windows[WindowManager::kStarMap].panel = mapWindow;
  wm->windows[WindowManager::kPassengers].panel = bookingWindow;
  // The company's windows: news, garage (with its turntable in the bay), finance, marketing.
  const std::pair<int, const char*> company[] = {{WindowManager::kNews, "NewsWindow"}, {WindowManager::kGarage, "GarageWindow"},
                                                 {WindowManager::kFinance, "FinanceWindow"}, {WindowManager::kMarketing, "MarketingWindow"}};
  // All four panels must be there before the calls below, since each of those dereferences its
  // panel.
  for (auto [index, name] : company) wm->windows[static_cast<size_t>(index)].panel = MakeNode(menu, name, UiRect::Stretch(0, 0, 0, 120));
  BuildNewsWindow(*wm->windows[WindowManager::kNews].panel);
  // The bay is built while the arguments are evaluated, so the turntable already exists when the
  // window that controls it is made. The nullptr puts the bay at the scene root.
  BuildGarageWindow(*wm->windows[WindowManager::kGarage].panel, BuildGarageBay(nullptr), wm);
  BuildFinanceWindow(*wm->windows[WindowManager::kFinance].panel);
  BuildLedgerView(*wm->windows[WindowManager::kFinance].panel);
  BuildMarketingWindow(*wm->windows[WindowManager::kMarketing].panel);
  // Where the planet panel opens: on the half of the screen away from the tapped planet.
  GameObject* right = MakeNode(menu, "infoMarkerRight", UiRect::At({1, 0.5f}, {-space::kPad, -50}, {560, 900}));
  right->SetTag("infoMarkerRight");
  GameObject* left = MakeNode(menu, "infoMarkerLeft", UiRect::At({0, 0.5f}, {space::kPad, -50}, {560, 900}));
  left->SetTag("infoMarkerLeft");

  // The tab row: only the windows that exist get a tab.
  vx::Image* bar = MakePanel(ui, "TabBar", UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 104}}, color::kPanel, false);
  const char* tabText[7] = {"tab_overview", "tab_starmap", "tab_news", "tab_passengers", "tab_garage", "tab_finance", "tab_marketing"};
  constexpr float kTabWidth = 178;  // seven tabs left of the options and rules buttons
  float x = space::kPad;
  for (int i = 0; i < 7; ++i) {
    // An empty entry would get no tab: its windowButton slot stays null, and because `x` is not
    // moved on, the next tab closes the gap.
    if (!tabText[i]) continue;
    vx::Button* tab = MakeButton(bar->gameObject(), "tab" + std::to_string(i), Txt(tabText[i]),
                                 UiRect{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, {kTabWidth, 72}}, ButtonStyle::Secondary, font::kSmall);
    Localize(tab, tabText[i]);
    wm->windowButton[static_cast<size_t>(i)] = tab;
    SetClickSound(tab->gameObject(), "tabSwitch");
    // Each tab takes 178 + 10 = 188 units, so seven need 1316 from the left pad on. An eighth or a
    // wider tab has to be checked against the two buttons at the right end.
    x += kTabWidth + 10;
  }
  // Options and rules open over the room on the menu canvas, one window at a time.
  GameObject* menuCanvas = BuildMenuCanvas();
  for (auto [name, id, pos, prefab] :
       {std::tuple{"optionsButton", "tab_options", -space::kPad - 130.0f, kOptionsWindowPrefab},
        std::tuple{"rulesButton", "tab_rules", -space::kPad - 130.0f - 260 - space::kGap, kRulesWindowPrefab}}) {
    vx::Button* b = MakeButton(bar->gameObject(), name, Txt(id), UiRect{{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {pos, 0}, {260, 72}},
                               ButtonStyle::Secondary, font::kSmall);
    Localize(b, id);
    // The listener runs long after this loop, so it gets its own copy of the template's name.
    const std::string p = prefab;
    b->onClick.AddListener([p, menuCanvas] {
      // Checked at each click and for both kinds of window, so while either one is open neither
      // button opens another.
      if (!vx::FindObjectOfType<OptionsMenu>() && !vx::FindObjectOfType<RulesOfTheGame>()) vx::Instantiate(p, {}, {}, menuCanvas);
    });
  }
  BuildRentalWindow(ui);
  // Sets only the number of the current window; no panel is shown or hidden by this line.
  wm->currentWindow = WindowManager::kOverview;
  room->window = wm;
  room->mainUI = overview;
  VX_REQUIRE(room, window);
  VX_REQUIRE(room, mainUI);
  VX_REQUIRE_EACH(room, map);
  VX_REQUIRE(wm, hologram);
  VX_REQUIRE(wm, cameraAnim);
  // The windows and tabs the room always has; the others' slots may stay empty.
  for (int i : {WindowManager::kOverview, WindowManager::kStarMap, WindowManager::kPassengers, WindowManager::kGarage}) {
    const std::string n = std::to_string(i);
    // The slot's number is put into the name so that a report tells which window or tab is not
    // wired.
    vx::Wiring::Require(wm, ("windows[" + n + "].panel").c_str(), wm->windows[static_cast<size_t>(i)].panel);
    vx::Wiring::Require(wm, ("windowButton[" + n + "]").c_str(), wm->windowButton[static_cast<size_t>(i)]);
  }
  BuildDialog();
  BuildTutorials("ControlRoom", bar->gameObject());
  BuildFpsOverlay();
}

}  // namespace

// Only registers builders under their names; no control room object is made until the scene is
// loaded. It has to run before the first load of "ControlRoom", and the template names are the
// ones that BuildControlRoom writes into Global.
void RegisterControlRoomScene() {
  RegisterFrontendWindows();
  WireRentalOffer();
  vx::Prefabs::Register("MapPlanetLabel", BuildLabel);
  vx::Prefabs::Register("InfoPanel", BuildInfoPanel);
  vx::Prefabs::Register("PassengerPanel", BuildPassengerRow);
  vx::Prefabs::Register("Costpanel", BuildCostRow);
  vx::SceneManager::RegisterScene("ControlRoom", BuildControlRoom);
}

}  // namespace game

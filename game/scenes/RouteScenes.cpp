// RouteScenes: registration and the HUD of the route scenes, in the game's UiKit style.
#include "game/scenes/RouteScenes.h"
#include "game/scenes/FrontendWindows.h"

#include <array>
#include <string>

#include "engine/core/Wiring.h"
#include "engine/ui/Arc.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/LocalizedText.h"
#include "game/route/Bus.h"
#include "game/route/RouteControls.h"
#include "game/route/TripRecorder.h"
#include "game/route/TripReplay.h"
#include "game/route/UIRoute.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/RouteHazards.h"
#include "game/scenes/RouteLook.h"
#include "game/scenes/RoutePolice.h"
#include "game/scenes/RouteScenery.h"
#include "game/scenes/RouteTraffic.h"
#include "game/scenes/UiKit.h"

namespace game {

using ui::UiRect;

namespace {

// Gauges: a 250-degree horseshoe open at the bottom, its label in the opening. Three to a
// panel, one panel in each lower corner, so the middle of the screen stays free for the bus.
constexpr float kGaugeSize = 170;
constexpr float kGaugeStart = 235;
constexpr float kSlotWidth = 190;
constexpr float kSlotHeight = kGaugeSize + 50;
constexpr float kPanelInset = 16;
constexpr float kGaugePanelWidth = 3 * kSlotWidth + 2 * kPanelInset;
constexpr float kGaugePanelHeight = kSlotHeight + 2 * 12;
constexpr float kEdge = 24;  // from the screen's edges
// The HUD's panels are opaque: the city ring's lit windows and glowing lines would show through
// a see-through panel as bright diagonal bands.
constexpr vx::Color kHudPanel = ui::color::kPanel.WithAlpha(1);

vx::Text* Label(vx::GameObject* parent, const std::string& name, const char* id, const char* fallback, float size,
                const UiRect& rect, vx::TextAnchor align = vx::TextAnchor::MiddleCenter) {
  vx::Text* t = ui::MakeText(parent, name, FrontendText(id, fallback), size, align, rect);
  t->wrap = false;
  t->gameObject()->AddComponent<LocalizedText>()->textId = id;
  return t;
}

struct Gauge {
  vx::Arc* arc = nullptr;
  vx::Text* value = nullptr;
  vx::GameObject* slot = nullptr;
};

UiRect RingRect() { return UiRect::At({0.5f, 1}, {0, -8}, {kGaugeSize, kGaugeSize}); }
UiRect ValueRect() { return UiRect::At({0.5f, 1}, {0, -8 - kGaugeSize / 2 + 35}, {kGaugeSize, 70}); }

vx::Arc* Horseshoe(vx::GameObject* slot, const std::string& name, vx::Color c, float sweep) {
  vx::Arc* arc = ui::MakeArc(slot, name, RingRect(), 16, c, sweep);
  arc->startAngle = kGaugeStart;
  arc->backgroundColor = vx::Color::Clear();  // the track below draws the unswept part
  return arc;
}

// One gauge in slot `index` of a gauge panel: a faint track, the arc the monitor sweeps, an
// optional value in the ring and a label in its opening; all inside the slot.
Gauge MakeGauge(vx::GameObject* panel, int index, const std::string& arcName, const char* valueName, const char* labelId,
                const char* labelFallback) {
  Gauge g;
  g.slot = ui::MakePanel(panel, arcName + "Slot",
                         UiRect::At({0, 0.5f}, {kPanelInset + static_cast<float>(index) * kSlotWidth, 0}, {kSlotWidth, kSlotHeight}),
                         vx::Color::Clear(), false)
               ->gameObject();
  Horseshoe(g.slot, arcName + "Track", ui::color::kAccentDark.WithAlpha(0.55f), 250);
  g.arc = Horseshoe(g.slot, arcName, ui::color::kAccent, 0);
  if (valueName) {
    g.value = ui::MakeText(g.slot, valueName, "0", ui::font::kHeading, vx::TextAnchor::MiddleCenter, ValueRect());
    g.value->wrap = false;
    g.value->bold = true;
  }
  vx::Text* label = Label(g.slot, arcName + "Label", labelId, labelFallback, ui::font::kSmall,
                          UiRect::At({0.5f, 0}, {0, 2}, {kSlotWidth, 40}));
  label->color = ui::color::kTextDim;
  return g;
}

vx::Image* Flash(vx::GameObject* canvas, const char* name, const char* tag, vx::Color c) {
  vx::Image* img = ui::MakePanel(canvas, name, UiRect::Stretch(), c, false);
  img->cornerRadius = 0;
  img->raycastTarget = false;
  img->gameObject()->SetTag(tag);
  return img;
}

constexpr float kReplayBannerSize = 44;  // "WIEDERHOLUNG" fits the panel with room to spare

// A replay is watched, not driven: the controls give way to a banner and the button that ends it.
void BuildReplayBar(vx::GameObject* root, vx::GameObject* steer, vx::GameObject* lever) {
  steer->SetActive(false);
  lever->SetActive(false);
  vx::Image* bar = ui::MakePanel(root, "ReplayPanel", UiRect::At({0, 1}, {kEdge, -kEdge}, {430, 150}), kHudPanel);
  vx::GameObject* b = bar->gameObject();
  vx::Text* banner = Label(b, "replayBanner", "replay_banner", "REPLAY", kReplayBannerSize,
                           UiRect::At({0.5f, 1}, {0, -10}, {410, 56}));
  banner->bold = true;
  banner->color = ui::color::kHighlight;
  vx::Button* end = ui::MakeButton(b, "endReplayButton", FrontendText("replay_end", "End replay"),
                                   UiRect::At({0.5f, 0}, {0, 12}, {400, 70}), ui::ButtonStyle::Secondary, ui::font::kBody);
  ui::Localize(end, "replay_end");
  end->onClick.AddListener([] { TripReplay::Stop(); });
}

void BuildHud(const RouteWorld& world) {
  vx::Canvas* canvas = ui::MakeCanvas(nullptr, "RouteUI", 10);
  vx::GameObject* root = canvas->gameObject();
  // The tape before the monitor: it starts first and ends after the monitor has ended the trip.
  const bool replay = TripReplay::Playing();
  if (replay) root->AddComponent<TripReplay>();
  else root->AddComponent<TripRecorder>();
  auto* monitor = root->AddComponent<UIRoute>();
  Bus* bus = world.swing ? world.swing->GetComponent<Bus>() : nullptr;
  monitor->bus = bus;
  monitor->target = world.target;

  // Flashes first, so everything else draws over them and stays readable.
  Flash(root, "redScreen", "redScreen", vx::Color::RGBA8(255, 30, 40, 90));
  Flash(root, "orangeScreen", "orangeScreen", vx::Color::RGBA8(255, 140, 20, 100));

  // The gauges: trip numbers bottom left, the bus's own state bottom right.
  vx::GameObject* trip = ui::MakePanel(root, "GaugePanel", UiRect::At({0, 0}, {kEdge, kEdge}, {kGaugePanelWidth, kGaugePanelHeight}), kHudPanel)
                             ->gameObject();
  vx::GameObject* own = ui::MakePanel(root, "StatePanel", UiRect::At({1, 0}, {-kEdge, kEdge}, {kGaugePanelWidth, kGaugePanelHeight}), kHudPanel)
                            ->gameObject();
  Gauge speed = MakeGauge(trip, 0, "speedBar", "speedText", "route_speed", "Speed lm/h");
  Gauge time = MakeGauge(trip, 1, "timeBar", "timeText", "route_time", "Hours left");
  Gauge dist = MakeGauge(trip, 2, "distBar", "distText", "route_distance", "To go lm");
  Gauge fuel = MakeGauge(own, 0, "fuelBar", nullptr, "route_fuel", "Fuel");
  Gauge state = MakeGauge(own, 1, "busStateBar", nullptr, "route_condition", "Condition");
  Gauge shield = MakeGauge(own, 2, "shieldStateBar", nullptr, "route_shield", "Shield");
  vx::Text* eco = Label(fuel.slot, "ecoText", "route_eco", "ECO", ui::font::kBody, ValueRect());
  eco->bold = true;
  eco->color = ui::color::kOk;
  state.arc->SetSweep(250);
  state.arc->color = ui::color::kOk;
  shield.arc->color = ui::color::kAccent;

  // The message line, top centre; the police panel keeps to the top right beside it.
  vx::Image* infoPanel = ui::MakePanel(root, "InfoPanel", UiRect::At({0.5f, 1}, {0, -kEdge}, {1000, 112}), kHudPanel);
  vx::Text* info = ui::MakeText(infoPanel->gameObject(), "infoText", "", ui::font::kBody, vx::TextAnchor::MiddleCenter,
                                UiRect::Stretch(ui::space::kPad, 0, ui::space::kPad, 0));
  info->bold = true;

  // Police sign at the left of its panel, the fines to its right.
  vx::Image* policePanel = ui::MakePanel(root, "PolicePanel", UiRect::At({1, 1}, {-kEdge, -kEdge}, {400, 150}), kHudPanel);
  vx::GameObject* pp = policePanel->gameObject();
  vx::Image* sign = ui::MakePanel(pp, "policeBad", UiRect::At({0, 0.5f}, {20, 0}, {110, 110}), ui::color::kDanger, false);
  sign->cornerRadius = 55;
  Label(sign->gameObject(), "policeBadLabel", "route_police", "POLICE", 22, UiRect::Stretch())->bold = true;
  Label(pp, "finesLabel", "route_fines", "Fines", ui::font::kSmall, UiRect::At({1, 0.5f}, {-24, 30}, {220, 40}))->color =
      ui::color::kTextDim;
  vx::Text* fines = ui::MakeText(pp, "penality", "$0", ui::font::kHeading, vx::TextAnchor::MiddleCenter,
                                 UiRect::At({1, 0.5f}, {-24, -22}, {220, 60}));
  fines->wrap = false;
  fines->color = ui::color::kHighlight;

  // On-screen controls above the gauge panels: steering buttons left (hidden in tilt mode),
  // the lever right.
  vx::GameObject* steer = vx::GameObject::Create("SteerButtons", root);
  steer->AddComponent<vx::RectTransform>()->StretchToParent();
  steer->SetTag("steerButton");
  const float controlsBottom = kEdge + kGaugePanelHeight + 24;
  vx::Button* left = ui::MakeButton(steer, "steerLeft", "<", UiRect::At({0, 0}, {kEdge, controlsBottom}, {160, 160}),
                                    ui::ButtonStyle::Secondary, ui::font::kTitle);
  vx::Button* right = ui::MakeButton(steer, "steerRight", ">", UiRect::At({0, 0}, {kEdge + 180, controlsBottom}, {160, 160}),
                                     ui::ButtonStyle::Secondary, ui::font::kTitle);
  vx::Image* leverPanel = ui::MakePanel(root, "ThrustPanel", UiRect::At({1, 0}, {-kEdge, controlsBottom}, {130, 440}), kHudPanel);
  vx::Slider* lever = ui::MakeSlider(leverPanel->gameObject(), "thrust", UiRect::At({0.5f, 0}, {0, 24}, {56, 350}), -1, 1, 0);
  lever->direction = vx::Slider::Direction::BottomToTop;
  Label(leverPanel->gameObject(), "thrustLabel", "route_thrust", "Thrust", ui::font::kSmall,
        UiRect::At({0.5f, 1}, {0, -10}, {130, 40}))
      ->color = ui::color::kTextDim;

  if (bus) bus->thrust = lever;
  auto* controls = root->AddComponent<RouteControls>();
  controls->bus = bus;
  controls->leftButton = left;
  controls->rightButton = right;
  controls->thrust = lever;
  if (bus) bus->controls = controls;

  if (replay) BuildReplayBar(root, steer, leverPanel->gameObject());

  monitor->speedText = speed.value;
  monitor->timeText = time.value;
  monitor->distText = dist.value;
  monitor->ecoText = eco;
  monitor->infoText = info;
  monitor->penality = fines;
  monitor->policeBad = sign;
  monitor->speedBar = speed.arc;
  monitor->timeBar = time.arc;
  monitor->distBar = dist.arc;
  monitor->fuelBar = fuel.arc;
  monitor->busStateBar = state.arc;
  monitor->shieldStateBar = shield.arc;
  VX_REQUIRE(monitor, speedText);
  VX_REQUIRE(monitor, timeText);
  VX_REQUIRE(monitor, distText);
  VX_REQUIRE(monitor, ecoText);
  VX_REQUIRE(monitor, infoText);
  VX_REQUIRE(monitor, penality);
  VX_REQUIRE(monitor, policeBad);
  VX_REQUIRE(monitor, speedBar);
  VX_REQUIRE(monitor, distBar);
  VX_REQUIRE(monitor, timeBar);
  VX_REQUIRE(monitor, fuelBar);
  VX_REQUIRE(monitor, busStateBar);
  VX_REQUIRE(monitor, shieldStateBar);
  VX_REQUIRE(monitor, bus);
  VX_REQUIRE(monitor, target);
  VX_REQUIRE(controls, bus);
  VX_REQUIRE(controls, leftButton);
  VX_REQUIRE(controls, rightButton);
  VX_REQUIRE(controls, thrust);
  if (bus) VX_REQUIRE(bus, thrust);
}

}  // namespace

void BuildRouteScene(vx::SceneBuild& b, int routeType) {
  // The world (the bulk), its traffic, its police and cameras, then the HUD wired to it.
  auto world = std::make_shared<RouteWorld>();
  b.Stage([world, routeType] {
    // Before anything draws: a trip's recording (or a replay's generator) begins here.
    TripRecorder::BeginRouteBuild(routeType);
    *world = BuildRouteWorld(routeType);
  });
  b.Stage([world, routeType] { BuildRouteTraffic(routeType, *world); });
  b.Stage([world, routeType] { BuildRoutePolice(routeType, *world); });
  b.Stage([world, routeType] { BuildRouteScenery(routeType, *world); });
  b.Stage([world, routeType] { BuildRouteHazards(routeType, *world); });
  b.Stage([world] { BuildHud(*world); });
  // The pause menu (the options mid-trip), the route's tutorial and the frame-time overlay.
  b.Stage([] {
    vx::GameObject* menu = BuildMenuCanvas();
    BuildPauseMenu(menu, menu);
    BuildTutorials("Route", nullptr);
    BuildFpsOverlay();
  });
}

void RegisterRouteScenes() {
  RegisterFrontendWindows();
  RegisterRoutePrefabs();
  RegisterTrafficPrefabs();
  RegisterPolicePrefabs();
  for (int t = 1; t <= 3; ++t)
    vx::SceneManager::RegisterScene("Route_" + std::to_string(t), [t](vx::SceneBuild& b) { BuildRouteScene(b, t); });
}

}  // namespace game

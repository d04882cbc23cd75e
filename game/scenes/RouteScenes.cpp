// RouteScenes: registration and the HUD of the route scenes, in the game's UiKit style.
#include "game/scenes/RouteScenes.h"

#include <array>
#include <string>

#include "engine/ui/Arc.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/LocalizedText.h"
#include "game/route/Bus.h"
#include "game/route/RouteControls.h"
#include "game/route/UIRoute.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/RouteLook.h"
#include "game/scenes/UiKit.h"

namespace game {

using ui::UiRect;

namespace {

constexpr float kGaugeSize = 190;
constexpr float kGaugeStart = 235;  // the 250-degree horseshoe opens at the bottom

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
};

// A 250-degree gauge: a faint track, the arc the monitor sweeps, an optional value and a label.
Gauge MakeGauge(vx::GameObject* parent, const std::string& arcName, const char* valueName, const char* labelId,
                const char* labelFallback, float x) {
  vx::GameObject* slot = ui::MakePanel(parent, arcName + "Slot", UiRect::At({0, 0.5f}, {x, 8}, {kGaugeSize, kGaugeSize + 40}),
                                       vx::Color::Clear(), false)
                             ->gameObject();
  vx::Arc* track = ui::MakeArc(slot, arcName + "Track", UiRect::At({0.5f, 1}, {0, -kGaugeSize / 2}, {kGaugeSize, kGaugeSize}), 16,
                               ui::color::kPanelRaised, 250);
  track->startAngle = kGaugeStart;
  for (size_t i = 0; i < track->gameObject()->childCount(); ++i)  // MakeArc's faint full ring is not wanted here
    track->gameObject()->child(i)->SetActive(false);
  Gauge g;
  g.arc = ui::MakeArc(slot, arcName, UiRect::At({0.5f, 1}, {0, -kGaugeSize / 2}, {kGaugeSize, kGaugeSize}), 16,
                      ui::color::kAccent, 0);
  g.arc->startAngle = kGaugeStart;
  for (size_t i = 0; i < g.arc->gameObject()->childCount(); ++i) g.arc->gameObject()->child(i)->SetActive(false);
  if (valueName) {
    g.value = ui::MakeText(slot, valueName, "0", ui::font::kHeading, vx::TextAnchor::MiddleCenter,
                           UiRect::At({0.5f, 1}, {0, -kGaugeSize / 2 - 6}, {kGaugeSize, 70}));
    g.value->wrap = false;
    g.value->bold = true;
  }
  vx::Text* label = Label(slot, arcName + "Label", labelId, labelFallback, ui::font::kSmall,
                          UiRect::At({0.5f, 0}, {0, 22}, {kGaugeSize + 30, 40}));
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

void BuildHud(const RouteWorld& world) {
  vx::Canvas* canvas = ui::MakeCanvas(nullptr, "RouteUI", 10);
  vx::GameObject* root = canvas->gameObject();
  auto* monitor = root->AddComponent<UIRoute>();
  Bus* bus = world.swing ? world.swing->GetComponent<Bus>() : nullptr;
  monitor->bus = bus;
  monitor->target = world.target;

  // Flashes first, so everything else draws over them and stays readable.
  Flash(root, "redScreen", "redScreen", vx::Color::RGBA8(255, 30, 40, 90));
  Flash(root, "orangeScreen", "orangeScreen", vx::Color::RGBA8(255, 140, 20, 100));

  // The gauge bar along the bottom.
  constexpr float kStep = kGaugeSize + 26;
  vx::Image* bar = ui::MakePanel(root, "GaugePanel", UiRect::At({0.5f, 0}, {0, 150}, {6 * kStep + 60, 270}));
  vx::GameObject* b = bar->gameObject();
  const float x0 = 30 + kGaugeSize / 2;
  Gauge speed = MakeGauge(b, "speedBar", "speedText", "route_speed", "Speed lm/h", x0);
  Gauge time = MakeGauge(b, "timeBar", "timeText", "route_time", "Hours left", x0 + kStep);
  Gauge dist = MakeGauge(b, "distBar", "distText", "route_distance", "To go lm", x0 + 2 * kStep);
  Gauge fuel = MakeGauge(b, "fuelBar", nullptr, "route_fuel", "Fuel", x0 + 3 * kStep);
  Gauge state = MakeGauge(b, "busStateBar", nullptr, "route_condition", "Condition", x0 + 4 * kStep);
  Gauge shield = MakeGauge(b, "shieldStateBar", nullptr, "route_shield", "Shield", x0 + 5 * kStep);
  vx::Text* eco = Label(fuel.arc->gameObject()->parent(), "ecoText", "route_eco", "ECO", ui::font::kHeading,
                        UiRect::At({0.5f, 1}, {0, -kGaugeSize / 2 - 6}, {kGaugeSize, 70}));
  eco->bold = true;
  eco->color = ui::color::kOk;
  state.arc->SetSweep(250);
  state.arc->color = ui::color::kOk;
  shield.arc->color = ui::color::kAccent;

  // The message line.
  vx::Image* infoPanel = ui::MakePanel(root, "InfoPanel", UiRect::At({0.5f, 1}, {0, -70}, {1240, 96}));
  vx::Text* info = ui::MakeText(infoPanel->gameObject(), "infoText", "", ui::font::kBody, vx::TextAnchor::MiddleCenter,
                                UiRect::Stretch(ui::space::kPad, 0, ui::space::kPad, 0));
  info->bold = true;

  // Police sign and fines, top right.
  vx::Image* policePanel = ui::MakePanel(root, "PolicePanel", UiRect::At({1, 1}, {-220, -110}, {380, 160}));
  vx::GameObject* pp = policePanel->gameObject();
  vx::Image* sign = ui::MakePanel(pp, "policeBad", UiRect::At({0, 0.5f}, {80, 0}, {120, 120}), ui::color::kDanger, false);
  sign->cornerRadius = 60;
  Label(sign->gameObject(), "policeBadLabel", "route_police", "POLICE", 22, UiRect::Stretch())->bold = true;
  Label(pp, "finesLabel", "route_fines", "Fines", ui::font::kSmall, UiRect::At({1, 0.5f}, {-110, 30}, {200, 40}))->color =
      ui::color::kTextDim;
  vx::Text* fines = ui::MakeText(pp, "penality", "$0", ui::font::kHeading, vx::TextAnchor::MiddleCenter,
                                 UiRect::At({1, 0.5f}, {-110, -24}, {200, 60}));
  fines->wrap = false;
  fines->color = ui::color::kHighlight;

  // On-screen controls: steering buttons bottom left (hidden in tilt mode), the lever bottom right.
  vx::GameObject* steer = vx::GameObject::Create("SteerButtons", root);
  steer->AddComponent<vx::RectTransform>()->StretchToParent();
  steer->SetTag("steerButton");
  vx::Button* left = ui::MakeButton(steer, "steerLeft", "<", UiRect::At({0, 0}, {150, 170}, {190, 190}),
                                    ui::ButtonStyle::Secondary, ui::font::kTitle);
  vx::Button* right = ui::MakeButton(steer, "steerRight", ">", UiRect::At({0, 0}, {360, 170}, {190, 190}),
                                     ui::ButtonStyle::Secondary, ui::font::kTitle);
  vx::Image* leverPanel = ui::MakePanel(root, "ThrustPanel", UiRect::At({1, 0}, {-110, 290}, {150, 500}));
  vx::Slider* lever = ui::MakeSlider(leverPanel->gameObject(), "thrust", UiRect::At({0.5f, 0.5f}, {0, -10}, {60, 400}), -1, 1, 0);
  lever->direction = vx::Slider::Direction::BottomToTop;
  Label(leverPanel->gameObject(), "thrustLabel", "route_thrust", "Thrust", ui::font::kSmall,
        UiRect::At({0.5f, 1}, {0, -28}, {150, 40}))
      ->color = ui::color::kTextDim;

  if (bus) bus->thrust = lever;
  auto* controls = root->AddComponent<RouteControls>();
  controls->bus = bus;
  controls->leftButton = left;
  controls->rightButton = right;
  controls->thrust = lever;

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
}

}  // namespace

void BuildRouteScene(vx::SceneBuild& b, int routeType) {
  // Two stages: the world (the bulk), then the HUD wired to it.
  auto world = std::make_shared<RouteWorld>();
  b.Stage([world, routeType] { *world = BuildRouteWorld(routeType); });
  b.Stage([world] { BuildHud(*world); });
}

void RegisterRouteScenes() {
  RegisterRoutePrefabs();
  for (int t = 1; t <= 3; ++t)
    vx::SceneManager::RegisterScene("Route_" + std::to_string(t), [t](vx::SceneBuild& b) { BuildRouteScene(b, t); });
}

}  // namespace game

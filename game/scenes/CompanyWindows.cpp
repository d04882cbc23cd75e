// CompanyWindows: layouts of the four company windows and the turntable. The garage keeps the
// right part of the screen free for the turning bus; the news window is a newspaper page.
#include "game/state/CatalogueFile.h"
#include "game/scenes/CompanyWindows.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/company/BusGarage.h"
#include "game/company/Finance.h"
#include "game/company/GarageUI.h"
#include "game/company/Marketing.h"
#include "game/company/NewsManager.h"
#include "game/controlroom/WindowManager.h"
#include "game/frontend/LocalizedText.h"
#include "game/scenes/UiKit.h"
#include "game/services/SoundFolder.h"
#include "game/shell/GameText.h"

namespace game {
namespace {

using namespace ui;
using vx::GameObject;
using vx::TextAnchor;
using vx::Vec2;

// Passes the current value in as the fallback, so a default set beforehand survives a missing key.
// The cast back to T drops fractions for whole-number fields: 2.7 is read as 2.
template <class T>
void ReadTuning(const char* section, const char* key, T& out) {
  out = static_cast<T>(CompanyTuningValue(section, key, static_cast<double>(out)));
}

// A label that follows the language by itself (captions no component relabels).
// A row rectangle `height` tall at `top` below the parent's top edge, inset by the panel padding.
UiRect Row(float top, float height, float left = space::kPad, float right = space::kPad) {
  // Stretches across the parent and hangs from its top edge. Unequal insets shift the centre by
  // half their difference: left 60 and right 20 move it 20 to the right and make the row 80
  // narrower than its parent.
  return UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {(left - right) / 2, -top}, {-(left + right), height}};
}

// A box at the left edge of a row: x from the parent's left, width w.
UiRect LeftBox(float x, float w) { return UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {x, 0}, {w, 0}}; }
// The mirror of LeftBox: x counts inwards from the right edge, so RightBox(240, 260) covers the
// strip from 240 to 500 left of that edge.
UiRect RightBox(float x, float w) { return UiRect{{1, 0}, {1, 1}, {1, 0.5f}, {-x, 0}, {w, 0}}; }

// A plain bar for rules and stripes. It is no raycast target, so it does not catch clicks meant
// for what lies beneath it.
vx::Image* Line(GameObject* parent, const std::string& name, const UiRect& r, vx::Color c) {
  vx::Image* img = MakePanel(parent, name, r, c, false);
  img->cornerRadius = 0;
  img->raycastTarget = false;
  return img;
}

}  // namespace

// Looks a number up in tuning.json, which is read once on the first call and then kept, so later
// edits to the file show only after a restart. A missing section, a missing key or a value that is
// not a number gives the fallback.
double CompanyTuningValue(const char* section, const char* key, double fallback) {
  static const nlohmann::json doc = [] {
    const CatalogueFile cat(AuthoredDataFolder() / "tuning.json");
    if (!cat.ok()) {
      // Logged once, because the initialiser runs once. The empty object then makes every lookup
      // fall back.
      vx::Log::Error(cat.Error(), "; the company windows keep their defaults");
      return nlohmann::json::object();
    }
    return cat.Document();
  }();
  // The type checks come before the access because get would throw on a value such as a string.
  if (auto s = doc.find(section); s != doc.end() && s->is_object())
    if (auto v = s->find(key); v != s->end() && v->is_number()) return v->get<double>();
  return fallback;
}

// ---- garage window ------------------------------------------------------------------------------

GarageUI* BuildGarageWindow(GameObject& panel, BusGarage* turntable, WindowManager* windowManager) {
  // The component is created first, so its fields can be filled as the widgets are made. Texts
  // left empty here are reached later through those fields.
  auto* ui = panel.AddComponent<GarageUI>();
  ui->busGarage = turntable;
  ui->windowManager = windowManager;
  // These run after the component exists, because its own initial prices are the fallback values.
  ReadTuning("garage", "baseShieldPrize", ui->baseShieldPrize);
  ReadTuning("garage", "baseRepairPrize", ui->baseRepairPrize);

  constexpr float kWidth = 860;
  vx::Image* sheet = MakePanel(&panel, "GaragePanel",
                               UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {space::kPad, 0}, {kWidth, -2 * space::kPad}});
  GameObject* s = sheet->gameObject();
  Caption(s, "garageTitle", "garage_title", font::kHeading, TextAnchor::MiddleLeft, Row(20, 64));
  // Cash at the top right of the sheet.
  GameObject* cashRow = MakeNode(s, "Cash", Row(20, 64));
  // Starts 240 from the right edge, 10 clear of the 230-wide amount beside it.
  Caption(cashRow, "cashLabel", "garage_cash", font::kSmall, TextAnchor::MiddleRight, RightBox(240, 260));
  ui->textCash = MakeText(cashRow, "textCash", "", font::kBody, TextAnchor::MiddleRight, RightBox(0, 230));
  ui->textCash->color = color::kOk;
  ui->cashColor = color::kOk;
  ui->debtColor = color::kDanger;
  ui->textCash->bold = true;

  // The shown model: its caption small, its name large, then whose bus it is.
  vx::Text* modelCaption = MakeText(s, "discriptionText0", "", font::kSmall, TextAnchor::MiddleLeft, Row(92, 32));
  modelCaption->color = color::kTextDim;
  // The position in this list matches the number in the widget's name: 0 is this caption, 1 to 6
  // are the data rows and 7 to 11 the service rows. Inserting a caption in between shifts all
  // later ones.
  ui->discriptionText.push_back(modelCaption);
  ui->modelValue = MakeText(s, "modelValue", "", font::kHeading, TextAnchor::MiddleLeft, Row(124, 64));
  ui->modelValue->color = color::kAccent;
  ui->modelValue->bold = true;
  ui->infoText = MakeText(s, "infoText", "", font::kSmall, TextAnchor::MiddleLeft, Row(190, 36));
  ui->infoText->color = color::kHighlight;

  // Data of the shown bus: caption left, value right.
  vx::Ref<vx::Text>* values[7] = {nullptr,                &ui->manufactorValue, &ui->prizeValue,   &ui->consumptionValue,
                                  &ui->fuelCapacityValue, &ui->topSpeedValue,   &ui->seatsValue};
  // Runs parallel to the values array. Slot 0 is empty in both because the model name, which
  // belongs to caption 0, is made above; the loop therefore starts at 1.
  const char* valueNames[7] = {nullptr,             "manufactorValue", "prizeValue",   "consumptionValue",
                               "fuelCapacityValue", "topSpeedValue",   "seatsValue"};
  constexpr float kRowH = 44, kDataTop = 236;
  for (int i = 1; i < 7; ++i) {
    // The rows start at 236 and follow every 44, so the sixth ends at 500 and the service panel
    // begins 24 below that.
    GameObject* row = MakeNode(s, "DataRow" + std::to_string(i), Row(kDataTop + kRowH * static_cast<float>(i - 1), kRowH));
    // Stripes rows 1, 3 and 5. The negative insets let the stripe run 10 past the row on the left
    // and right.
    if (i % 2 == 1) Line(row, "Stripe", UiRect::Stretch(-10, 0, -10, 0), color::kPanelRaised.WithAlpha(0.6f));
    vx::Text* caption = MakeText(row, "discriptionText" + std::to_string(i), "", font::kSmall, TextAnchor::MiddleLeft,
                                 LeftBox(0, 380));
    caption->color = color::kTextDim;
    ui->discriptionText.push_back(caption);
    vx::Text* value = MakeText(row, valueNames[i], "", font::kSmall, TextAnchor::MiddleRight, RightBox(0, 420));
    value->bold = true;
    *values[i] = value;
  }

  // The service panel of the own bus.
  constexpr float kServiceTop = kDataTop + kRowH * 6 + 24;
  // One node holds the service title, the rule and all five rows, so the whole panel can be
  // reached through the single repairFuel field.
  GameObject* service = MakeNode(s, "repairFuel", UiRect::Stretch(0, 0, 0, kServiceTop));
  ui->repairFuel = service;
  Line(service, "Rule", Row(0, 2), color::kPanelBorder);
  Caption(service, "serviceTitle", "garage_service", font::kBody, TextAnchor::MiddleLeft, Row(10, 52));
  constexpr float kSvcH = 58, kSvcTop = 64;
  // Describes one service row. The pointers address fields of the GarageUI that the loop fills in;
  // a null pointer means the row has no such widget, and a pointer that is set needs its name
  // beside it.
  struct ServiceRow {
    const char* name;
    vx::Ref<vx::Text>* info;
    const char* infoName;
    vx::Ref<vx::Text>* price;
    const char* priceName;
    vx::Ref<vx::Button>* button;
    const char* buttonName;
    const char* buttonText;
  };
  // The order fixes the caption numbers: the condition row gets 7 and the shield row 11. Only the
  // fuel row has all three of reading, price and button.
  const ServiceRow rows[5] = {
      {"ConditionRow", &ui->conditionText, "conditionText", nullptr, nullptr, nullptr, nullptr, nullptr},
      {"FuelRow", &ui->fuelText, "fuelText", &ui->fuelPrize, "fuelPrize", &ui->fuelButton, "fuelButton", "garage_refuel"},
      {"RepairRow", nullptr, nullptr, &ui->repairPrize, "repairPrize", &ui->repairButton, "repairButton", "garage_repair"},
      {"SeatsRow", nullptr, nullptr, &ui->moreSeatsText, "moreSeatsText", &ui->seatsButton, "seatsButton", "garage_fit"},
      {"ShieldRow", nullptr, nullptr, &ui->shieldText, "shieldText", &ui->shieldButton, "shieldButton", "garage_fit"},
  };
  for (int i = 0; i < 5; ++i) {
    const ServiceRow& r = rows[i];
    // Rows follow every 58 and are 50 tall, which leaves a gap of 8 between neighbours.
    GameObject* row = MakeNode(service, r.name, Row(kSvcTop + kSvcH * static_cast<float>(i), kSvcH - 8));
    vx::Text* caption = MakeText(row, "discriptionText" + std::to_string(7 + i), "", font::kSmall,
                                 TextAnchor::MiddleLeft, LeftBox(0, 300));
    caption->color = color::kTextDim;
    ui->discriptionText.push_back(caption);
    if (r.info) {
      vx::Text* info = MakeText(row, r.infoName, "", font::kSmall, TextAnchor::MiddleLeft, LeftBox(300, 200));
      info->bold = true;
      *r.info = info;
    }
    // Ends 250 from the right edge, so 20 stay free between the price and the 230-wide button.
    if (r.price) {
      vx::Text* price = MakeText(row, r.priceName, "", font::kSmall, TextAnchor::MiddleRight, RightBox(250, 260));
      price->bold = true;
      price->color = color::kHighlight;
      *r.price = price;
    }
    if (r.button) {
      // The service buttons get no listener here; like the buy button they are handed to GarageUI
      // through its fields.
      vx::Button* b = MakeButton(row, r.buttonName, Txt(r.buttonText), RightBox(0, 230), ButtonStyle::Primary, font::kSmall);
      Localize(b, r.buttonText);
      *r.button = b;
    }
  }

  // Paging and buying under the turntable, in the free part of the screen.
  constexpr float kFreeCenter = space::kPad + kWidth + (1920 - space::kPad - kWidth) / 2 - 960;
  // kFreeCenter is the middle of the strip to the right of the sheet, measured from the centre of
  // a 1920-wide layout. With a padding of 40 it would be 40 + 860 + 510 - 960 = 450. It uses the
  // sheet's width, so the pager follows when the sheet is resized.
  GameObject* pager = MakeNode(&panel, "Pager", UiRect::At({0.5f, 0}, {kFreeCenter, space::kPad + 45}, {760, 90}));
  vx::Button* down = MakeButton(pager, "busDownButton", "<", LeftBox(0, 120), ButtonStyle::Secondary, font::kHeading);
  vx::Button* up = MakeButton(pager, "busUpButton", ">", RightBox(0, 120), ButtonStyle::Secondary, font::kHeading);
  // Captures the raw component pointer, so the GarageUI has to live as long as the buttons; both
  // hang under the same panel.
  down->onClick.AddListener([ui] { ui->BusDown(); });
  up->onClick.AddListener([ui] { ui->BusUp(); });
  // Centred between the paging buttons: 760 less 440 leaves 160 on each side, of which the button
  // there takes 120 and the gap 40.
  ui->buyButton = MakeButton(pager, "buyButton", Txt("BusBuyButton"), UiRect::Centered({0, 0}, {440, 90}),
                             ButtonStyle::Highlight, font::kBody);

  // The position gives the button's centre, so half its size, 150 and 38, is added to the padding
  // to keep its edges inside the corner.
  vx::Button* back = MakeButton(&panel, "backButton", Txt("garage_back"),
                                UiRect::At({1, 1}, {-space::kPad - 150, -space::kPad - 38}, {300, 76}),
                                ButtonStyle::Secondary);
  SetClickSound(back->gameObject(), "buttonBack");
  Localize(back, "garage_back");
  back->onClick.AddListener([ui] { ui->Back(); });
  // The checks stand at the end because the fields are empty until their widgets exist. A new
  // field that must be wired needs its own entry here.
  VX_REQUIRE(ui, busGarage);
  VX_REQUIRE(ui, windowManager);
  VX_REQUIRE_EACH(ui, discriptionText);
  VX_REQUIRE(ui, textCash);
  VX_REQUIRE(ui, modelValue);
  VX_REQUIRE(ui, manufactorValue);
  VX_REQUIRE(ui, prizeValue);
  VX_REQUIRE(ui, consumptionValue);
  VX_REQUIRE(ui, fuelCapacityValue);
  VX_REQUIRE(ui, topSpeedValue);
  VX_REQUIRE(ui, seatsValue);
  VX_REQUIRE(ui, infoText);
  VX_REQUIRE(ui, conditionText);
  VX_REQUIRE(ui, fuelText);
  VX_REQUIRE(ui, shieldText);
  VX_REQUIRE(ui, moreSeatsText);
  VX_REQUIRE(ui, repairPrize);
  VX_REQUIRE(ui, fuelPrize);
  VX_REQUIRE(ui, buyButton);
  VX_REQUIRE(ui, shieldButton);
  VX_REQUIRE(ui, seatsButton);
  VX_REQUIRE(ui, fuelButton);
  VX_REQUIRE(ui, repairButton);
  VX_REQUIRE(ui, repairFuel);
  return ui;
}

// ---- news window --------------------------------------------------------------------------------

NewsManager* BuildNewsWindow(GameObject& panel) {
  // Only the headline is handed to the component; the rest of the page is fixed decoration built
  // once.
  auto* news = panel.AddComponent<NewsManager>();
  const vx::Color paper = vx::Color::RGBA8(238, 230, 208);
  const vx::Color ink = vx::Color::RGBA8(28, 26, 30);
  const vx::Color inkDim = vx::Color::RGBA8(96, 88, 80);
  vx::Image* page = MakePanel(&panel, "NewsPaper", UiRect::Centered({0, 0}, {1400, 880}), paper, false);
  page->cornerRadius = 4;
  GameObject* p = page->gameObject();
  // Masthead: the agency's name between two rules, the edition line below.
  vx::Text* mast = MakeText(p, "masthead", "ZNA", font::kTitle, TextAnchor::MiddleCenter, Row(24, 120, 60, 60));
  mast->color = ink;
  mast->bold = true;
  vx::Text* agency = Caption(p, "agency", "news_masthead", font::kSmall, TextAnchor::MiddleCenter, Row(140, 40, 60, 60));
  agency->color = inkDim;
  // The offsets below form one stack from the top of the page: this rule at 190, edition and price
  // at 200, the second rule at 244, the headline from 280 to 580 and the column rule at 600. A
  // taller element pushes into the next unless that is moved too.
  Line(p, "RuleTop", Row(190, 5, 60, 60), ink);
  vx::Text* edition = Caption(p, "edition", "news_edition", font::kSmall, TextAnchor::MiddleLeft, Row(200, 40, 60, 60));
  edition->color = inkDim;
  // Shares the edition's row; opposite alignment keeps the two texts apart.
  vx::Text* price = MakeText(p, "price", "1 Vexal", font::kSmall, TextAnchor::MiddleRight, Row(200, 40, 60, 60));
  price->color = inkDim;
  Line(p, "RuleBottom", Row(244, 2, 60, 60), ink);
  // The headline itself.
  vx::Text* headline = MakeText(p, "newsText", "", 58, TextAnchor::UpperLeft, Row(280, 300, 70, 70));
  headline->color = ink;
  headline->lineSpacing = 1.1f;
  news->newsText = headline;
  // Columns of "print" below: grey bars standing in for the small print.
  Line(p, "RuleColumns", Row(600, 2, 60, 60), inkDim);
  for (int c = 0; c < 3; ++c) {
    // The page width less two margins of 60 and two gutters of 40, split in three: 1200 / 3 = 400.
    // The columns start at 60, 500 and 940, and the last ends at 1340, exactly on the right
    // margin.
    const float colW = (1400 - 120 - 2 * 40) / 3.0f;
    const float x = 60 + static_cast<float>(c) * (colW + 40);
    for (int l = 0; l < 9; ++l) {
      // The ninth bar is cut to 55%, 220 wide, like the end of a paragraph. The others alternate
      // between 360 and 400 by whether line plus column is even or odd, so neighbouring columns
      // differ and the page looks the same every time.
      const float w = (l == 8) ? colW * 0.55f : colW * (0.9f + 0.1f * static_cast<float>((l * 7 + c * 3) % 2));
      Line(p, "Print", UiRect{{0, 1}, {0, 1}, {0, 1}, {x, -630 - 24.0f * static_cast<float>(l)}, {w, 10}},
           inkDim.WithAlpha(0.35f));
    }
  }
  VX_REQUIRE(news, newsText);
  return news;
}

// ---- finance window ------------------------------------------------------------------------------

Finance* BuildFinanceWindow(GameObject& panel) {
  auto* finance = panel.AddComponent<Finance>();
  // Overwrites the component's own defaults only where the tuning file has a number.
  ReadTuning("finance", "bestCredit", finance->bestCredit);
  ReadTuning("finance", "minus", finance->minus);
  vx::Image* sheet = MakePanel(&panel, "FinancePanel", UiRect::Centered({0, 0}, {1640, 720}));
  GameObject* s = sheet->gameObject();
  finance->headline = MakeText(s, "headline", "", font::kHeading, TextAnchor::MiddleLeft, Row(24, 70));
  vx::Text* note = Caption(s, "financeNote", "finance_note", font::kSmall, TextAnchor::MiddleLeft, Row(100, 44));
  note->color = color::kTextDim;
  for (int i = 0; i < Finance::kCredits; ++i) {
    // Rows follow every 128 and are 108 tall, so four of them would end at 662 on the 720-high
    // sheet.
    GameObject* row = MakeNode(s, "CreditRow" + std::to_string(i), Row(170 + 128.0f * static_cast<float>(i), 108));
    vx::Image* bg = MakePanel(row, "Background", UiRect::Stretch(), color::kPanelRaised, false);
    bg->raycastTarget = false;
    // The right inset of 600 keeps the text clear of the two 270-wide buttons, with up to 60 for
    // their gaps.
    vx::Text* text = MakeText(row, "sharesText" + std::to_string(i), "", font::kBody, TextAnchor::MiddleLeft,
                              UiRect::Stretch(space::kPad, 0, 600, 0));
    finance->sharesTexts.push_back(text);
    // Placed to the left of the return button: its offset skips one gap, that button's 270 and a
    // second gap.
    vx::Button* take = MakeButton(row, "takeButton" + std::to_string(i), Txt("finance_take"),
                                  RightBox(space::kGap + 270 + space::kGap, 270), ButtonStyle::Primary, 30);
    Localize(take, "finance_take");
    vx::Button* give = MakeButton(row, "returnButton" + std::to_string(i), Txt("finance_return"),
                                  RightBox(space::kGap, 270), ButtonStyle::Primary, 30);
    Localize(give, "finance_return");
    for (vx::Button* b : {take, give}) {
      auto* rt = b->GetComponent<vx::RectTransform>();
      // RightBox stretches over the full row height, and there sizeDelta.y would be added to that
      // height. Bringing both anchors to the middle makes it the button's actual height.
      rt->anchorMin.y = 0.5f;
      rt->anchorMax.y = 0.5f;
      rt->sizeDelta.y = space::kButtonHeight;
    }
    // The texts and both button lists grow in the same pass, so one index means the same credit in
    // all three.
    finance->sharesOkButtons.push_back(take);
    finance->sharesReturnButtons.push_back(give);
  }
  VX_REQUIRE(finance, headline);
  VX_REQUIRE_EACH(finance, sharesTexts);
  VX_REQUIRE_EACH(finance, sharesOkButtons);
  VX_REQUIRE_EACH(finance, sharesReturnButtons);
  return finance;
}

// ---- marketing window ----------------------------------------------------------------------------

Marketing* BuildMarketingWindow(GameObject& panel) {
  auto* marketing = panel.AddComponent<Marketing>();
  // Stays at 4 when the tuning file gives no number. Zero or less builds no rows and leaves the
  // lists empty.
  int actions = 4;
  ReadTuning("marketing", "actions", actions);
  vx::Image* sheet = MakePanel(&panel, "MarketingPanel", UiRect::Centered({0, 0}, {1500, 720}));
  GameObject* s = sheet->gameObject();
  marketing->headline = MakeText(s, "headline", "", font::kHeading, TextAnchor::MiddleLeft, Row(24, 70));
  vx::Text* note = Caption(s, "marketingNote", "marketing_note", font::kSmall, TextAnchor::MiddleLeft, Row(100, 44));
  note->color = color::kTextDim;
  // Up to four rows are 108 tall. More share the 512 that four rows and their gaps take: 8 actions
  // give 44 each at a spacing of 64, and the last still ends at 662.
  const float rowH = actions > 4 ? 512.0f / static_cast<float>(actions) - 20 : 108;
  for (int i = 0; i < actions; ++i) {
    GameObject* row = MakeNode(s, "ActionRow" + std::to_string(i), Row(170 + (rowH + 20) * static_cast<float>(i), rowH));
    vx::Image* bg = MakePanel(row, "Background", UiRect::Stretch(), color::kPanelRaised, false);
    bg->raycastTarget = false;
    // Text and button are added in the same pass, so their indices match the action's number.
    marketing->marketingTexts.push_back(MakeText(row, "marketingText" + std::to_string(i), "", font::kBody,
                                                 TextAnchor::MiddleLeft, UiRect::Stretch(space::kPad, 0, 360, 0)));
    vx::Button* buy = MakeButton(row, "marketingButton" + std::to_string(i), "", RightBox(space::kGap, 300),
                                 ButtonStyle::Highlight);
    auto* rt = buy->GetComponent<vx::RectTransform>();
    // Anchors both edges to the middle as in the finance rows, so the height set next is absolute
    // and not relative to the row.
    rt->anchorMin.y = rt->anchorMax.y = 0.5f;
    rt->sizeDelta.y = space::kButtonHeight;
    marketing->marketingOkButtons.push_back(buy);
  }
  VX_REQUIRE(marketing, headline);
  VX_REQUIRE_EACH(marketing, marketingTexts);
  VX_REQUIRE_EACH(marketing, marketingOkButtons);
  return marketing;
}

}  // namespace game

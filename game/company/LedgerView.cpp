// LedgerView: the table is one rich text (a line per entry, coloured by sign); the chart is
// rebuilt on every refresh from horizontal and vertical segments, so each step reads as a trip.
#include "game/company/LedgerView.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/TextManager.h"
#include "game/state/Global.h"
#include "game/state/Ledger.h"

namespace game {
namespace {

// Shows Global's ledger as a text table and a step chart. OnEnable and a language change noticed
// in Update both lead to Refresh, which writes TableText's result, sizes the scroll content by the
// line count it returns and has DrawChart rebuild the curves out of Segment rectangles. The ledger
// is only read here. Segment takes its thickness from lineWidth, which DrawChart changes for a
// while, so the two depend on each other. Without a TextManager a text id stands in for its text.
std::string Txt(const std::string& id) {
  TextManager* t = TextManager::instance.Get();
  return t ? t->GetText(id) : id;
}

// An event's sentence ends in its amount's lead-in ("… Compensation: $ "); the table has its own.
std::string WithoutLeadIn(std::string s) {
  // Strips one character a round until none fits: "Compensation: $ " loses the space, the dollar
  // sign, the next space and the colon. The bytes C2 A0 are a no-break space in UTF-8 and must go
  // together, or half a character would remain. The casts matter where char is signed, since it
  // would not equal 0xC2.
  for (;;) {
    if (s.size() >= 2 && static_cast<unsigned char>(s[s.size() - 2]) == 0xC2 &&
        static_cast<unsigned char>(s.back()) == 0xA0) {
      s.resize(s.size() - 2);
    } else if (!s.empty() && (s.back() == ' ' || s.back() == ':' || s.back() == '$')) {
      s.pop_back();
    } else {
      return s;
    }
  }
}

std::string Amount(std::int64_t v) {
  // The sign is written before the dollar sign, so the number itself is printed without one: -250
  // becomes "- $ 250" in red. Zero counts as a gain.
  const std::string n = std::to_string(v < 0 ? -v : v);
  return (v < 0 ? "<color=red>- $\u00a0" : "<color=lime>+ $\u00a0") + n + "</color>";
}

}  // namespace

void LedgerView::OnEnable() { Refresh(); }

void LedgerView::Update() {
  TextManager* t = TextManager::instance.Get();
  // Refresh records the language it drew, so a change causes one rebuild. While Global is absent
  // it returns before recording, and the next Update tries again.
  if (t && t->GetCurrentLanguage() != shownLanguage_) Refresh();
}

std::string LedgerView::EntryLabel(const LedgerEntry& e) {
  switch (static_cast<LedgerKind>(e.kind)) {
    case LedgerKind::fares:
    case LedgerKind::taxes:
    case LedgerKind::specialEvent:
    case LedgerKind::fines:
    case LedgerKind::express:
    case LedgerKind::rent:
    case LedgerKind::creditCosts:
    case LedgerKind::garage:
      // For these kinds the label is a text id, translated now so that old entries follow the
      // language. The credit kinds below carry a plain number instead, which is appended as it is.
      return e.label.empty() ? Txt("ledger_other") : WithoutLeadIn(Txt(e.label));
    case LedgerKind::creditTaken: return Txt("ledger_creditTaken") + " " + e.label;
    case LedgerKind::creditRepaid: return Txt("ledger_creditRepaid") + " " + e.label;
    case LedgerKind::marketing: return Txt("ledger_marketing");
    case LedgerKind::beam: return Txt("ledger_beam");
    case LedgerKind::limit: return Txt("ledger_limit");
    case LedgerKind::other: break;
  }
  // Also reached by a stored kind that matches no case.
  return Txt("ledger_other");
}

std::string LedgerView::TableText(const Ledger& ledger, int* lines) {
  int count = 0;
  std::string out;
  if (!ledger.begun) {
    if (lines) *lines = 1;
    return Txt("ledger_empty");
  }
  const std::vector<int> trips = ledger.Trips();
  // Walks the trips from the back of the list and ends with the opening cash, so the table reads
  // backwards.
  for (auto it = trips.rbegin(); it != trips.rend(); ++it) {
    std::int64_t sum = 0;
    std::string body;
    for (const LedgerEntry& e : ledger.entries) {
      if (e.trip != *it) continue;
      body += "    " + EntryLabel(e) + "   " + Amount(e.amount) + "\n";
      sum += e.amount;
      ++count;
    }
    // Movements after the n-th trip and before the next are listed under it.
    const std::string head = *it == 0 ? Txt("ledger_beforeFirst") : Txt("ledger_trip") + std::to_string(*it);
    // The heading needs the trip's sum, so the body is built first. Entries of 500 and -120 give a
    // heading of +380 and add 3 to the count.
    out += "<b><color=#38D6FF>" + head + "</color>   " + Amount(sum) + "</b>\n" + body;
    ++count;
  }
  if (ledger.carried != 0) {
    out += "<b>" + Txt("ledger_carried") + "</b>   " + Amount(ledger.carried) + "\n";
    ++count;
  }
  out += "<b>" + Txt("ledger_opening") + "</b>   $\u00a0" + std::to_string(ledger.openingCash) + "\n";
  ++count;
  if (lines) *lines = count;
  return out;
}

void LedgerView::Refresh() {
  Global* g = Global::inst.Get();
  if (!g) return;
  if (TextManager* t = TextManager::instance.Get()) shownLanguage_ = t->GetCurrentLanguage();
  int lines = 0;
  if (vx::Text* t = tableText.Get()) t->SetText(TableText(g->ledger, &lines));
  // The height follows the counted lines plus two spare ones, so count has to match the line
  // breaks in TableText. At a line height of 30, 10 lines give 360 and are raised to 400, while 20
  // give 660.
  if (vx::GameObject* c = content.Get())
    if (vx::RectTransform* rt = vx::RectTransform::Of(c)) rt->sizeDelta.y = std::max(400.0f, (lines + 2) * lineHeight);
  DrawChart(g->ledger);
}

// Draws the box around a and b, widened by half of lineWidth on every side so that corners close.
// From (10,20) to (50,20) at width 4 it starts at (8,18) and measures 44 by 4. A slanted pair
// would become a filled block, so callers pass level or upright ones.
void LedgerView::Segment(vx::GameObject* parent, vx::Vec2 a, vx::Vec2 b, vx::Color c) {
  vx::GameObject* go = vx::GameObject::Create("Segment", parent);
  auto* rt = go->AddComponent<vx::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  rt->anchoredPosition = {x0 - lineWidth / 2, y0 - lineWidth / 2};
  rt->sizeDelta = {std::abs(b.x - a.x) + lineWidth, std::abs(b.y - a.y) + lineWidth};
  auto* img = go->AddComponent<vx::Image>();
  img->color = c;
  img->raycastTarget = false;
}

void LedgerView::DrawChart(const Ledger& ledger) {
  vx::GameObject* area = chart.Get();
  if (!area) return;
  // Destruction waits for the end of the frame, so the child indexes hold during the loop. It must
  // run before the first Segment call, or the new pieces would go too.
  for (std::size_t i = 0; i < area->childCount(); ++i) vx::Destroy(area->child(i));
  const auto& pts = ledger.points;
  // Starting from 0 and 1 keeps the zero line in range and hi - lo at least 1, so y never divides
  // by zero, even without points.
  std::int64_t lo = 0, hi = 1;
  for (const LedgerPoint& p : pts) {
    lo = std::min<std::int64_t>({lo, p.money, p.creditBalance});
    hi = std::max<std::int64_t>({hi, p.money, p.creditBalance});
  }
  if (vx::Text* t = chartMax.Get()) t->SetText("$\u00a0" + std::to_string(hi));
  if (vx::Text* t = chartMin.Get()) t->SetText("$\u00a0" + std::to_string(lo));
  if (vx::Text* t = chartTitle.Get()) t->SetText("<b>" + Txt("ledger_chart") + "</b>");
  if (vx::Text* t = chartLegend.Get())
    t->SetText("<color=#38D6FF>—— " + Txt("ledger_cash") + "</color>    <color=#FF9628>—— " + Txt("ledger_creditBalance") +
               "</color>");
  // Maps lo to 0 and hi to the full height: from -2000 to 8000, zero lies at a fifth of it.
  const auto y = [&](std::int64_t v) {
    return static_cast<float>(static_cast<double>(v - lo) / static_cast<double>(hi - lo)) * chartSize.y;
  };
  Segment(area, {0, y(0)}, {chartSize.x, y(0)}, axisColor);  // the zero line
  if (pts.empty()) return;
  // There is one gap fewer than points: 5 points across 400 stand 100 apart.
  const float step = pts.size() > 1 ? chartSize.x / static_cast<float>(pts.size() - 1) : 0;
  // The cash as a solid step line, the credit balance as a thinner one drawn above it.
  for (int series = 0; series < 2; ++series) {
    const vx::Color c = series == 0 ? cashColor : creditColor;
    const float saved = lineWidth;
    if (series == 1) lineWidth = std::max(2.0f, lineWidth / 2);
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const std::int64_t v = series == 0 ? pts[i].money : pts[i].creditBalance;
      const float x = step * static_cast<float>(i);
      if (i + 1 < pts.size()) {
        const std::int64_t next = series == 0 ? pts[i + 1].money : pts[i + 1].creditBalance;
        // The value is held level up to the next point and then jumps upright to the new one; the
        // last point is just the end of that jump.
        Segment(area, {x, y(v)}, {x + step, y(v)}, c);
        Segment(area, {x + step, y(v)}, {x + step, y(next)}, c);
      } else if (pts.size() == 1) {
        // A single point has no neighbour to step to, so it becomes a level line across the whole
        // chart.
        Segment(area, {0, y(v)}, {chartSize.x, y(v)}, c);
      }
    }
    // Without this the halved width would stay and shrink further at the next refresh.
    lineWidth = saved;
  }
}

}  // namespace game

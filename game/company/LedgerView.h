// LedgerView: the finance window's book — a scrollable table of the ledger's entries per trip
// (newest first, then the carried balance and the opening cash) and a stepped line chart of the
// cash after each trip with the credit balance as a second series, built from UI images.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace game {

struct Ledger;
struct LedgerEntry;

class LedgerView : public vx::Component {
 public:
  vx::Ref<vx::Text> tableText;       // the table, in the scroll view's content
  vx::Ref<vx::GameObject> content;   // the scroll view's content: its height follows the table
  vx::Ref<vx::GameObject> chart;     // the chart's plot area; its children are the drawn series
  vx::Ref<vx::Text> chartTitle, chartMax, chartMin, chartLegend;
  vx::Vec2 chartSize{600, 400};      // the plot area in canvas units
  float lineHeight = 34;             // of the table's text
  vx::Color cashColor = vx::Color::RGBA8(56, 214, 255);
  vx::Color creditColor = vx::Color::RGBA8(255, 150, 40);
  vx::Color axisColor = vx::Color::RGBA8(150, 170, 205, 120);
  float lineWidth = 4;

  void OnEnable() override;  // the book as it is now
  void Update() override;    // follows a language change
  void Refresh();

  // The table's text of a ledger (markup), one line per entry; `lines` receives the line count.
  static std::string TableText(const Ledger& ledger, int* lines = nullptr);
  // An entry's label in the current language.
  static std::string EntryLabel(const LedgerEntry& e);

 private:
  void DrawChart(const Ledger& ledger);
  void Segment(vx::GameObject* parent, vx::Vec2 a, vx::Vec2 b, vx::Color c);
  int shownLanguage_ = -1;
};

}  // namespace game

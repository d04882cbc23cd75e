// LedgerPanels: the finance window's ledger view (table and chart, behind a switch beside the
// headline) and the overview's career record (behind a button on the status panel).
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class Finance;
class ControlRoomMainUI;

// Adds the "ledgerButton" switch and the hidden "LedgerView" to the finance sheet "FinancePanel".
void BuildLedgerView(vx::GameObject& financePanel);
// Adds "careerStatsButton" to the status panel and the hidden "CareerStatsPanel" over the main text.
void BuildCareerStatsView(vx::GameObject& overviewWindow);

}  // namespace game

// What a player meets when coming back to the room: a trip is paid once however often the room
// is entered, and the low-cash question is asked once a visit with Cancel as the safe default.
#include "engine/ui/UiSystem.h"
#include "tests/game/controlroom/ControlRoomFixture.h"

namespace game::test {
namespace {

TEST_F(ControlRoomTest, ReenteringTheRoomDoesNotSettleTheTripAgain) {
  g().currentTrip.targetPlanetId = 2;
  g().currentTrip.ticketRevenue = 4500;
  g().currentTrip.normalTravelTime = 10;
  g().credit = {0, 0, 0, 0};
  g().money = 30000;
  OpenRoom();
  const int settled = g().money;
  ASSERT_GT(settled, 30000);
  // Away (another scene) and back without driving: a greeting, the cash untouched.
  vx::SceneManager::LoadScene("ControlRoom");
  Frames(12);
  EXPECT_EQ(g().money, settled);
  EXPECT_EQ(mainUI().planetText.Get()->text, Txt("gameStart") + "\n");
}

TEST_F(ControlRoomTest, LowCashIsAskedOnceAVisitAndDefaultsToCancel) {
  g().newStart = true;
  g().money = 500;
  OpenRoom();
  ASSERT_TRUE(dialog().isOpen());
  // The highlighted answer is the one that keeps the company.
  EXPECT_EQ(vx::UiSystem::focused(), dialog().quit.Get());
  vx::UiSystem::Submit();
  Frames(1);
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_EQ(vx::SceneManager::activeSceneName(), "ControlRoom");
  // Refreshing the overview (a tab, a booking change) does not ask again in this visit.
  mainUI().OverviewText();
  Click("tab1");
  Click("tab0");
  Frames(2);
  EXPECT_FALSE(dialog().isOpen());
  // The next visit asks again, and confirming still ends the company.
  OpenRoom();
  ASSERT_TRUE(dialog().isOpen());
  EXPECT_TRUE(Click("ok"));
  EXPECT_EQ(g().gameOverReason, Txt("gameOverReason_3"));
}

}  // namespace
}  // namespace game::test

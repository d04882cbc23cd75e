// Finance and marketing through their buttons: credits taken and paid back with the button
// states following, refusals, and marketing's three questions, its refusal and the capped gain.
#include <array>
#include <set>

#include "tests/game/company/CompanyFixture.h"

namespace game::test {
namespace {

class FinanceTest : public CompanyTest {
 protected:
  // The base comes first: it creates the run-long objects and sets g and tm. The dialog is built
  // before the window whose buttons ask their questions through it, and one frame runs before a
  // test looks at either.
  void SetUp() override {
    CompanyTest::SetUp();
    BuildDialog();
    vx::GameObject* w = Window("FinanceWindow");
    finance = BuildFinanceWindow(*w);
    Frames(1);
  }
  // In each row exactly one button is usable: return while the credit is held, take while it is
  // not.
  void ExpectHeld(std::array<bool, 4> held) {
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(finance->sharesOkButtons[i]->IsInteractable(), !held[i]) << "take " << i;
      EXPECT_EQ(finance->sharesReturnButtons[i]->IsInteractable(), held[i]) << "return " << i;
    }
  }
  Finance* finance = nullptr;
};

TEST_F(FinanceTest, RowsShowFallingAmounts) {
  EXPECT_EQ(finance->headline->text, "<b>" + X("finance_headline") + "</b>");
  ASSERT_EQ(finance->sharesTexts.size(), 4u);
  // Row 0 offers bestCredit and each further row minus less, so row 3 offers bestCredit - 3 *
  // minus.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(finance->sharesTexts[static_cast<size_t>(i)]->text,
              X("finance_sell" + std::to_string(i)) + std::to_string(finance->bestCredit - i * finance->minus));
  tm->SetCurrentLanguage(1);
  finance->SetTexts();
  EXPECT_EQ(finance->headline->text, "<b>" + X("finance_headline") + "</b>");
}

TEST_F(FinanceTest, TakeAndReturnACredit) {
  ExpectHeld({false, false, false, false});
  const int amount = finance->bestCredit - 2 * finance->minus;
  g->money = 100;
  ASSERT_TRUE(finance->sharesOkButtons[2]->Click());
  EXPECT_EQ(Headline(), X("UI_confirm"));
  EXPECT_EQ(Body(), X("finance_confirm1") + std::to_string(amount) + ". " + X("finance_confirm2"));
  ASSERT_TRUE(Confirm());
  // Taking marks only row 2, with 20, and adds the amount to the money. The single save already
  // holds the new sum, so it comes after the change.
  EXPECT_EQ(g->credit, (std::array<int, 4>{0, 0, 20, 0}));
  EXPECT_EQ(g->money, 100 + amount);
  EXPECT_EQ(savedMoney, std::vector<int>{100 + amount});
  ExpectHeld({false, false, true, false});
  EXPECT_FALSE(finance->sharesOkButtons[2]->Click());  // held once only

  // Paying back with one short is refused; with exactly the amount it leaves nothing.
  g->money = amount - 1;
  ASSERT_TRUE(finance->sharesReturnButtons[2]->Click());
  EXPECT_EQ(Headline(), "Info");
  EXPECT_EQ(Body(), X("notEnoughMoney"));
  Confirm();
  EXPECT_EQ(g->credit[2], 20);
  EXPECT_EQ(g->money, amount - 1);
  g->money = amount;
  ASSERT_TRUE(finance->sharesReturnButtons[2]->Click());
  EXPECT_EQ(Body(), X("finance_confirm3"));
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(g->credit, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(g->money, 0);
  ExpectHeld({false, false, false, false});
}

TEST_F(FinanceTest, ButtonStatesFollowTheLoadedCredits) {
  // Any value other than 0 counts as held, 20 as well as 35. Writing the array directly does not
  // touch the buttons, hence the explicit call.
  g->credit = {20, 0, 0, 35};
  finance->SetShareButtonStates();
  ExpectHeld({true, false, false, true});
  // Cancelling the question changes nothing.
  ASSERT_TRUE(finance->sharesOkButtons[1]->Click());
  ASSERT_TRUE(dialog->quit->Click());
  EXPECT_EQ(g->credit[1], 0);
  EXPECT_TRUE(savedMoney.empty());
}

class MarketingTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    BuildDialog();
    vx::GameObject* w = Window("MarketingWindow");
    marketing = BuildMarketingWindow(*w);
    Frames(1);
  }
  Marketing* marketing = nullptr;
};

TEST_F(MarketingTest, RowsShowGainsAndPrices) {
  ASSERT_EQ(marketing->marketingTexts.size(), 4u);
  EXPECT_EQ(marketing->marketingTexts[0]->text, X("marketing_action0") + "1-3%");
  EXPECT_EQ(marketing->marketingTexts[3]->text, X("marketing_action3") + "10-21%");
  EXPECT_EQ(marketing->marketingOkButtons[2]->GetComponentInChildren<vx::Text>(true)->text, "$ 6000");
  EXPECT_EQ(marketing->headline->text, "<b>" + X("marketing_headline") + "</b>");
}

TEST_F(MarketingTest, QuestionsAndRefusals) {
  struct Case {
    float satisfaction;
    int money;
    const char* headline;  // "" = the confirmation headline
    std::string body;
  };
  const std::string ask = X("marketing_confirm") + "1000";
  // The praise starts at 90, not 89. Full satisfaction is checked before the money, so 100 with no
  // money still reports it as full; 95 with 999 gets the plain refusal without praise, one short
  // of the price of 1000.
  const Case cases[] = {
      {89, 1000, "", ask},
      {90, 1000, "", X("marketing_satisfactionGood") + ask},
      {99.5f, 5000, "", X("marketing_satisfactionGood") + ask},
      {100, 5000, "Info", X("marketing_satisfactionIsFull")},
      {100, 0, "Info", X("marketing_satisfactionIsFull")},
      {50, 999, "Info", X("notEnoughMoney")},
      {95, 999, "Info", X("notEnoughMoney")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.satisfaction) + " / " + std::to_string(c.money));
    g->satisfaction = c.satisfaction;
    g->money = c.money;
    ASSERT_TRUE(marketing->marketingOkButtons[0]->Click());
    EXPECT_EQ(Headline(), *c.headline ? std::string(c.headline) : X("UI_confirm"));
    EXPECT_EQ(Body(), c.body);
    EXPECT_EQ(dialog->quit->gameObject()->activeSelf(), *c.headline == '\0');  // question or message
    // Closes the dialog for the next case. A question is cancelled, not confirmed, so money and
    // satisfaction must stay exactly as set.
    dialog->quit->gameObject()->activeSelf() ? (void)dialog->quit->Click() : (void)Confirm();
    EXPECT_EQ(g->money, c.money);
    EXPECT_EQ(g->satisfaction, c.satisfaction);
  }
}

TEST_F(MarketingTest, GainIsCappedAndReportedASecondLater) {
  g->satisfaction = 99;
  g->money = 1000;
  ASSERT_TRUE(marketing->marketingOkButtons[0]->Click());
  // Fixes the next random integer at 3, queued before Confirm because the gain is drawn there. 99
  // + 3 would be 102 and is capped at 100.
  vx::Random::QueueInts({3});
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(g->satisfaction, 100.0f);
  EXPECT_EQ(g->money, 0);
  EXPECT_EQ(savedMoney, std::vector<int>{0});
  EXPECT_FALSE(DialogOpen());
  // The report must still be missing after 25 frames and be there after 33, about 1.1 s.
  Frames(25);  // 0.83 s
  EXPECT_FALSE(DialogOpen());
  Frames(8);
  ASSERT_TRUE(DialogOpen());
  EXPECT_EQ(Headline(), "Info");
  // The message names the drawn 3%, although the cap let satisfaction rise by only 1.
  EXPECT_EQ(Body(), X("marketing_infoAction") + "3%");
}

TEST_F(MarketingTest, GainsCoverTheWholeRangeOfTheAction) {
  // A fixed seed makes the 300 draws repeatable, and with six possible gains that is plenty for
  // each to turn up.
  vx::Random::InitState(3);
  std::set<int> gains;
  for (int i = 0; i < 300; ++i) {
    // Starting from 0 makes the satisfaction afterwards equal to the gain, far from the cap. The
    // money is refilled each round, or later purchases would be refused and add a 0 to the set.
    g->satisfaction = 0;
    g->money = 3500;
    marketing->ConfirmMarketingAction(1);
    Confirm();
    gains.insert(static_cast<int>(g->satisfaction));
  }
  // Comparing whole sets catches both a gain outside 4 to 9 and an end value that is never drawn.
  EXPECT_EQ(gains, (std::set<int>{4, 5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace game::test

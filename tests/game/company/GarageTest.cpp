// The garage through its controls: what the first opening shows, paging at the ends, every
// service price and button rule, trading buses both ways, refusals and the save after each buy.
#include "game/scenes/BusModels.h"
#include "tests/game/company/CompanyFixture.h"

namespace game::test {
namespace {

class GarageTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    BuildDialog();
    BuildGarage();
  }
  // Makes catalogue bus `id` the own bus and shows it, as after buying it.
  void Own(int id) {
    g->busType = id;
    g->bus = g->busTypes[static_cast<size_t>(id)];
    garage->ShowBus(id);
  }
  bool Usable(const vx::Ref<vx::Button>& b) { return b->IsInteractable(); }
  bool Shown(const vx::Ref<vx::Button>& b) { return b->gameObject()->activeInHierarchy(); }
  vx::Button* Pager(const char* name) { return garageWindow->FindChild(std::string("Pager/") + name)->GetComponent<vx::Button>(); }
};

TEST_F(GarageTest, FirstOpeningShowsTheOwnBusWithItsServicePanel) {
  EXPECT_EQ(garage->busNr, g->bus.id);
  EXPECT_EQ(TextOf(garage->prizeValue), "$ 0");
  EXPECT_EQ(TextOf(garage->infoText), X("busYours"));
  EXPECT_FALSE(Shown(garage->buyButton));
  EXPECT_TRUE(garage->repairFuel->activeInHierarchy());
  EXPECT_EQ(TextOf(garage->textCash), std::to_string(g->money));
  EXPECT_EQ(TextOf(garage->modelValue), g->bus.nameEnglish);
  EXPECT_EQ(TextOf(garage->discriptionText[0]), X("BusDiscription0"));
  EXPECT_EQ(TextOf(garage->discriptionText[11]), X("BusDiscription11"));
  ASSERT_EQ(garage->discriptionText.size(), 12u);
  // The own model is on the turntable, and the turntable turns.
  vx::GameObject* model = garage->busGarage->bus.Get();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->name(), g->busTypes[static_cast<size_t>(g->bus.id)].prefab.name);
  const float before = garage->busGarage->transform()->localEulerAngles().y;
  Frames(15);
  EXPECT_NE(garage->busGarage->transform()->localEulerAngles().y, before);
}

TEST_F(GarageTest, PagingStopsAtBothEndsAndShowsOtherBusesForSale) {
  Own(0);
  ASSERT_TRUE(Pager("busDownButton")->Click());
  EXPECT_EQ(garage->busNr, 0);
  const int last = static_cast<int>(g->busTypes.size()) - 1;
  for (int i = 0; i < last + 3; ++i) Pager("busUpButton")->Click();
  EXPECT_EQ(garage->busNr, last);
  const BusType& shown = g->busTypes[static_cast<size_t>(last)];
  EXPECT_EQ(TextOf(garage->prizeValue), "$ " + std::to_string(shown.price - g->bus.price));
  EXPECT_EQ(TextOf(garage->infoText), X("busBuy"));
  EXPECT_TRUE(Shown(garage->buyButton));
  EXPECT_FALSE(garage->repairFuel->activeInHierarchy());
  EXPECT_EQ(TextOf(garage->seatsValue), std::to_string(shown.seats));
  EXPECT_EQ(TextOf(garage->topSpeedValue), std::to_string(shown.speed) + " lightminutes/h");
  EXPECT_EQ(TextOf(garage->consumptionValue), std::to_string(shown.fuelCost) + " l/100lm");
  // The turntable carries exactly the shown model once the old one is gone.
  Frames(1);
  EXPECT_EQ(garage->busGarage->bus->name(), shown.prefab.name);
  EXPECT_EQ(garage->busGarage->transform()->childCount(), 2);  // disc + model
  // Reopening keeps the bus shown last.
  garageWindow->SetActive(false);
  garageWindow->SetActive(true);
  EXPECT_EQ(garage->busNr, last);
}

struct FuelCase {
  float capacity, fuel, pricePerLitre;
  const char* fuelLabel;
  int fillPrice;
};

TEST_F(GarageTest, FuelFillPriceTruncatesAndAFullTankIsExact) {
  const FuelCase cases[] = {
      {300.0f, 120.6f, 1.5f, "120 / 300 l", 270},  // trunc(1.5 × 180)
      {300.0f, 299.0f, 0.4f, "299 / 300 l", 0},    // trunc(0.4): nothing to sell
      {240.5f, 0.0f, 12.5f, "0 / 240 l", 3000},    // capacity truncated before the price
  };
  for (const FuelCase& c : cases) {
    SCOPED_TRACE(c.fuelLabel);
    g->busTypes[1].tank = c.capacity;
    Own(1);
    g->bus.tank = c.fuel;
    g->currentFuelCost = c.pricePerLitre;
    g->money = 50000;
    garage->SetFuelAndRepair();
    EXPECT_EQ(TextOf(garage->fuelText), c.fuelLabel);
    EXPECT_EQ(TextOf(garage->fuelPrize), "$ " + std::to_string(c.fillPrice));
    EXPECT_EQ(Usable(garage->fuelButton), c.fillPrice != 0);
    if (c.fillPrice == 0) continue;
    ASSERT_TRUE(garage->fuelButton->Click());
    EXPECT_EQ(Headline(), X("UI_confirm"));
    EXPECT_EQ(Body(), X("confirmRefuelBus") + std::to_string(c.fillPrice));
    savedMoney.clear();
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(g->bus.tank, c.capacity);
    EXPECT_EQ(g->money, 50000 - c.fillPrice);
    EXPECT_EQ(savedMoney, std::vector<int>{50000 - c.fillPrice});
    EXPECT_FALSE(Usable(garage->fuelButton));
  }
}

TEST_F(GarageTest, RepairCostsPerMissingPointAndBlocksTradingUntilDone) {
  garage->baseRepairPrize = 50;
  struct { float state; const char* label; int price; } cases[] = {{37.9f, "37 %", 3150}, {99.9f, "99 %", 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Own(1);
    g->bus.state = c.state;
    g->money = 400000;
    garage->SetFuelAndRepair();
    EXPECT_EQ(TextOf(garage->conditionText), c.label);
    EXPECT_EQ(TextOf(garage->repairPrize), "$ " + std::to_string(c.price));
    EXPECT_TRUE(Usable(garage->repairButton));
    // Trading the damaged bus is refused, and nothing changes.
    Pager("busUpButton")->Click();
    ASSERT_TRUE(garage->buyButton->Click());
    EXPECT_EQ(Headline(), "Info");
    EXPECT_EQ(Body(), X("repairBus"));
    EXPECT_TRUE(Confirm());
    EXPECT_EQ(g->busType, 1);
    EXPECT_EQ(g->money, 400000);
    Pager("busDownButton")->Click();
    ASSERT_TRUE(garage->repairButton->Click());
    EXPECT_EQ(Body(), X("confirmRepairBus") + std::to_string(c.price));
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(g->bus.state, 100.0f);
    EXPECT_EQ(g->money, 400000 - c.price);
    EXPECT_EQ(TextOf(garage->conditionText), "100 %");
    EXPECT_FALSE(Usable(garage->repairButton));
  }
}

TEST_F(GarageTest, MoreFuelOrConditionThanTheCatalogueHasNothingToSell) {
  Own(1);
  g->bus.tank = 320;   // above the 300 l tank
  g->bus.state = 130;  // above 100 %
  g->money = 1000;
  garage->SetFuelAndRepair();
  EXPECT_EQ(TextOf(garage->fuelPrize), "$ 0");
  EXPECT_FALSE(Usable(garage->fuelButton));
  EXPECT_EQ(TextOf(garage->repairPrize), "$ 0");
  EXPECT_FALSE(Usable(garage->repairButton));
  EXPECT_EQ(g->money, 1000);
}

TEST_F(GarageTest, ExtraSeatsOncePerBus) {
  Own(1);  // 45 seats
  g->money = 20000;
  garage->SetFuelAndRepair();
  EXPECT_EQ(TextOf(garage->moreSeatsText), "+4  $ 10000");
  ASSERT_TRUE(garage->seatsButton->Click());
  EXPECT_EQ(Body(), X("confirmBuySeats") + "10000");
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(g->bus.seats, 49);
  EXPECT_EQ(g->money, 10000);
  EXPECT_EQ(TextOf(garage->seatsValue), "49");
  EXPECT_FALSE(Usable(garage->seatsButton));
  Pager("busUpButton")->Click();
  Pager("busDownButton")->Click();
  EXPECT_FALSE(Usable(garage->seatsButton));
  // A model under ten seats offers nothing, and buying nothing keeps the offer.
  g->busTypes[0].seats = 8;
  Own(0);
  EXPECT_EQ(TextOf(garage->moreSeatsText), "+0  $ 0");
  ASSERT_TRUE(garage->seatsButton->Click());
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(g->bus.seats, 8);
  EXPECT_TRUE(Usable(garage->seatsButton));
}

TEST_F(GarageTest, ShieldPriceStepsWithTheCatalogueNumber) {
  garage->baseShieldPrize = 1000;
  Own(3);
  EXPECT_FALSE(Usable(garage->shieldButton));  // bus 3 comes with a shield
  g->bus.shield = false;
  g->money = 4000;
  garage->SetFuelAndRepair();
  EXPECT_EQ(TextOf(garage->shieldText), "$ 4000");
  ASSERT_TRUE(garage->shieldButton->Click());
  EXPECT_EQ(Body(), X("confirmBuyShield") + "4000");
  ASSERT_TRUE(Confirm());
  EXPECT_TRUE(g->bus.shield);
  EXPECT_EQ(g->money, 0);
  EXPECT_FALSE(Usable(garage->shieldButton));
}

TEST_F(GarageTest, TooLittleMoneyRefusesEveryServiceAndChangesNothing) {
  Own(1);
  g->bus.state = 50;
  g->bus.tank = 10;
  g->money = 5;
  garage->SetFuelAndRepair();
  savedMoney.clear();
  for (vx::Button* b : {garage->repairButton.Get(), garage->fuelButton.Get(), garage->seatsButton.Get(),
                        garage->shieldButton.Get()}) {
    ASSERT_TRUE(b->Click()) << b->name();
    EXPECT_EQ(Headline(), "Info");
    EXPECT_EQ(Body(), X("notEnoughMoney"));
    EXPECT_FALSE(dialog->quit->gameObject()->activeSelf());  // a message, not a question
    Confirm();
  }
  EXPECT_EQ(g->money, 5);
  EXPECT_EQ(g->bus.state, 50.0f);
  EXPECT_EQ(g->bus.tank, 10.0f);
  EXPECT_EQ(g->bus.seats, 45);
  EXPECT_FALSE(g->bus.shield);
  EXPECT_TRUE(savedMoney.empty());
}

TEST_F(GarageTest, TradingBusesBothWays) {
  // A cheaper bus raises the money; the extras stay with the old bus.
  Own(1);
  g->bus.seats = 49;
  g->bus.tank = 12;
  g->money = 1000;
  Pager("busDownButton")->Click();
  const int difference = g->busTypes[0].price - g->busTypes[1].price;
  ASSERT_LT(difference, 0);
  EXPECT_EQ(TextOf(garage->prizeValue), "$ " + std::to_string(difference));
  ASSERT_TRUE(garage->buyButton->Click());
  EXPECT_EQ(Headline(), X("UI_confirm"));
  EXPECT_EQ(Body(), X("buyCheaperBus") + std::to_string(-difference) + " - " + X("warningBuyBus"));
  savedMoney.clear();
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(g->money, 1000 - difference);
  EXPECT_EQ(savedMoney, std::vector<int>{1000 - difference});
  EXPECT_EQ(g->busType, 0);
  EXPECT_EQ(g->bus, g->busTypes[0]);
  EXPECT_EQ(TextOf(garage->infoText), X("busYours"));
  EXPECT_FALSE(Shown(garage->buyButton));

  // Too little money for a dearer bus: no visible effect at all.
  Pager("busUpButton")->Click();
  const int up = g->busTypes[1].price - g->busTypes[0].price;
  g->money = up - 1;
  ASSERT_TRUE(garage->buyButton->Click());
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(g->busType, 0);
  // Exactly enough: the hand-over question, then the bus and no money left.
  g->money = up;
  ASSERT_TRUE(garage->buyButton->Click());
  EXPECT_EQ(Body(), X("handOverBus") + std::to_string(up) + " - " + X("warningBuyBus"));
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(g->money, 0);
  EXPECT_EQ(g->busType, 1);
  EXPECT_EQ(g->bus, g->busTypes[1]);
}

TEST_F(GarageTest, ALowCashQuestionAskedWhileSavingClosesWithTheConfirmedAction) {
  // The room's overview asks its low-cash question from the save after a purchase, that is from
  // inside the confirmed action; the dialog then closes with both, and the question's own
  // action does not run.
  int questionRan = 0;
  Global::afterSave = [this, &questionRan] {
    savedMoney.push_back(g->money);
    if (g->money < 2000) dialog->Set(X("UI_confirm"), X("lowCash"), [&questionRan] { ++questionRan; });
  };
  Own(1);
  garage->baseRepairPrize = 40;
  g->bus.state = 90;
  g->money = 2300;
  garage->SetFuelAndRepair();
  ASSERT_TRUE(garage->repairButton->Click());
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(savedMoney, std::vector<int>{1900});
  EXPECT_EQ(g->bus.state, 100.0f);
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(Body(), X("lowCash"));
  EXPECT_EQ(questionRan, 0);
}

TEST_F(GarageTest, ARoadSizedTemplateStandsOnTheTurntableAtModelSize) {
  // The route may register the templates first, scaled up for its road.
  vx::Prefabs::Clear();
  vx::Prefabs::Register("BusModel2", [](vx::GameObject& root) {
    BuildBusModel(2, root)->transform()->SetLocalScale({3, 3, 3});
  });
  Own(2);
  vx::GameObject* model = garage->busGarage->bus.Get();
  ASSERT_TRUE(model);
  ASSERT_EQ(model->childCount(), 1u);
  const float shown = model->child(0)->transform()->lossyScale().x /
                      garage->busGarage->transform()->lossyScale().x;
  EXPECT_NEAR(shown, 1.0f, 1e-4f);
  vx::Prefabs::Clear();
}

TEST_F(GarageTest, AnOwnBusNumberBeyondTheCatalogueShowsTheLastBus) {
  g->bus.id = 42;  // a save from a bigger catalogue
  garage->ShowBus(g->bus.id);
  EXPECT_EQ(garage->busNr, static_cast<int>(g->busTypes.size()) - 1);
  garage->SetFuelAndRepair();  // no catalogue entry to price against: left as it was
}

TEST_F(GarageTest, BackReturnsTheCameraAndTheHologram) {
  wm->SetRoom(WindowManager::kGarage);
  EXPECT_TRUE(wm->cameraAnim->GetBool("garage"));
  EXPECT_TRUE(wm->hologram->GetBool("close"));
  ASSERT_TRUE(garageWindow->FindChild("backButton")->GetComponent<vx::Button>()->Click());
  EXPECT_FALSE(wm->cameraAnim->GetBool("garage"));
  EXPECT_FALSE(wm->hologram->GetBool("close"));
  EXPECT_EQ(wm->currentWindow, WindowManager::kOverview);
  EXPECT_FALSE(garageWindow->activeSelf());
}

TEST_F(GarageTest, LanguageChangeRelabelsAnActiveGarageOnly) {
  tm->SetCurrentLanguage(1);
  EXPECT_EQ(TextOf(garage->discriptionText[3]), X("BusDiscription3"));
  EXPECT_EQ(garage->buyButton->GetComponentInChildren<vx::Text>(true)->text, X("BusBuyButton"));
  garageWindow->SetActive(false);
  tm->SetCurrentLanguage(0);
  EXPECT_NE(TextOf(garage->discriptionText[3]), X("BusDiscription3"));
  // A destroyed garage leaves the listeners; a later change must not reach it.
  const size_t listeners = TextManager::languageListeners.size();
  vx::Destroy(garageWindow);
  Frames(1);
  EXPECT_EQ(TextManager::languageListeners.size(), listeners - 1);
  tm->SetCurrentLanguage(1);
}

}  // namespace
}  // namespace game::test

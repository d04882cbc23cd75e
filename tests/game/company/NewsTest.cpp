// The news window: new events and their planets, the stored type of news type 8, the repeat of
// the latest event, the cap of eight stored events and the refresh in another language.
#include <set>

#include "tests/game/company/CompanyFixture.h"

namespace game::test {
namespace {

class NewsTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    BuildRoom({"Aurora", "Brakka", "Cinder", "Dune", "Elysion"}, 2);
    g->newsEvents.clear();
  }
  NewsManager* Open() {
    window = Window("NewsWindow");
    NewsManager* news = BuildNewsWindow(*window);
    Frames(1);
    return news;
  }
  NewsEventType Event(int planet, int type) { return {planet, type, 1, 1, 1, 1}; }
  vx::GameObject* window = nullptr;
};

TEST_F(NewsTest, AFirstVisitMakesANewEventWithItsTypesValues) {
  // No coin is tossed without stored events: planet index, news type, then the four values.
  vx::Random::QueueInts({3, 2, 3, 2, 2, 9});
  NewsManager* news = Open();
  ASSERT_EQ(g->newsEvents.size(), 1u);
  EXPECT_EQ(g->newsEvents[0], (NewsEventType{4, 2, 3, 2, 2, 9}));  // candidates 0, 1, 3, 4
  EXPECT_EQ(news->name, "Elysion");
  EXPECT_EQ(news->newsType, 2);
  EXPECT_EQ(news->newsText->text, "<b>ZNA - Planet: Elysion</b>\n" + X("newspaper_2"));
}

TEST_F(NewsTest, NewsTypeEightIsStoredAsFourAndRepeatsAsFour) {
  vx::Random::QueueInts({0, 8, 10, 9, 7, 5});
  NewsManager* news = Open();
  ASSERT_EQ(g->newsEvents.size(), 1u);
  EXPECT_EQ(g->newsEvents[0].eventType, 4);
  EXPECT_EQ(news->newsText->text, "<b>ZNA - Planet: Aurora</b>\n" + X("newspaper_8"));
  // The next visit tosses the coin (1: no new event) and repeats the stored event.
  vx::Random::QueueInts({1});
  const std::string repeat = news->CreateNews();
  EXPECT_EQ(repeat, "<b>ZNA - Aurora</b>\n" + X("newspaper_4"));
  EXPECT_EQ(g->newsEvents.size(), 1u);
  // A refresh is built like a new headline, with "Planet: ", in the current language.
  tm->SetCurrentLanguage(1);
  news->RefreshNewsText();
  EXPECT_EQ(news->newsText->text, "<b>ZNA - Planet: Aurora</b>\n" + X("newspaper_4"));
}

TEST_F(NewsTest, DrawnValuesStayInsideEachTypesRanges) {
  // Lower and upper ends (excluded) per news type: unemployment, crime, police, conflict.
  const int ranges[8][4][2] = {
      {{0, 2}, {1, 2}, {0, 2}, {0, 1}},   {{2, 4}, {2, 4}, {2, 3}, {9, 10}}, {{0, 4}, {2, 3}, {2, 4}, {0, 1}},
      {{7, 18}, {8, 10}, {5, 10}, {1, 4}}, {{0, 3}, {1, 3}, {0, 3}, {0, 2}}, {{0, 5}, {0, 3}, {0, 4}, {0, 2}},
      {{0, 1}, {0, 1}, {0, 2}, {0, 1}},   {{8, 18}, {9, 10}, {5, 10}, {3, 7}}};
  NewsManager* news = Open();
  vx::Random::InitState(7);
  std::set<int> typesSeen;
  for (int i = 0; i < 400; ++i) {
    g->newsEvents.clear();
    news->CreateNews();
    ASSERT_EQ(g->newsEvents.size(), 1u);
    const NewsEventType& e = g->newsEvents[0];
    const int type = news->newsType;
    typesSeen.insert(type);
    EXPECT_EQ(e.eventType, type == 8 ? 4 : type);
    const int values[4] = {e.unemployment, e.crime, e.policePresence, e.conflict};
    for (int k = 0; k < 4; ++k) {
      EXPECT_GE(values[k], ranges[type - 1][k][0]) << "type " << type << " value " << k;
      EXPECT_LT(values[k], ranges[type - 1][k][1]) << "type " << type << " value " << k;
    }
  }
  EXPECT_EQ(typesSeen.size(), 8u);
}

TEST_F(NewsTest, TheLocationAndPlanetsInTheNewsNeverGetANewEvent) {
  NewsManager* news = Open();
  vx::Random::InitState(11);
  std::set<int> chosen;
  for (int i = 0; i < 200; ++i) {
    g->newsEvents = {Event(0, 1), Event(4, 5)};
    vx::Random::QueueInts({2});  // the coin says: new event
    news->CreateNews();
    ASSERT_EQ(g->newsEvents.size(), 3u);
    chosen.insert(g->newsEvents.back().planetId);
  }
  EXPECT_EQ(chosen, (std::set<int>{1, 3}));
}

TEST_F(NewsTest, TheNinthEventPushesTheOldestOut) {
  for (int i = 0; i < 8; ++i) g->newsEvents.push_back(Event(i % 2, 1 + i % 7));
  const std::vector<NewsEventType> before = g->newsEvents;
  vx::Random::QueueInts({2, 0, 3, 0, 0, 0, 0});  // new event, first candidate, type 3
  NewsManager* news = Open();
  ASSERT_EQ(g->newsEvents.size(), 8u);
  EXPECT_EQ(g->newsEvents.front(), before[1]);
  EXPECT_EQ(g->newsEvents.back().eventType, 3);
  EXPECT_EQ(g->newsEvents.back().planetId, 3);  // 0, 1 named, 2 is home
  EXPECT_EQ(news->name, "Dune");
}

TEST_F(NewsTest, AnUnknownPlanetIdGivesAnEmptyName) {
  g->newsEvents = {Event(99, 6)};
  vx::Random::QueueInts({1});
  NewsManager* news = Open();
  EXPECT_EQ(news->newsText->text, "<b>ZNA - </b>\n" + X("newspaper_6"));
  EXPECT_EQ(news->GetPlanetName(-1), "");
  EXPECT_EQ(news->GetPlanetName(3), "Dune");
}

TEST_F(NewsTest, WithoutARoomMapTheLatestEventIsRepeated) {
  vx::Destroy(room->gameObject());
  Frames(1);
  g->newsEvents = {Event(1, 7)};
  vx::Random::QueueInts({2});  // a new event is due, but there is no map to place it on
  NewsManager* news = Open();
  EXPECT_EQ(g->newsEvents.size(), 1u);
  EXPECT_EQ(news->newsType, 7);
}

}  // namespace
}  // namespace game::test

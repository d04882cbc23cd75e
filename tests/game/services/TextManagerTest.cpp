// Text lookup rules, the stored language, and the reader of texts.json.
#include <fstream>

#include "tests/game/services/ServicesFixture.h"

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

TEST_F(ServicesTest, LookupRules) {
  // The list holds a duplicate id, one that differs by case and one with a single language, so
  // that each lookup rule has an entry to fail on.
  TextManager* t = MakeTexts({{"trips", {"Trips: ", "Fahrten: "}},
                              {"Trips", {"TRIPS", "FAHRTEN"}},
                              {"trips", {"second", "zweite"}},
                              {"short", {"only English"}}});
  struct Case { int lang; const char* id; const char* expected; };
  const Case cases[] = {
      {0, "trips", "Trips: "},  {1, "trips", "Fahrten: "},  // first of duplicates
      {0, "Trips", "TRIPS"},                                  // case matters
      {0, "missing", ""},       {1, "", ""},
      {0, "short", "only English"}, {1, "short", ""},        // never reads past an entry
      {5, "trips", ""},
  };
  for (const Case& c : cases) {
    // Any index is accepted, even 5 with two languages. The lookup answers with an empty text, and
    // the language stays at 5 rather than being corrected.
    t->SetCurrentLanguage(c.lang);
    EXPECT_EQ(t->GetText(c.id), c.expected) << c.lang << " " << c.id;
  }
  EXPECT_EQ(t->GetCurrentLanguage(), 5);
}

// The stored language is read at set-up and not looked at again, so the order matters: the first
// manager starts without a stored value, and the second after one has been written.
TEST_F(ServicesTest, LanguageFromStoreAtFirstSetUpAndSecondCatalogueRemovesItself) {
  TextManager* first = MakeTexts({{"a", {"A", "Ä"}}}, /*authoredLanguage=*/1);
  EXPECT_EQ(first->currentLanguage, 1) << "no stored Lang: the authored language";
  EXPECT_EQ(TextManager::instance.Get(), first);
  // Written after the first manager is set up, so it must affect the second (0) and leave the
  // first at 1.
  vx::PlayerPrefs::SetInt("Lang", 0);
  TextManager* second = MakeTexts({{"a", {"other", "andere"}}}, 1, "TextManager2");
  EXPECT_EQ(second->currentLanguage, 0) << "reads Lang before removing itself";
  runtime_->Frame(kFrame);
  EXPECT_EQ(TextManager::instance.Get(), first);
  EXPECT_EQ(first->GetText("a"), "Ä") << "the first keeps its language";
  // Only the duplicate component goes; its game object stays, as it may carry other things.
  EXPECT_NE(vx::GameObject::Find("TextManager2"), nullptr);
  EXPECT_EQ(vx::GameObject::Find("TextManager2")->GetComponent<TextManager>(), nullptr);
}

TEST_F(ServicesTest, LanguageChangeTellsListeners) {
  TextManager* t = MakeTexts({});
  int told = 0;
  // The listener list is static and outlives the manager, and this callback refers to a local
  // counter.
  TextManager::languageListeners.push_back([&] { ++told; });
  t->SetCurrentLanguage(1);
  // Cleared before the checks, so that no later language change calls into a variable that no
  // longer exists.
  TextManager::languageListeners.clear();
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(vx::PlayerPrefs::HasKey("Lang")) << "storing is the chooser's business";
}

TEST_F(ServicesTest, TextCatalogueLoadsAndBrokenEntriesAreNamed) {
  std::vector<TextEntry> entries;
  std::string error;
  ASSERT_TRUE(TextManager::LoadCatalogue(std::filesystem::path(VX_SOURCE_DIR) / "data/texts.json", entries, &error))
      << error;
  TextManager* t = MakeTexts(entries);
  // Ids are matched letter by letter, so odd spellings are part of the contract. Both
  // expressPenality and expressPenalety must have a text.
  for (const char* id : {"UI_confirm", "notEnoughMoney", "gameOverReason_3", "expressPenality", "expressPenalety",
                         "BusDiscription11", "TutorialRoute_0"})
    EXPECT_FALSE(t->GetText(id).empty()) << id;

  struct Case { const char* text; const char* mentions; };
  // Covers a missing text in the second entry, an empty text, an empty id, an id of the wrong type
  // and a wrong top-level key. An empty text is refused just as a missing one is.
  const Case cases[] = {
      {R"({"texts":[{"id":"a","en":"A","de":"Ä"},{"id":"b","en":"B"}]})", "texts[1].de: missing"},
      {R"({"texts":[{"id":"a","en":"A","de":""}]})", "texts[0] (\"a\").de: empty"},
      {R"({"texts":[{"id":"","en":"A","de":"B"}]})", "texts[0].id: empty"},
      {R"({"texts":[{"id":3,"en":"A","de":"B"}]})", "texts[0].id: expected a string"},
      {R"({"strings":[]})", "texts: missing"},
  };
  const auto file = data_.path() / "texts.json";
  for (const Case& c : cases) {
    std::ofstream(file) << c.text;
    // The string is reused, so clearing it keeps an old message from satisfying the checks for
    // this case.
    error.clear();
    EXPECT_FALSE(TextManager::LoadCatalogue(file, entries, &error)) << c.text;
    EXPECT_NE(error.find("texts.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

// An amount that the game appends to a text must not wrap away from its currency sign: a text
// ends in "$" and a non-breaking space, never a plain one.
TEST(TextCatalogue, AmountsStayWithTheirCurrencySign) {
  std::vector<TextEntry> entries;
  std::string error;
  ASSERT_TRUE(TextManager::LoadCatalogue(std::filesystem::path(VX_SOURCE_DIR) / "data/texts.json", entries, &error))
      << error;
  // The search is for a dollar sign followed by a plain space. A non-breaking space is two other
  // bytes in UTF-8 and does not match. Every language of an entry is checked.
  for (const TextEntry& e : entries)
    for (const std::string& text : e.text) EXPECT_EQ(text.find("$ "), std::string::npos) << e.id << ": " << text;
}

// The desktop build says "click" where the phone says "tap"; the other texts are the same.
TEST(TextCatalogue, DesktopWordingReplacesTheTapTexts) {
  const auto file = std::filesystem::path(VX_SOURCE_DIR) / "data/texts.json";
  std::vector<TextEntry> phone, desktop;
  std::string error;
  // The switch is static and takes effect when a catalogue is loaded, so the file is read twice,
  // once per setting, and the switch is put back to false afterwards.
  TextManager::desktopWording = false;
  ASSERT_TRUE(TextManager::LoadCatalogue(file, phone, &error)) << error;
  TextManager::desktopWording = true;
  ASSERT_TRUE(TextManager::LoadCatalogue(file, desktop, &error)) << error;
  TextManager::desktopWording = false;
  // The loop compares entries by index, which needs both lists to have the same length.
  ASSERT_EQ(phone.size(), desktop.size());
  for (size_t i = 0; i < phone.size(); ++i) {
    const std::string& en = desktop[i].text[0];
    const std::string& de = desktop[i].text[1];
    // The spaces around the word keep longer words that merely contain it from counting as a hit.
    EXPECT_EQ(en.find(" tap "), std::string::npos) << desktop[i].id;
    // Leaving out the first letter catches both "Tippe" and "tippe".
    EXPECT_EQ(de.find("ippe"), std::string::npos) << desktop[i].id;
    // Proves that a replacement took place: the phone text does contain the word and the desktop
    // text differs. Without this, a catalogue free of tap texts would pass.
    if (desktop[i].id == "map_legend") {
      EXPECT_NE(en, phone[i].text[0]);
      EXPECT_NE(phone[i].text[0].find("tap"), std::string::npos);
    }
    // The counterpart: a text without the word must come through unchanged.
    if (desktop[i].id == "trips") EXPECT_EQ(en, phone[i].text[0]);
  }
}

}  // namespace
}  // namespace game::test

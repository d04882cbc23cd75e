// The device services: which addresses reach the browser, and the headless services as the
// default that records what the game asked for.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DeviceServices.h"

namespace vx::test {
namespace {

// Runs a table of addresses through the URL check and through OpenUrl, then looks at what the
// headless services recorded. The installed service is shared by the whole process, so each test
// first calls Set(nullptr), which puts a fresh recorder in place. What that recorder holds
// afterwards shows which requests got through.
struct UrlCase {
  std::string url;
  bool opened;
};

TEST(DeviceServicesTest, OnlyPlainHttpAddressesAreOpened) {
  const UrlCase cases[] = {
      {"https://vexaloria.example/skyhopps", true},
      {"http://vexaloria.example", true},
      {"HTTPS://Vexaloria.Example/a?b=c&d=%20#top", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://vexaloria.example", false},
      {"mailto:bus@vexaloria.example", false},
      {" https://x", false},            // leading whitespace
      {"https://a b", false},           // a second word
      {"https://x\n", false},           // a trailing control character
      {"https://x\t--foo", false},
      {std::string("https://x\0y", 11), false},
      {"https://x\xC3\xA4", false},     // raw non-ASCII bytes
      {"https://", false},              // no host
      {"https:///etc/passwd", false},
      {"https:x", false},
      {"-https://x", false},
      {"", false},
      {"https://vexaloria.example:8443/a-b_c.d~e/f?g=h+i,j", true},
      {"http://127.0.0.1/x", true},
      {"http://[::1]:8080/", true},
      {"https://x/`reboot`", false},    // shell syntax that printable ASCII let through
      {"https://x/$(reboot)", false},
      {"https://x/a;reboot", false},
      {"https://x/'quoted'", false},
      {"https://x/<script>", false},
      {"https://x/\\share", false},
      {"https://x/\"", false},
      {"https://x/{a}|b^c", false},
      {"https://x/%zz", false},         // a broken escape
      {"https://x/%4", false},
      {"https://good.example@evil.example/", false},  // user info
      {"https://-bad.example/", false},
      {"https://a..b/", false},
      {"https://x:/", false},
      {"https://x:123456/", false},
      {"https://x:8o/", false},
      {"https://x/#a#b", false},
      {"https://" + std::string(3000, 'a'), false},
  };
  // Each refusal is logged, so stderr is muted during the table and switched on again at the end;
  // LastProblem() still has to work meanwhile.
  Log::SetStderrEnabled(false);
  DeviceServices::Set(nullptr);
  auto& recorder = dynamic_cast<HeadlessDeviceServices&>(DeviceServices::Get());
  for (const UrlCase& c : cases) {
    // PrintToString escapes control characters, which keeps the trace readable.
    SCOPED_TRACE(testing::PrintToString(c.url));
    recorder.openedUrls.clear();
    EXPECT_EQ(DeviceServices::IsOpenableUrl(c.url), c.opened);
    // OpenUrl must refuse by itself, without relying on callers to ask IsOpenableUrl first.
    EXPECT_EQ(DeviceServices::Get().OpenUrl(c.url), c.opened);
    if (c.opened) {
      ASSERT_EQ(recorder.openedUrls.size(), 1u);
      // The address arrives unchanged, capitals included.
      EXPECT_EQ(recorder.openedUrls[0], c.url);
    } else {
      EXPECT_TRUE(recorder.openedUrls.empty()) << "a refused address reached the platform";
      EXPECT_NE(Log::LastProblem().find("Refused"), std::string::npos) << "a refusal is logged";
    }
  }
  Log::SetStderrEnabled(true);
}

TEST(DeviceServicesTest, HeadlessServicesAreTheDefaultAndRecordShares) {
  DeviceServices::Set(nullptr);
  auto* recorder = dynamic_cast<HeadlessDeviceServices*>(&DeviceServices::Get());
  // The pointer form of the cast gives null for another type, so this stops the test before
  // recorder is used.
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(DeviceServices::Get().ShareText("Ride with us https://x", "Vexaloria Skyhopps"), ShareOutcome::Recorded);
  ASSERT_EQ(recorder->shared.size(), 1u);
  EXPECT_EQ(recorder->shared[0].text, "Ride with us https://x");
  EXPECT_EQ(recorder->shared[0].subject, "Vexaloria Skyhopps");
  EXPECT_EQ(DeviceServices::Get().lastNotice(), "") << "nothing was copied, so nothing to tell";

  // Installing a fresh one drops the old records.
  DeviceServices::Set(nullptr);
  // recorder still points to the earlier instance, so the new one is fetched through Get().
  EXPECT_TRUE(dynamic_cast<HeadlessDeviceServices&>(DeviceServices::Get()).shared.empty());
}

}  // namespace
}  // namespace vx::test

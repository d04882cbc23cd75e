// DeviceServices: the address check every platform shares, the installed instance, and the
// recording headless implementation.
#include "engine/platform/DeviceServices.h"

#include <cctype>

#include "engine/core/Log.h"

namespace vx {
namespace {

std::unique_ptr<DeviceServices>& Installed() {
  static std::unique_ptr<DeviceServices> services = std::make_unique<HeadlessDeviceServices>();
  return services;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Printable ASCII without the space: a browser (or the desktop's URL handler behind SDL) gets
// exactly one argument and nothing it could read as an option or a second word.
bool PlainUrlCharacters(std::string_view s) {
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return false;
  }
  return true;
}

}  // namespace

bool DeviceServices::IsOpenableUrl(std::string_view url) {
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) schemeLength = 8;
  else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
  else return false;
  const std::string_view rest = url.substr(schemeLength);
  // A host must follow: "https://" alone or "https:///path" names nothing.
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  return PlainUrlCharacters(url);
}

bool DeviceServices::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Refused to open the address '", std::string(url.substr(0, 200)), "': only http(s) addresses are opened");
    return false;
  }
  return OpenCheckedUrl(std::string(url));
}

DeviceServices& DeviceServices::Get() { return *Installed(); }

void DeviceServices::Set(std::unique_ptr<DeviceServices> services) {
  Installed() = services ? std::move(services) : std::make_unique<HeadlessDeviceServices>();
}

ShareOutcome HeadlessDeviceServices::ShareText(const std::string& text, const std::string& subject) {
  shared.push_back({text, subject});
  lastNotice_.clear();
  return shareOutcome;
}

bool HeadlessDeviceServices::OpenCheckedUrl(const std::string& url) {
  openedUrls.push_back(url);
  return true;
}

}  // namespace vx

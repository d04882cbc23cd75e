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

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A DNS name or an IPv4 address: labels of letters, digits and inner hyphens, joined by dots.
bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  std::size_t start = 0;
  while (start <= host.size()) {
    std::size_t dot = host.find('.', start);
    if (dot == std::string_view::npos) dot = host.size();
    const std::string_view label = host.substr(start, dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!IsAsciiAlnum(c) && c != '-') return false;
    start = dot + 1;
  }
  return true;
}

// "[...]": an IPv6 literal of hex digits, colons and (for a mapped IPv4 tail) dots.
bool IsIpLiteral(std::string_view host) {
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  for (char c : host.substr(1, host.size() - 2))
    if (!IsHex(c) && c != ':' && c != '.') return false;
  return true;
}

// Path, query and fragment: RFC 3986's unreserved characters, valid %HH escapes, "/:@?#" and
// the query's "&=+,". The other sub-delimiters ("$()!*';") are legal in a URL but are what a
// shell or a careless handler reads as syntax, and no address of ours needs them.
bool IsPathQueryFragment(std::string_view rest) {
  bool inFragment = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '%') {
      if (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2])) return false;
      i += 2;
      continue;
    }
    if (c == '#') {
      if (inFragment) return false;
      inFragment = true;
      continue;
    }
    if (IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') continue;
    if (c == '/' || c == ':' || c == '@' || c == '?' || c == '&' || c == '=' || c == '+' || c == ',') continue;
    return false;
  }
  return true;
}

}  // namespace

bool DeviceServices::IsOpenableUrl(std::string_view url) {
  if (url.size() > 2048) return false;
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) schemeLength = 8;
  else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
  else return false;
  const std::string_view rest = url.substr(schemeLength);
  // The authority runs to the first "/", "?" or "#"; no user info ("http://good@evil" misleads).
  const std::size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  std::string_view host = authority;
  if (const std::size_t colon = authority.rfind(':');
      colon != std::string_view::npos && (authority.front() != '[' || colon > authority.rfind(']'))) {
    const std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (c < '0' || c > '9') return false;
    host = authority.substr(0, colon);
  }
  if (!IsHostName(host) && !IsIpLiteral(host)) return false;
  return end == std::string_view::npos || IsPathQueryFragment(rest.substr(end));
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

// DeviceServices: what the game asks of the device outside its window — opening a web address
// in the browser and sharing a text. The desktop backend installs its SDL one; without a window
// the recording headless one answers, so tests can read what was asked.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// How a share request ended, so the caller can tell the player what happened.
enum class ShareOutcome {
  SheetShown,         // the platform's share sheet took the text (a phone)
  CopiedToClipboard,  // no sheet here: the text is on the clipboard (desktop)
  Recorded,           // nothing left the process (headless)
  Failed,
};

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;

  // Opens `url` in the browser; only plain http(s) addresses are passed on, anything else is
  // refused and logged. True when the platform accepted the address.
  bool OpenUrl(std::string_view url);
  // Offers `text` with `subject` to the platform's sharing.
  virtual ShareOutcome ShareText(const std::string& text, const std::string& subject) = 0;
  // An English line for the screen about the last share ("Copied to the clipboard"); empty when
  // there is nothing to tell.
  const std::string& lastNotice() const { return lastNotice_; }

  // A well-formed "http://" or "https://" (any case) address: a host name, IPv4 or [IPv6] host,
  // an optional port, no user info, and a path/query/fragment of RFC 3986 characters (without
  // the sub-delimiters "$()!*';"): what a browser can be handed without surprises.
  static bool IsOpenableUrl(std::string_view url);

  // The installed services; the headless ones until a backend installs its own.
  static DeviceServices& Get();
  // Installs `services` (nullptr: back to a fresh headless one).
  static void Set(std::unique_ptr<DeviceServices> services);

 protected:
  // Called with addresses that passed IsOpenableUrl only.
  virtual bool OpenCheckedUrl(const std::string& url) = 0;
  std::string lastNotice_;
};

// Records every call and opens nothing: the default without a window, and the tests' witness.
class HeadlessDeviceServices : public DeviceServices {
 public:
  struct Shared {
    std::string text, subject;
  };
  std::vector<std::string> openedUrls;  // the addresses that passed the check, in order
  std::vector<Shared> shared;
  ShareOutcome shareOutcome = ShareOutcome::Recorded;  // what ShareText answers (tests may change it)

  ShareOutcome ShareText(const std::string& text, const std::string& subject) override;

 protected:
  bool OpenCheckedUrl(const std::string& url) override;
};

}  // namespace vx

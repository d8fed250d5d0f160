// Linux: report descriptors from sysfs and access checks on /dev/hidraw*.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "device/HidPlatform.h"

namespace tessaline {
namespace {

// Installed by `cmake --install` and the Debian package.
constexpr const char* UdevRuleName = "70-tessaline.rules";

// "hidraw3" from "/dev/hidraw3"; empty for anything else, so that a path
// given by the user never steers where in sysfs we read.
std::string HidrawNode(const std::string& path) {
  const std::string prefix = "/dev/hidraw";
  // The prefix must stand at the very start, and a bare "/dev/hidraw" without a number is refused.
  if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size()) return {};
  // Digits alone may follow, so "/dev/hidraw3/../x" yields an empty name at the slash.
  for (std::size_t i = prefix.size(); i < path.size(); ++i) {
    if (path[i] < '0' || path[i] > '9') return {};
  }
  return path.substr(std::string("/dev/").size());
}

}  // namespace

std::optional<ReportLayout> SysfsReportLayout(const std::filesystem::path& sys, const std::string& path) {
  const std::string node = HidrawNode(path);
  if (node.empty()) return std::nullopt;
  std::ifstream file(sys / "class/hidraw" / node / "device/report_descriptor", std::ios::binary);
  if (!file) return std::nullopt;
  // Read byte for byte through stream buffer iterators, since a descriptor is binary and formatted
  // reads would skip bytes that look like white space.
  const std::vector<std::uint8_t> descriptor{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return ParseReportDescriptor(descriptor.data(), descriptor.size());
}

std::string SysfsKernelName(const std::filesystem::path& sys, const std::string& path) {
  const std::string node = HidrawNode(path);
  if (node.empty()) return {};
  std::error_code error;
  // Only the link's own text is read, not its target: a link ending in "/0003:04D8:003F.000A"
  // gives that last part. A missing node or link sets the error code instead of throwing, and the
  // name stays empty.
  const std::filesystem::path device = std::filesystem::read_symlink(sys / "class/hidraw" / node / "device", error);
  return error ? std::string() : device.filename().string();
}

std::optional<ReportLayout> PlatformReportLayout(const std::string& path) { return SysfsReportLayout("/sys", path); }

std::string PlatformKernelName(const std::string& path) { return SysfsKernelName("/sys", path); }

SeatState SeatOf(std::istream& seat, unsigned uid) {
  // Stays Unknown when the file could not be opened or has no ACTIVE_UID line.
  SeatState seated = SeatState::Unknown;
  for (std::string line; std::getline(seat, line);) {
    if (line.rfind("ACTIVE_UID=", 0) == 0) {
      // 11 is the length of "ACTIVE_UID=". The rest is compared as text, so "1000" matches uid
      // 1000 and an empty value counts as NotSeated.
      seated = line.substr(11) == std::to_string(uid) ? SeatState::Seated : SeatState::NotSeated;
    }
  }
  return seated;
}

bool PlatformAccessDenied(const std::string& path) {
  // A real open lets the kernel decide, access lists included, which the mode bits alone would not
  // show.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  // Still the errno of the failed open. A node that has vanished gives ENOENT and so false, and
  // the backend then reports a plain open failure.
  return errno == EACCES || errno == EPERM;
}

std::string UdevAccessDeniedText(const std::string& path, const std::string& installedRule, SeatState seated) {
  const std::string denied = "Permission denied opening the generator at " + path + ": ";
  // Tested before the seat, because without the rule it makes no difference who is seated.
  if (installedRule.empty()) {
    return denied + "the udev rule " + UdevRuleName +
           " is not installed; copy it to /etc/udev/rules.d/, "
           "run 'sudo udevadm control --reload-rules && sudo udevadm trigger' and plug the generator in again.";
  }
  if (seated == SeatState::NotSeated) {
    return denied + "the udev rule " + installedRule +
           " gives it only to the user seated at this machine, "
           "and this session (ssh or another user's) is not that user's.";
  }
  // Seated and Unknown both end here, so an unreadable seat file never blames the session.
  return denied + "the udev rule " + installedRule +
         " is installed; plug the generator in again, or run "
         "'sudo udevadm trigger' if the rule was installed after it was plugged in.";
}

std::string PlatformAccessDeniedText(const std::string& path) {
  std::string installed;
  // In udev's order of precedence, so the first hit is the copy that takes effect.
  for (const char* dir : {"/etc/udev/rules.d/", "/run/udev/rules.d/", "/usr/lib/udev/rules.d/", "/lib/udev/rules.d/"}) {
    const std::string rule = std::string(dir) + UdevRuleName;
    if (::access(rule.c_str(), F_OK) == 0) {
      installed = rule;
      break;
    }
  }
  // systemd-logind names the user of the active session on the first seat;
  // uaccess gives the device to that user alone.
  std::ifstream seat("/run/systemd/seats/seat0");
  return UdevAccessDeniedText(path, installed, SeatOf(seat, ::getuid()));
}

}  // namespace tessaline

// Linux: report descriptors from sysfs and access checks on /dev/hidraw*.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <vector>

#include "device/HidPlatform.h"

namespace tessaline {
namespace {

// "hidraw3" from "/dev/hidraw3"; empty for anything else, so that a path
// given by the user never steers where in sysfs we read.
std::string HidrawNode(const std::string& path) {
  const std::string prefix = "/dev/hidraw";
  if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size()) return {};
  for (std::size_t i = prefix.size(); i < path.size(); ++i) {
    if (path[i] < '0' || path[i] > '9') return {};
  }
  return path.substr(std::string("/dev/").size());
}

}  // namespace

std::optional<ReportLayout> PlatformReportLayout(const std::string& path) {
  const std::string node = HidrawNode(path);
  if (node.empty()) return std::nullopt;
  std::ifstream file("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<std::uint8_t> descriptor{std::istreambuf_iterator<char>(file),
                                             std::istreambuf_iterator<char>()};
  return ParseReportDescriptor(descriptor.data(), descriptor.size());
}

bool PlatformAccessDenied(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return errno == EACCES || errno == EPERM;
}

std::string PlatformAccessHint() {
  return "The udev rule that lets you use the generator is missing. Install it from the "
         "Tessaline sources with\n"
         "  sudo cp resources/70-tessaline.rules /etc/udev/rules.d/\n"
         "  sudo udevadm control --reload-rules && sudo udevadm trigger\n"
         "then plug the generator in again.";
}

}  // namespace tessaline

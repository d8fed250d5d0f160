#include "EmulatedGenerators.h"

#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <umockdev.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

namespace tessaline::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned HidrawMajor = 245;
constexpr int BusUsb = 3;

// An emulated node always polls readable, so every hidapi read reaches the
// node. A read with nothing due is held this long (the transfer worker's
// read slice) and then ends with EAGAIN, which hidapi takes as a poll that
// timed out; a held read ends at once when its answer becomes due.
constexpr auto ReadHold = std::chrono::milliseconds(20);

// Reports queued for one open handle: the kernel gives every reader of a
// hidraw node its own copy of each input report.
struct HandleQueue {
  std::mutex mutex;  // guards reports: filled by a write's handler, emptied by reads
  std::deque<std::pair<Clock::time_point, ReportImage>> reports;
};

// What one open handle of a node is: the node's plug-in it was opened on
// (later ones see a dead handle) and its input.
struct Handle {
  int Node = 0;
  std::uint64_t Plugging = 0;
  std::shared_ptr<HandleQueue> Input = std::make_shared<HandleQueue>();
};

struct Node {
  std::string Serial;
  EmulatedDescriptor Descriptor = EmulatedDescriptor::Generator;
  TDeviceSettings Settings = SimulatedGenerator::FactorySettings();
  SimulatedMisbehaviour Odd;
  KernelFaults Faults;
  bool Present = false;
  std::uint64_t Plugging = 0;
  int WritesTaken = 0;
  int Opens = 0;
  std::string UsbPath;
  std::string HidrawPath;
  UMockdevIoctlBase* Handler = nullptr;             // attached once, kept across plug-ins
  std::vector<std::weak_ptr<HandleQueue>> Readers;  // of the current plug-in
};

std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFFu);
  return text;
}

}  // namespace

struct EmulatedGenerators::Bed {
  EmulatedGenerators* Owner = nullptr;
  UMockdevTestbed* Testbed = nullptr;
  std::string Root;
  // Guards every member below and the testbed's files: the test's thread
  // plugs and sets, umockdev's worker thread answers the nodes.
  std::mutex Mutex;
  std::map<int, Node> Nodes;
  unsigned HidDevices = 0;  // counts HID devices made: each has a new kernel name

  Node& At(int node) {
    const auto found = Nodes.find(node);
    if (found == Nodes.end()) throw std::logic_error("no emulated node " + std::to_string(node));
    return found->second;
  }
};

namespace {

Handle* HandleOf(UMockdevIoctlClient* client) {
  return static_cast<Handle*>(g_object_get_data(G_OBJECT(client), "tessaline-handle"));
}

// The node a live handle belongs to; nullptr when the handle's generator
// has gone (its node was unplugged since it was opened).
Node* LiveNode(EmulatedGenerators::Bed& bed, const Handle& handle) {
  const auto found = bed.Nodes.find(handle.Node);
  if (found == bed.Nodes.end() || !found->second.Present || found->second.Plugging != handle.Plugging) return nullptr;
  return &found->second;
}

void Fail(UMockdevIoctlClient* client, int error) { umockdev_ioctl_client_complete(client, -1, error); }

void Resolved(UMockdevIoctlClient* client, std::size_t length, const void* bytes) {
  GError* error = nullptr;
  UMockdevIoctlData* data = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, length, &error);
  if (data == nullptr) {
    g_clear_error(&error);
    Fail(client, EFAULT);
    return;
  }
  umockdev_ioctl_data_update(data, 0, static_cast<guint8*>(const_cast<void*>(bytes)), static_cast<gint>(length));
  g_object_unref(data);
  umockdev_ioctl_client_complete(client, 0, 0);
}

struct Context {
  EmulatedGenerators::Bed* Bed;
  int Node;
};

void Connected(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer user) {
  auto* context = static_cast<Context*>(user);
  auto* handle = new Handle;
  handle->Node = context->Node;
  {
    std::lock_guard lock(context->Bed->Mutex);
    Node& node = context->Bed->At(context->Node);
    handle->Plugging = node.Plugging;
    ++node.Opens;
    node.Readers.push_back(handle->Input);
  }
  g_object_set_data_full(G_OBJECT(client), "tessaline-handle", handle,
                         [](gpointer data) { delete static_cast<Handle*>(data); });
}

gboolean HandleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer user) {
  auto* context = static_cast<Context*>(user);
  const Handle* handle = HandleOf(client);
  std::lock_guard lock(context->Bed->Mutex);
  Node* node = handle ? LiveNode(*context->Bed, *handle) : nullptr;
  if (node == nullptr) {
    Fail(client, ENODEV);
    return TRUE;
  }
  const std::vector<std::uint8_t> descriptor = DescriptorBytes(node->Descriptor);
  switch (umockdev_ioctl_client_get_request(client)) {
    case HIDIOCGRDESCSIZE: {
      const int size = static_cast<int>(descriptor.size());
      Resolved(client, sizeof size, &size);
      return TRUE;
    }
    case HIDIOCGRDESC: {
      hidraw_report_descriptor whole{};
      whole.size = static_cast<__u32>(descriptor.size());
      std::copy(descriptor.begin(), descriptor.end(), whole.value);
      Resolved(client, sizeof whole, &whole);
      return TRUE;
    }
    case HIDIOCGRAWINFO: {
      hidraw_devinfo info{};
      info.bustype = BusUsb;
      info.vendor = static_cast<__s16>(GeneratorVendorId);
      info.product = static_cast<__s16>(GeneratorProductId);
      Resolved(client, sizeof info, &info);
      return TRUE;
    }
    default: Fail(client, ENOTTY); return TRUE;
  }
}

// Hands the first due report to a read, or says none is due.
bool Deliver(UMockdevIoctlClient* client, HandleQueue& queue, std::optional<std::size_t> inputLength) {
  std::lock_guard lock(queue.mutex);
  if (queue.reports.empty() || queue.reports.front().first > Clock::now()) return false;
  const ReportImage report = queue.reports.front().second;
  queue.reports.pop_front();
  // The kernel hands the report as the device sent it, cut to what the
  // reader asked for; unnumbered reports come without their ID byte.
  std::vector<std::uint8_t> sent(inputLength.value_or(PayloadLength), 0);
  std::copy_n(report.begin() + 1, std::min(sent.size(), PayloadLength), sent.begin());
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  const std::size_t length = std::min(sent.size(), static_cast<std::size_t>(arg->data_len));
  umockdev_ioctl_data_update(arg, 0, sent.data(), static_cast<gint>(length));
  umockdev_ioctl_client_complete(client, static_cast<glong>(length), 0);
  return true;
}

struct HeldRead {
  EmulatedGenerators::Bed* Bed;
  UMockdevIoctlClient* Client;  // a reference of its own
};

// Ends a read: a failure of the node, the due report, or EAGAIN.
// `hold`: a read with nothing due waits a little first.
void AnswerRead(EmulatedGenerators::Bed& bed, UMockdevIoctlClient* client, bool hold) {
  const Handle* handle = HandleOf(client);
  std::optional<std::size_t> inputLength;
  Clock::time_point due = Clock::now() + ReadHold;
  {
    std::lock_guard lock(bed.Mutex);
    Node* node = handle ? LiveNode(bed, *handle) : nullptr;
    if (node == nullptr) return Fail(client, EIO);
    if (node->Faults.ReadErrno != 0) return Fail(client, node->Faults.ReadErrno);
    if (node->Odd.FailRead) return Fail(client, EIO);
    inputLength = node->Faults.InputLength;
  }
  if (Deliver(client, *handle->Input, inputLength)) return;
  if (!hold) return Fail(client, EAGAIN);
  {
    std::lock_guard lock(handle->Input->mutex);
    if (!handle->Input->reports.empty()) due = std::min(due, handle->Input->reports.front().first);
  }
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
  GSource* timer = g_timeout_source_new(static_cast<guint>(std::max<std::int64_t>(wait.count(), 0) + 1));
  g_source_set_callback(
      timer,
      [](gpointer data) -> gboolean {
        auto* held = static_cast<HeldRead*>(data);
        AnswerRead(*held->Bed, held->Client, false);
        return G_SOURCE_REMOVE;
      },
      new HeldRead{&bed, UMOCKDEV_IOCTL_CLIENT(g_object_ref(client))},
      [](gpointer data) {
        auto* held = static_cast<HeldRead*>(data);
        g_object_unref(held->Client);
        delete held;
      });
  g_source_attach(timer, g_main_context_get_thread_default());
  g_source_unref(timer);
}

gboolean HandleRead(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer user) {
  AnswerRead(*static_cast<Context*>(user)->Bed, client, true);
  return TRUE;
}

gboolean HandleWrite(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer user) {
  auto* context = static_cast<Context*>(user);
  EmulatedGenerators::Bed& bed = *context->Bed;
  const Handle* handle = HandleOf(client);
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  const auto length = static_cast<std::size_t>(arg->data_len);
  bool vanish = false;
  {
    std::lock_guard lock(bed.Mutex);
    Node* node = handle ? LiveNode(bed, *handle) : nullptr;
    if (node == nullptr) return Fail(client, ENODEV), TRUE;
    if (node->Faults.WriteErrno != 0) return Fail(client, node->Faults.WriteErrno), TRUE;
    if (node->Odd.FailWrite) return Fail(client, EPIPE), TRUE;
    // The first byte is the report number; the device gets what follows.
    const std::optional<ReportImage> answer = TakeOutputReport(node->Settings, node->Odd, arg->data, length);
    ++node->WritesTaken;
    if (answer && !(node->Faults.SilentAfterWrites && node->WritesTaken > *node->Faults.SilentAfterWrites)) {
      const auto due = Clock::now() + node->Odd.AnswerDelay;
      for (const std::weak_ptr<HandleQueue>& reader : node->Readers) {
        if (const auto queue = reader.lock()) {
          std::lock_guard queued(queue->mutex);
          queue->reports.emplace_back(due, *answer);
        }
      }
    }
    vanish = node->Odd.VanishDuringTransfer ||
             (node->Faults.VanishAfterWrites && node->WritesTaken >= *node->Faults.VanishAfterWrites);
  }
  umockdev_ioctl_client_complete(client, static_cast<glong>(length), 0);
  // As when the cable is pulled right after the device took the report.
  if (vanish) bed.Owner->Unplug(context->Node);
  return TRUE;
}

}  // namespace

std::vector<std::uint8_t> DescriptorBytes(EmulatedDescriptor descriptor) {
  // Vendor page 0xFF00, one application collection, 8-bit fields; the
  // count says how many bytes each report has.
  const std::uint8_t count = descriptor == EmulatedDescriptor::EightByte ? 8 : 64;
  std::vector<std::uint8_t> bytes = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01};
  if (descriptor == EmulatedDescriptor::Numbered) bytes.insert(bytes.end(), {0x85, 0x01});
  bytes.insert(bytes.end(), {0x19, 0x01,  0x29, count, 0x15, 0x00, 0x26, 0xFF,  0x00, 0x75, 0x08,
                             0x95, count, 0x81, 0x00,  0x19, 0x01, 0x29, count, 0x91, 0x00, 0xC0});
  return bytes;
}

std::string EmulatedGenerators::Unavailable() {
  if (!std::filesystem::exists(TESSALINE_UMOCKDEV_PRELOAD)) {
    return std::string("umockdev's preload library ") + TESSALINE_UMOCKDEV_PRELOAD +
           " is missing (scripts/setup installs umockdev)";
  }
  const char* preload = std::getenv("LD_PRELOAD");
  if (preload == nullptr || std::strstr(preload, "libumockdev-preload") == nullptr) {
    return std::string("not started under umockdev's preload library (ctest starts it so; by hand: LD_PRELOAD=") +
           TESSALINE_UMOCKDEV_PRELOAD + ")";
  }
  return {};
}

EmulatedGenerators::EmulatedGenerators() : bed_(std::make_unique<Bed>()) {
  bed_->Owner = this;
  bed_->Testbed = umockdev_testbed_new();
  gchar* root = umockdev_testbed_get_root_dir(bed_->Testbed);
  bed_->Root = root;
  g_free(root);
  std::filesystem::create_directories(bed_->Root + "/dev");
}

EmulatedGenerators::~EmulatedGenerators() {
  for (auto& [number, node] : bed_->Nodes) {
    if (node.Handler == nullptr) continue;
    umockdev_testbed_detach_ioctl(bed_->Testbed, Path(number).c_str(), nullptr);
    g_object_unref(node.Handler);
  }
  g_object_unref(bed_->Testbed);
}

std::string EmulatedGenerators::Path(int node) { return "/dev/hidraw" + std::to_string(node); }

int EmulatedGenerators::Plug(const std::string& serial, const TDeviceSettings& settings, EmulatedDescriptor descriptor,
                             std::optional<int> wanted) {
  std::lock_guard lock(bed_->Mutex);
  int number = 0;
  if (wanted) {
    number = *wanted;
  } else {
    while (bed_->Nodes.count(number) != 0 && bed_->Nodes[number].Present) ++number;
  }
  Node& node = bed_->Nodes[number];
  if (node.Present) throw std::logic_error("node " + std::to_string(number) + " is taken");
  node.Serial = serial;
  node.Descriptor = descriptor;
  node.Settings = settings;
  node.Present = true;
  ++node.Plugging;
  node.Readers.clear();

  const unsigned hid = ++bed_->HidDevices;
  const std::string usbName = "1-" + std::to_string(hid);
  const std::string hidName = "0003:04D8:003F." + Hex4(hid);
  const std::string vendor = "04d8", product = "003f";
  UMockdevTestbed* tb = bed_->Testbed;
  gchar* usb = umockdev_testbed_add_device(tb, "usb", usbName.c_str(), nullptr, "idVendor", vendor.c_str(), "idProduct",
                                           product.c_str(), "manufacturer", "Kestravon LLC", "product",
                                           "Pilot-carrier generator", "serial", serial.c_str(), nullptr, "DEVTYPE",
                                           "usb_device", nullptr);
  gchar* interface = umockdev_testbed_add_device(tb, "usb", (usbName + ":1.0").c_str(), usb, "bInterfaceNumber", "00",
                                                 nullptr, "DEVTYPE", "usb_interface", nullptr);
  gchar* hidPath = umockdev_testbed_add_device(
      tb, "hid", hidName.c_str(), interface, nullptr, "HID_ID", "0003:000004D8:0000003F", "HID_NAME",
      "Kestravon LLC Pilot-carrier generator", "HID_UNIQ", serial.c_str(), nullptr);
  std::vector<std::uint8_t> bytes = DescriptorBytes(descriptor);
  umockdev_testbed_set_attribute_binary(tb, hidPath, "report_descriptor", bytes.data(),
                                        static_cast<gint>(bytes.size()));

  const std::string devName = Path(number);
  // The node file and the link to the HID device are the kernel's work
  // that umockdev leaves to us; both exist before udev tells of the node.
  std::ofstream(bed_->Root + devName).close();
  const std::string raw = "hidraw" + std::to_string(number);
  gchar* hidraw = umockdev_testbed_add_device(tb, "hidraw", raw.c_str(), hidPath, "dev",
                                              (std::to_string(HidrawMajor) + ":" + std::to_string(number)).c_str(),
                                              nullptr, "DEVNAME", devName.c_str(), nullptr);
  umockdev_testbed_set_attribute_link(tb, hidraw, "device", ("../../" + hidName).c_str());
  node.UsbPath = usb;
  node.HidrawPath = hidraw;
  g_free(usb);
  g_free(interface);
  g_free(hidPath);
  g_free(hidraw);

  if (node.Handler == nullptr) {
    node.Handler = umockdev_ioctl_base_new();
    auto* context = new Context{bed_.get(), number};
    g_signal_connect_data(
        node.Handler, "client-connected", G_CALLBACK(Connected), context,
        [](gpointer data, GClosure*) { delete static_cast<Context*>(data); }, GConnectFlags{});
    g_signal_connect(node.Handler, "handle-ioctl", G_CALLBACK(HandleIoctl), context);
    g_signal_connect(node.Handler, "handle-read", G_CALLBACK(HandleRead), context);
    g_signal_connect(node.Handler, "handle-write", G_CALLBACK(HandleWrite), context);
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(tb, devName.c_str(), node.Handler, &error)) {
      const std::string why = error ? error->message : "no reason given";
      g_clear_error(&error);
      throw std::runtime_error("cannot answer " + devName + ": " + why);
    }
  }
  return number;
}

void EmulatedGenerators::Unplug(int number) {
  std::lock_guard lock(bed_->Mutex);
  Node& node = bed_->At(number);
  if (!node.Present) return;
  node.Present = false;
  node.Readers.clear();
  node.Odd = {};
  node.Faults = {};
  std::error_code ignored;
  std::filesystem::remove(bed_->Root + Path(number), ignored);
  // The kernel tells of the node first, then of the devices above it.
  umockdev_testbed_uevent(bed_->Testbed, node.HidrawPath.c_str(), "remove");
  umockdev_testbed_uevent(bed_->Testbed, node.UsbPath.c_str(), "remove");
  umockdev_testbed_remove_device(bed_->Testbed, node.UsbPath.c_str());
  // umockdev leaves the node's record and the class and bus links to the
  // devices behind; a replug onto the same node needs its name free again.
  std::filesystem::remove(bed_->Root + "/dev/.node/hidraw" + std::to_string(number), ignored);
  for (const char* links : {"/sys/class", "/sys/bus", "/sys/dev"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bed_->Root + links, ignored)) {
      if (entry.is_symlink(ignored) && !std::filesystem::exists(entry.path(), ignored)) {
        std::filesystem::remove(entry.path(), ignored);
      }
    }
  }
}

TDeviceSettings EmulatedGenerators::Settings(int node) const {
  std::lock_guard lock(bed_->Mutex);
  return bed_->At(node).Settings;
}

void EmulatedGenerators::SetSettings(int node, const TDeviceSettings& settings) {
  std::lock_guard lock(bed_->Mutex);
  bed_->At(node).Settings = settings;
}

void EmulatedGenerators::SetMisbehaviour(int node, const SimulatedMisbehaviour& misbehaviour) {
  std::lock_guard lock(bed_->Mutex);
  bed_->Nodes[node].Odd = misbehaviour;
}

void EmulatedGenerators::SetKernelFaults(int node, const KernelFaults& faults) {
  std::lock_guard lock(bed_->Mutex);
  bed_->Nodes[node].Faults = faults;
}

int EmulatedGenerators::WritesTaken(int node) const {
  std::lock_guard lock(bed_->Mutex);
  return bed_->At(node).WritesTaken;
}

int EmulatedGenerators::Opens(int node) const {
  std::lock_guard lock(bed_->Mutex);
  return bed_->At(node).Opens;
}

}  // namespace tessaline::testing

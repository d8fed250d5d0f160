// Why no generator is found: each case through the HID backend seam, with
// the devices of a bench that show it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/GeneratorDiagnosis.h"
#include "device/SimulatedBus.h"
#include "device/SimulatedGenerator.h"

namespace tessaline {
namespace {

// Simulated devices, some of which the system refuses to open with the
// backend's own words.
class RefusingBackend : public HidBackend {
 public:
  SimulatedBus Bus;
  // A path listed here still shows up in Enumerate, which goes straight to the bus; only opening
  // it fails. That is how a device can be seen yet not opened.
  std::map<std::string, std::string> Refusals;  // path -> why

  std::vector<HidDeviceInfo> Enumerate() override { return Bus.Enumerate(); }
  std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) override {
    // The refusal is checked before the bus, so it wins even for an attached device that would
    // otherwise open.
    if (const auto refused = Refusals.find(path); refused != Refusals.end()) {
      error = refused->second;
      return nullptr;
    }
    return Bus.Open(path, error);
  }
};

// The serial number is derived from the path, so "gen" gives "SN-gen", the text the "answers" row
// expects in its line.
SimulatedIdentity Identity(const std::string& path, std::uint16_t product = GeneratorProductId) {
  SimulatedIdentity identity;
  identity.Path = path;
  identity.SerialNumber = "SN-";
  identity.SerialNumber += path;
  identity.ProductId = product;
  return identity;
}

TEST(GeneratorDiagnosis, TellsEachCaseInTheOperatorsWords) {
  const std::string denied =
      "Permission denied opening the generator at gen: the udev rule 70-tessaline.rules is not installed; copy it";
  struct Case {
    const char* Name;
    std::uint16_t Product;  // of the one device on the bench; 0: none
    std::string Refusal;    // the system's words when it does not open
    bool Silent;            // opens but never answers
    GeneratorCase Expected;
    std::string Line;  // what the line begins with (after "gen: " where a device is named)
  };
  // The two refusal rows differ only in the system's words: the one starting "Permission denied"
  // must give NoPermission, the other CannotOpen.
  const std::vector<Case> cases = {
      {"nothing", 0, "", false, GeneratorCase::NotSeen, "No 04d8:003f device is seen: the generator is not plugged in"},
      {"another device", 0xc31c, "", false, GeneratorCase::NotSeen, "No 04d8:003f device is seen"},
      {"permission", GeneratorProductId, denied, false, GeneratorCase::NoPermission,
       std::string("gen: a generator is seen, but this user may not open it. ").append(denied)},
      {"other refusal", GeneratorProductId, "The device reports 64-byte input reports.", false,
       GeneratorCase::CannotOpen, "gen: a generator is seen, but it cannot be opened. The device reports"},
      {"silent", GeneratorProductId, "", true, GeneratorCase::NotAnswering,
       "gen: a device with the generator's IDs opens but does not answer as a generator (Time out operation.)"},
      {"answers", GeneratorProductId, "", false, GeneratorCase::Answers, "gen: the generator SN-gen answers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh backend for each row keeps one row's refusals and attached devices out of the next.
    RefusingBackend backend;
    SimulatedGenerator device(Identity("gen", c.Product));
    // With product 0 the device is built but never attached, so the diagnosis meets an empty bus.
    if (c.Product != 0) backend.Bus.Attach(device);
    if (!c.Refusal.empty()) backend.Refusals["gen"] = c.Refusal;
    SimulatedMisbehaviour silent;
    silent.NeverAnswer = true;
    if (c.Silent) device.SetMisbehaviour(silent);

    const GeneratorDiagnosis diagnosis = DiagnoseGenerators(backend);
    // Devices also counts a device with other IDs: the 0xc31c row expects one entry although its
    // case is NotSeen. ASSERT stops the test here, before front() could run on an empty vector.
    ASSERT_EQ(diagnosis.Devices.size(), c.Product != 0 ? 1u : 0u);
    if (c.Product != 0) {
      // Opens is about opening alone, so the silent device must still report true.
      EXPECT_EQ(diagnosis.Devices.front().Opens, c.Refusal.empty());
    }
    ASSERT_EQ(diagnosis.Cases.size(), 1u);
    EXPECT_EQ(diagnosis.Cases.front(), c.Expected);
    ASSERT_EQ(diagnosis.Lines.size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with c.Line; whatever follows is left unchecked.
    EXPECT_EQ(diagnosis.Lines.front().rfind(c.Line, 0), 0u) << diagnosis.Lines.front();
  }
}

TEST(GeneratorDiagnosis, NamesEachDeviceWithTheGeneratorsIds) {
  RefusingBackend backend;
  SimulatedGenerator keyboard(Identity("kbd", 0xc31c));
  SimulatedGenerator refused(Identity("a"));
  SimulatedGenerator answering(Identity("b"));
  for (SimulatedGenerator* device : {&keyboard, &refused, &answering}) backend.Bus.Attach(*device);
  backend.Refusals["a"] = "Permission denied opening the HID device a.";
  const GeneratorDiagnosis diagnosis = DiagnoseGenerators(backend);
  EXPECT_EQ(diagnosis.Devices.size(), 3u);
  // Three devices give two cases: the keyboard adds no NotSeen once others have the generator's
  // IDs. The order matters too, with refused "a" before answering "b".
  EXPECT_EQ(diagnosis.Cases, (std::vector<GeneratorCase>{GeneratorCase::NoPermission, GeneratorCase::Answers}));
}

}  // namespace
}  // namespace tessaline

/*
 * Sorts what the system shows into cases the operator can act on. A first pass tries to open every
 * HID device and keeps the outcome; a second takes only those with the generator's IDs and, where
 * the first open succeeded, checks them out through a controller and reads their settings. Each
 * such device adds one case and one line, and a single "not seen" entry stands in when there are
 * none.
 */
#include "device/GeneratorDiagnosis.h"

#include "core/OperatorText.h"
#include "device/HidController.h"
#include "device/OpenedGenerator.h"

namespace tessaline {
namespace {

// Both platforms' refusal of an open for want of access begins so.
bool IsPermissionRefusal(const std::string& why) { return why.rfind("Permission denied", 0) == 0; }

// Checks the device at `index` out, as discovery does, and reads it.
SessionResult ReadDevice(HidController& controller, int index, std::string& openError) {
  OpenedGenerator generator(controller, index);
  // Copied out because the generator ends with this function; the caller uses it to tell a failed
  // check-out from a failed read.
  openError = generator.OpenError();
  if (!generator.IsOpen()) return {};
  return generator.Session().Read();
}

}  // namespace

GeneratorDiagnosis DiagnoseGenerators(HidBackend& backend) {
  GeneratorDiagnosis diagnosis;
  for (const HidDeviceInfo& info : backend.Enumerate()) {
    SeenDevice seen{info, false, {}};
    seen.Opens = backend.Open(info.Path, seen.Why) != nullptr;
    diagnosis.Devices.push_back(std::move(seen));
  }
  HidController controller(backend);
  controller.DeviceNotice();
  for (const SeenDevice& seen : diagnosis.Devices) {
    if (!IsGenerator(seen.Info.VendorId, seen.Info.ProductId)) continue;
    const std::string& path = seen.Info.Path;
    GeneratorCase found = GeneratorCase::CannotOpen;
    std::string line;
    if (!seen.Opens) {
      // Only a reason that starts with the refusal text counts as missing permission; the same
      // words further along give CannotOpen.
      found = IsPermissionRefusal(seen.Why) ? GeneratorCase::NoPermission : GeneratorCase::CannotOpen;
      line = Fill(found == GeneratorCase::NoPermission
                      ? OPERATOR_TEXT("Operator", "%1: a generator is seen, but this user may not open it. %2")
                      : OPERATOR_TEXT("Operator", "%1: a generator is seen, but it cannot be opened. %2"),
                  {path, seen.Why});
    } else {
      // The controller is asked by position in its own list, so the device is looked up there by
      // path. If it is no longer listed, the index stays -1, no read is tried and the device ends
      // as not answering.
      int index = -1;
      const auto& devices = controller.Devices();
      for (std::size_t i = 0; i < devices.size(); ++i) {
        if (devices[i]->Info().Path == path) index = static_cast<int>(i);
      }
      std::string openError;
      const SessionResult read = index < 0 ? SessionResult{} : ReadDevice(controller, index, openError);
      if (read.Outcome == SessionOutcome::Read) {
        found = GeneratorCase::Answers;
        line = Fill(OPERATOR_TEXT("Operator", "%1: the generator %2 answers."), {path, seen.Info.SerialNumber});
      } else {
        found = GeneratorCase::NotAnswering;
        // A check-out error explains more than the read's outcome, so it is shown first when there
        // is one.
        line = Fill(OPERATOR_TEXT("Operator",
                                  "%1: a device with the generator's IDs opens but does not answer as a generator "
                                  "(%2). It may be another board with these generic IDs, or the generator needs "
                                  "plugging in again."),
                    {path, openError.empty() ? WordsFor(read).Message : openError});
      }
    }
    // Cases and Lines grow together and share an index, but not with Devices: if only the second
    // of three devices has the IDs, Cases[0] belongs to Devices[1].
    diagnosis.Cases.push_back(found);
    diagnosis.Lines.push_back(std::move(line));
  }
  if (diagnosis.Cases.empty()) {
    diagnosis.Cases.push_back(GeneratorCase::NotSeen);
    diagnosis.Lines.emplace_back(
        OPERATOR_TEXT("Operator",
                      "No 04d8:003f device is seen: the generator is not plugged in, or its cable or hub does "
                      "not connect it."));
  }
  return diagnosis;
}

}  // namespace tessaline

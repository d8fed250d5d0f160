#pragma once
// Settings files of the window's context menu: what the generator holds saved
// as a readable profile (as `tessaline-cli read --profile` writes it), and a
// profile in either form (or the JSON of `read --json`) applied through the
// editing model. The texts of their dialogs and messages live here.

#include <functional>
#include <optional>

#include "core/Expected.h"
#include "core/SettingsReport.h"

class QWidget;

namespace tessaline {

// Asks for a file, then reads the generator afresh through `readGenerator`
// (nullopt when it did not answer; the operator has been told why) and saves
// what it holds; a message says where it was saved, or why it could not be:
// settings that a profile cannot name (a level outside 10 to 30 dBmV, say),
// or a file that cannot be written.
void SaveSettingsToFile(QWidget* parent, const std::function<std::optional<TDeviceSettings>()>& readGenerator);

// Asks for a file and hands its settings to `apply`, which takes them as the
// operator's changes or gives the reason it cannot; true when taken. Nothing
// is handed on from a file that cannot be read or is no settings JSON; a
// message says why, and why `apply` refused.
bool ApplySettingsFromFile(QWidget* parent, const std::function<Expected<void>(const TDeviceSettings&)>& apply);

}  // namespace tessaline

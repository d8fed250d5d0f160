#pragma once
// Settings files of the window's context menu: what the generator holds saved
// as a readable profile (as `tessaline-cli read --profile` writes it), and a
// profile in either form (or the JSON of `read --json`) applied through the
// editing model. The texts of their dialogs and messages live here.

#include <QString>
#include <functional>
#include <optional>

#include "core/Expected.h"
#include "core/SettingsReport.h"

class QString;
class QWidget;

namespace tessaline {

// Asks for a file, then reads the generator afresh through `readGenerator`
// (nullopt when it did not answer; the operator has been told why) and saves
// what it holds; a message says where it was saved, or why it could not be:
// settings that a profile cannot name (a level outside 10 to 30 dBmV, say;
// told before any file is asked for), or a file that cannot be written.
void SaveSettingsToFile(QWidget* parent, const std::function<std::optional<TDeviceSettings>()>& readGenerator);

// The settings profile in the file at `path`, or why it cannot be read: a
// file that does not open, or that is no settings JSON.
Expected<TDeviceSettings> ReadProfileFile(const QString& path);

// Takes a profile's settings as the operator's changes, or gives the reason
// it cannot.
using ApplyProfile = std::function<Expected<void>(const TDeviceSettings&)>;

// Asks for a file and hands its settings to `apply`; true when taken, for
// the caller to commit as any change. Nothing is handed on from a file that
// cannot be read or is no settings JSON; a message says why, and why `apply`
// refused.
bool ApplySettingsFromFile(QWidget* parent, const ApplyProfile& apply);

// A profile opened from the desktop (or the recent list) for the generator
// that holds `held`, just read: lists each field in which the generator
// differs from what the profile would leave on it and asks before `apply`
// takes the profile; true when the operator said yes and it was taken,
// for the caller to commit. A generator that holds the profile already is
// told so and nothing is asked; a file that cannot be read or used is
// refused with why, as ApplySettingsFromFile does.
bool ApplyProfileAfterAsking(QWidget* parent, const ApplyProfile& apply, const TDeviceSettings& held,
                             const QString& path);

}  // namespace tessaline

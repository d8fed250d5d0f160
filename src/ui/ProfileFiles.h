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

class SettingsModel;

// Reads the generator afresh through `readGenerator` (nullopt when it did
// not answer; the operator has been told why), then asks for a file and saves
// what it holds; a message says where it was saved, or why it could not be:
// settings that a profile cannot name (a level outside 10 to 30 dBmV, say;
// told before any file is asked for), or a file that cannot be written.
void SaveSettingsToFile(QWidget* parent, const std::function<std::optional<TDeviceSettings>()>& readGenerator);

// The settings profile in the file at `path`, or why it cannot be read: a
// file that does not open, or that is no settings JSON.
Expected<TDeviceSettings> ReadProfileFile(const QString& path);

// Asks for a file and hands its settings to `model` as the operator's
// changes; true when the model took them, for the caller to commit as any
// change. Nothing changes from a file that cannot be read, is no settings
// JSON, or holds settings the window cannot show: a message says why.
bool ApplySettingsFromFile(QWidget* parent, SettingsModel& model);

// A profile opened from the desktop (or the recent list) for the generator
// that holds `held`, just read: lists each field in which the generator
// differs from what the profile would leave on it and asks before `model`
// takes the profile; true when the operator said yes and the model took it,
// for the caller to commit. A generator that holds the profile already is
// told so and nothing is asked; a file that cannot be read or used is
// refused with why, as ApplySettingsFromFile does.
bool ApplyProfileAfterAsking(QWidget* parent, SettingsModel& model, const TDeviceSettings& held, const QString& path);

}  // namespace tessaline

#pragma once
// A profile set against what a generator holds, as `apply` would take it:
// the record it would leave on the generator, and each field in which the
// generator holds otherwise. Verifying a generator, the window's comparison
// and the production line's verify-only runs ask this, and `apply` and the
// production line take a profile through the same steps.

#include <string>
#include <vector>

#include "core/Describe.h"
#include "core/Expected.h"
#include "core/SettingsEditor.h"
#include "core/SettingsReport.h"

namespace tessaline {

// `editor` shows `held` and takes `profile` as the operator's changes;
// Commit() then collects what applying the profile writes. Fails with the
// reason the profile cannot be taken over these settings.
Expected<void> TakeProfile(SettingsEditor& editor, const TDeviceSettings& held, const TDeviceSettings& profile);

// The record applying `profile` over `held` would leave on the generator
// (`held` itself when it changes nothing). Fails with apply's reason when
// the profile cannot be taken over `held`.
Expected<TDeviceSettings> SettingsAfterProfile(const TDeviceSettings& held, const TDeviceSettings& profile);

// Every field in which `held` differs from what applying `profile` would
// leave on the generator, in the window's words (Sent is the profile's
// value); empty when the generator holds the profile. Fails with apply's
// reason when the profile cannot be taken over `held`.
Expected<std::vector<FieldDifference>> CompareWithProfile(const TDeviceSettings& held, const TDeviceSettings& profile);

// What a profile sets, in one line: "NTSC; low 14/123MHz code 1 21.0 dBmV
// on; high off"; a customized band names its pilots ("low 120.005/126.005MHz
// 21.0 dBmV on").
std::string ProfileSummary(const TDeviceSettings& profile);

// "Low band Level: the generator holds 23.0 dBmV; the profile has 21.0 dBmV."
std::string DifferenceLine(const FieldDifference& difference);

}  // namespace tessaline

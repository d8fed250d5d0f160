/*
 * Runs a profile through a scratch editor laid over the settings a generator holds, so the outcome
 * comes from the same steps as a real change. The comparison sets the held settings against that
 * outcome, not against the profile's own bytes. The remaining functions put a profile or one
 * difference into words.
 */
#include "core/ProfileComparison.h"

#include "core/OperatorText.h"

namespace tessaline {

Expected<void> TakeProfile(SettingsEditor& editor, const TDeviceSettings& held, const TDeviceSettings& profile) {
  // Showing the held settings comes first: it clears the marks of earlier edits and drops typing,
  // and the profile's values then go on top.
  editor.ShowDeviceSettings(held);
  return editor.ApplySettings(profile);
}

Expected<TDeviceSettings> SettingsAfterProfile(const TDeviceSettings& held, const TDeviceSettings& profile) {
  SettingsEditor editor;
  if (const Expected<void> taken = TakeProfile(editor, held, profile); !taken) return Failure{taken.Reason()};
  const CommitOutcome wanted = editor.Commit();
  switch (wanted.Result) {
    case CommitOutcome::Kind::Refused: return Failure{wanted.Message};
    // NotReady means that no edit is pending, so nothing would be written and the held settings
    // stand.
    case CommitOutcome::Kind::NotReady: return held;
    case CommitOutcome::Kind::Ready: break;
  }
  return wanted.Settings;
}

Expected<std::vector<FieldDifference>> CompareWithProfile(const TDeviceSettings& held, const TDeviceSettings& profile) {
  const Expected<TDeviceSettings> after = SettingsAfterProfile(held, profile);
  if (!after) return Failure{after.Reason()};
  // A profile made for other hardware may carry another level byte for the same dBmV; the
  // converted outcome keeps that from showing as a difference.
  return DifferingFields(held, *after);
}

std::string ProfileSummary(const TDeviceSettings& profile) {
  const SettingsDescription shown = Describe(profile);
  std::string text = shown.StandardOf != nullptr && shown.StandardOf->ListText != nullptr
                         ? shown.StandardOf->ListText
                         : "standard " + std::to_string(profile.TvStandard);
  for (const Band band : {Band::Low, Band::High}) {
    const BandDescription& described = shown.Of(band);
    text += band == Band::Low ? "; low " : "; high ";
    if (described.On != 1) {
      text += "off";
      continue;
    }
    if (described.Custom) {
      text += described.Pilot1 + "/" + described.Pilot2 + "MHz";
    } else {
      text += *described.Channel;
      if (described.Code) text += " code " + std::to_string(*described.Code);
    }
    text += " " + described.Level + " dBmV on";
  }
  return text;
}

std::string DifferenceLine(const FieldDifference& difference) {
  return Fill(OPERATOR_TEXT("Operator", "%1: the generator holds %2; the profile has %3."),
              {difference.Field, difference.Held, difference.Sent});
}

}  // namespace tessaline

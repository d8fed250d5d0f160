#pragma once
// A settings record as the window shows it (which list items are selected,
// what the edits say), changed by the window's editing rules and collected
// back into a record as the window commits it. Lets the command line change
// a generator exactly as an operator would.

#include <string>

#include "core/BandLists.h"
#include "core/SettingsReport.h"

namespace tessaline::cli {

enum class TBand { Low, High };

class SettingsEditor {
 public:
  // What the window shows after reading `settings` from the device.
  explicit SettingsEditor(const TDeviceSettings& settings);

  // A change of TV standard: both bands off, their first channels selected,
  // the pilots recomputed.
  void SelectStandard(int tvStandard);
  void SetOn(TBand band, bool on);
  // ITEM is a band-list item text ("14/123MHz", "- Customized -") or the
  // channel name alone ("14"). A channel recomputes the band's pilots.
  void SelectChannel(TBand band, const std::string& item);
  // Selects "- Customized -" and clamps both to the band limits.
  void SetPilots(TBand band, double pilot1MHz, double pilot2MHz);
  // Code "1" to "4"; needs a channel, as the window's code list does.
  void SelectCode(TBand band, int code);
  // DBMV text; only 10..30 dBmV is accepted.
  void SetLevel(TBand band, const std::string& dbmv);

  // The record as the window's commit collects it. Raises CliError when the
  // window could not commit (no standard or no channel selected) and
  // RangeError when a value does not fit its field.
  TDeviceSettings Commit() const;

  // Standard and both bands, one line each.
  std::string Describe() const;

 private:
  struct BandView {
    int Channel = -1;  // selected item; -1 none
    int Code = -1;     // selected code index 0..3; -1 none
    bool On = false;
    std::string Level;  // dBmV text
    std::string Pilot1;  // MHz text
    std::string Pilot2;
  };

  BandView& View(TBand band);
  const BandView& View(TBand band) const;
  const std::vector<std::string>& List(TBand band) const;
  std::string SelectedItem(TBand band) const;
  void FillLists(int standard);
  void UpdatePilots(TBand band);
  void CollectBand(TBand band, std::uint8_t& on, std::uint8_t& channel, std::uint8_t& code,
                   std::uint8_t& level, std::uint32_t& pilot1, std::uint32_t& pilot2) const;
  std::string DescribeBand(TBand band) const;

  TDeviceSettings settings_;
  int standard_ = -1;  // the standard list's selection; -1 none
  TBandLists lists_;
  TBandLimits limits_;
  BandView low_;
  BandView high_;
};

}  // namespace tessaline::cli

/*
 * Turns the editing model into the positions and labels of the band chart, without drawing
 * anything itself. ChartStateOf gathers what the fields show and, when permitted, what the device
 * record holds. LayOutChart then maps that state through a FrequencyScale, built on the span from
 * ChartSpan, to band edges, channel marks, pilot markers and ticks. The label helpers work on
 * plain boxes and widths, so measuring text is left to the caller. The functions keep nothing
 * between calls; a changed state or size needs a new layout.
 */
#include "ui/BandChartLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/ChannelPlans.h"
#include "core/Describe.h"
#include "core/SettingsEditor.h"

namespace tessaline {

namespace {

constexpr Band Bands[] = {Band::Low, Band::High};

// How far a pilot may lie from its channel's centre: 3 MHz and a 5 kHz offset.
constexpr double PilotReachMHz = 3.005;
// Added at each end, so a 100 MHz span is drawn as 104 MHz.
constexpr double MarginShare = 0.02;

// An edit's value in the chart's unit: what is typed there when it can be
// sent, nothing while the typing cannot, else the field's value.
std::optional<double> EntryValue(const Entry& entry, double value, double perUnit) {
  // A held value is already in the chart's unit and passes unchanged; only the entry's own value
  // is divided, so 55250000 with perUnit 1e6 gives 55.25.
  switch (entry.State) {
    case EntryState::Held: return value;
    case EntryState::Refused: return std::nullopt;
    case EntryState::Typed:
    case EntryState::Offered: break;
  }
  return static_cast<double>(entry.Value) / perUnit;
}

ChartBand FromView(const SettingsEditor& editor, Band band) {
  const BandView& view = editor.View(band);
  ChartBand shown;
  shown.On = view.On;
  const std::vector<std::string>& items = editor.Items(band);
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. Without a valid index the channel keeps its default.
  if (view.Channel >= 0 && static_cast<std::size_t>(view.Channel) < items.size()) {
    shown.Channel = items[static_cast<std::size_t>(view.Channel)];
  }
  shown.Code = view.Custom ? -1 : view.Code;
  // Leaves level and pilots unset, and LayOutChart makes no marker for an unset pilot.
  if (!editor.HasValues()) return shown;
  shown.LevelDbmv = EntryValue(view.EntryOf(0), view.LevelDbmv, 1e6);
  shown.Pilot1MHz = EntryValue(view.EntryOf(1), static_cast<double>(view.PilotHz[0]) / 1e6, 1e6);
  shown.Pilot2MHz = EntryValue(view.EntryOf(2), static_cast<double>(view.PilotHz[1]) / 1e6, 1e6);
  return shown;
}

ChartBand FromRecord(const TDeviceSettings& settings, Band band) {
  const BandDescription described = Describe(settings).Of(band);
  const BandSettings record = GetBand(settings, band);
  ChartBand held;
  held.On = described.On == 1;
  held.Channel = described.Channel.value_or("");
  // The description counts codes from 1, so 1 becomes 0 here. Custom or missing gives -1, the mark
  // FromView uses for custom, because LayOutChart compares the two results.
  held.Code = described.Custom || !described.Code ? -1 : *described.Code - 1;
  held.LevelDbmv = described.LevelDbmv;
  // The pilots at the exact hertz the record holds.
  held.Pilot1MHz = record.Pilot1Hz / 1e6;
  held.Pilot2MHz = record.Pilot2Hz / 1e6;
  return held;
}

}  // namespace

// Held stays unset unless the generator answers and its settings were read; the layout then has
// markers for the shown values only.
ChartState ChartStateOf(const SettingsEditor& editor, bool answering) {
  ChartState state;
  state.Standard = editor.ListsStandard();
  state.Limits = editor.Limits();
  for (const Band band : Bands) state.Shown[ChartState::Index(band)] = FromView(editor, band);
  if (answering && editor.SettingsRead()) {
    for (const Band band : Bands) state.Held[ChartState::Index(band)] = FromRecord(editor.Settings(), band);
  }
  return state;
}

FrequencySpan ChartSpan(const BandLimits& limits, ChartZoom zoom) {
  const double from = zoom == ChartZoom::HighBand ? limits.HighMinMHz : limits.LowMinMHz;
  const double to = zoom == ChartZoom::LowBand ? limits.LowMaxMHz : limits.HighMaxMHz;
  const double low = from - PilotReachMHz;
  // X divides by the width of the span, so it must stay above zero even if the limits are
  // reversed.
  const double high = std::max(to + PilotReachMHz, low + 1.0);  // never an empty span
  const double margin = (high - low) * MarginShare;
  return {low - margin, high + margin};
}

FrequencyScale::FrequencyScale(FrequencySpan span, double left, double right)
    : span_(span), left_(left), right_(right) {}

double FrequencyScale::X(double mhz) const {
  return left_ + (mhz - span_.FromMHz) / (span_.ToMHz - span_.FromMHz) * (right_ - left_);
}

// The inverse of X; left and right must differ.
double FrequencyScale::MHz(double x) const {
  return span_.FromMHz + (x - left_) / (right_ - left_) * (span_.ToMHz - span_.FromMHz);
}

std::vector<double> AxisTicks(const FrequencyScale& scale, double minSpacing) {
  const double pixels = scale.Right() - scale.Left();
  const double width = scale.Span().ToMHz - scale.Span().FromMHz;
  // Must come before the division and the logarithm below.
  if (pixels <= 0 || width <= 0) return {};
  const double least = width * minSpacing / pixels;  // MHz between two ticks at least
  const double decade = std::pow(10.0, std::floor(std::log10(least)));
  // Used when even factor 5 is too small: 60 MHz over 600 pixels at spacing 60 needs 6 MHz, the
  // decade is 1, and the step becomes 10.
  double step = decade * 10;
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (decade * factor >= least) {
      step = decade * factor;
      break;
    }
  }
  std::vector<double> ticks;
  // Starts at the first multiple of the step inside the span: from 47.3 with step 5 the first tick
  // is 50.
  for (double tick = std::ceil(scale.Span().FromMHz / step) * step; tick <= scale.Span().ToMHz; tick += step) {
    ticks.push_back(tick);
  }
  return ticks;
}

// Preferred labels are placed first, then the rest in their given order. A preferred label is
// still dropped if it collides with an earlier preferred one.
std::vector<bool> ThinLabels(const std::vector<LabelBox>& labels, double gap) {
  std::vector<bool> kept(labels.size(), false);
  std::vector<const LabelBox*> placed;
  const auto clears = [&](const LabelBox& label) {
    return std::none_of(placed.begin(), placed.end(), [&](const LabelBox* other) {
      // With gap 4, a label ending at 20 blocks one starting at 22 but not one starting at 24.
      return label.Left < other->Right + gap && other->Left < label.Right + gap;
    });
  };
  for (const bool preferred : {true, false}) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (labels[i].Preferred != preferred || !clears(labels[i])) continue;
      kept[i] = true;
      placed.push_back(&labels[i]);
    }
  }
  return kept;
}

// Earlier labels choose first and take their first free candidate; a placed label is never moved
// to make room. The result is the candidate's index, or -1 where none fits.
std::vector<int> PlaceLabels(const std::vector<std::vector<TextBox>>& candidates, const TextBox& area,
                             const std::vector<TextBox>& obstacles) {
  std::vector<int> taken(candidates.size(), -1);
  std::vector<TextBox> placed;
  const auto free = [&](const TextBox& box) {
    const auto overlaps = [&box](const TextBox& other) { return box.Overlaps(other); };
    return box.Inside(area) && std::none_of(obstacles.begin(), obstacles.end(), overlaps) &&
           std::none_of(placed.begin(), placed.end(), overlaps);
  };
  for (std::size_t label = 0; label < candidates.size(); ++label) {
    for (std::size_t place = 0; place < candidates[label].size(); ++place) {
      if (!free(candidates[label][place])) continue;
      taken[label] = static_cast<int>(place);
      placed.push_back(candidates[label][place]);
      break;
    }
  }
  return taken;
}

// Returns the index of the first item on each line. Widths 40, 50, 30 with width 100 and gap 10
// give 0 and 2: the first two fill exactly 100. An item wider than the line still gets one of its
// own.
std::vector<std::size_t> FlowLines(const std::vector<double>& widths, double width, double gap) {
  std::vector<std::size_t> starts;
  double used = 0.0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (starts.empty() || used + gap + widths[i] > width) {
      starts.push_back(i);
      used = widths[i];
    } else {
      used += gap + widths[i];
    }
  }
  return starts;
}

ChartLayout LayOutChart(const ChartState& state, ChartZoom zoom, double left, double right,
                        const std::function<double(std::string_view)>& textWidth) {
  ChartLayout layout{FrequencyScale(ChartSpan(state.Limits, zoom), left, right), {}, {}, {}, {}};
  const FrequencyScale& scale = layout.Scale;
  const BandLimits& limits = state.Limits;
  layout.Bands = {{Band::Low, scale.X(limits.LowMinMHz), scale.X(limits.LowMaxMHz)},
                  {Band::High, scale.X(limits.HighMinMHz), scale.X(limits.HighMaxMHz)}};

  if (const std::vector<TChannelEntry>* plan = PlanForStandard(FrequencyCharts(), state.Standard)) {
    std::vector<LabelBox> boxes;
    std::vector<std::size_t> whole;  // the channels whose names lie whole between the axis's ends
    for (const TChannelEntry& entry : *plan) {
      if (!scale.Contains(entry.FreqMHz)) continue;
      const std::string item = BandItemText(entry);
      const bool selected = state.ShownBand(Band::Low).Channel == item || state.ShownBand(Band::High).Channel == item;
      const double x = scale.X(entry.FreqMHz);
      const double half = textWidth(entry.Name) / 2;
      // Added before the name is tested, so a channel whose name does not fit keeps its mark,
      // unlabelled.
      layout.Channels.push_back({x, entry.Name, false, selected});
      if (x - half < left || x + half > right) continue;  // a name is never drawn cut
      whole.push_back(layout.Channels.size() - 1);
      boxes.push_back({x - half, x + half, selected});
    }
    const std::vector<bool> kept = ThinLabels(boxes, ChannelLabelGap);
    // kept runs parallel to boxes, not to Channels; whole translates the index.
    for (std::size_t i = 0; i < kept.size(); ++i) layout.Channels[whole[i]].Labelled = kept[i];
  }

  const auto addMarkers = [&](Band band, bool held, const ChartBand& fields) {
    int pilot = 0;
    for (const std::optional<double>& mhz : {fields.Pilot1MHz, fields.Pilot2MHz}) {
      // Counted before the skip, so the second pilot stays number 2 when the first is unset.
      ++pilot;
      if (!mhz) continue;
      const bool inside = scale.Contains(*mhz);
      // A pilot outside the span is pinned to the nearer end and flagged, while the marker keeps
      // its true frequency.
      const double x = inside ? scale.X(*mhz) : *mhz < scale.Span().FromMHz ? left : right;
      layout.Pilots.push_back({band, held, pilot, *mhz, x, !inside, fields});
    }
  };
  for (const Band band : Bands) {
    const std::optional<ChartBand>& held = state.HeldBand(band);
    if (held) addMarkers(band, true, *held);
    // Shown values equal to the held ones add no second set of markers; a difference in the
    // comparison adds both shown pilots, even one that has not moved.
    if (!held || !(*held == state.ShownBand(band))) addMarkers(band, false, state.ShownBand(band));
  }
  layout.Ticks = AxisTicks(scale, 60);
  return layout;
}

}  // namespace tessaline

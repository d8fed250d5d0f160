#pragma once
// What the band chart shows and where it draws it, without drawing: both
// bands' pilots as the generator holds them and as the window shows them,
// taken from the editing model, laid out on a frequency axis in MHz.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BandLists.h"
#include "core/SettingsReport.h"

namespace tessaline {

class SettingsEditor;

enum class ChartZoom { BothBands, LowBand, HighBand };

// One band as one side (the generator or the window) has it.
struct ChartBand {
  bool On = false;
  std::string Channel;  // the band-list item, "- Customized -", or empty
  int Code = -1;        // 0..3, shown "1".."4"; -1 none
  std::optional<double> LevelDbmv;
  std::optional<double> Pilot1MHz;  // nullopt while the text is no number
  std::optional<double> Pilot2MHz;

  bool operator==(const ChartBand&) const = default;
};

struct ChartState {
  int Standard = 0;  // whose plan and limits the axis shows
  BandLimits Limits;
  std::array<ChartBand, 2> Shown;  // what the window shows, by Band
  // What the generator holds after the last read or confirmed write; empty
  // while its settings are not known.
  std::array<std::optional<ChartBand>, 2> Held;

  const ChartBand& ShownBand(Band band) const { return Shown[Index(band)]; }
  const std::optional<ChartBand>& HeldBand(Band band) const { return Held[Index(band)]; }
  static std::size_t Index(Band band) { return band == Band::Low ? 0 : 1; }

  bool operator==(const ChartState&) const = default;
};

// `answering`: the generator in use answered the last exchange with it. Only
// then is what the model last read taken for what the generator holds now;
// after an unplug or a silence nothing is drawn as held.
ChartState ChartStateOf(const SettingsEditor& editor, bool answering = true);

struct FrequencySpan {
  double FromMHz = 0.0;
  double ToMHz = 0.0;
};

// What the axis spans: the band (or both) with the 3.005 MHz a pilot may
// lie beyond a channel centre, and a margin of 2 % on either side.
FrequencySpan ChartSpan(const BandLimits& limits, ChartZoom zoom);

// MHz to x and back, linear between `left` and `right`.
class FrequencyScale {
 public:
  FrequencyScale(FrequencySpan span, double left, double right);
  double X(double mhz) const;
  double MHz(double x) const;
  bool Contains(double mhz) const { return mhz >= span_.FromMHz && mhz <= span_.ToMHz; }
  const FrequencySpan& Span() const { return span_; }
  double Left() const { return left_; }
  double Right() const { return right_; }

 private:
  FrequencySpan span_;
  double left_;
  double right_;
};

// Round frequencies for the axis labels, at least `minSpacing` pixels apart.
std::vector<double> AxisTicks(const FrequencyScale& scale, double minSpacing);

struct LabelBox {
  double Left = 0.0;
  double Right = 0.0;
  bool Preferred = false;  // kept before any other
};

// Which labels to draw so that no two come closer than `gap`: the preferred
// ones first, then the others from left to right, each kept when it clears
// every label kept so far.
std::vector<bool> ThinLabels(const std::vector<LabelBox>& labels, double gap);

// A text's box on the chart, in pixels.
struct TextBox {
  double Left = 0.0;
  double Top = 0.0;
  double Right = 0.0;
  double Bottom = 0.0;

  bool Overlaps(const TextBox& other) const {
    return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
  }
  bool Inside(const TextBox& area) const {
    return Left >= area.Left && Right <= area.Right && Top >= area.Top && Bottom <= area.Bottom;
  }
};

// Places labels one after another, each at the first of its candidate boxes
// that lies inside `area` and overlaps neither an obstacle nor a label placed
// before it: per label the index of the box taken, or -1 where none is free
// (the label is left out rather than cut or drawn over another).
std::vector<int> PlaceLabels(const std::vector<std::vector<TextBox>>& candidates, const TextBox& area,
                             const std::vector<TextBox>& obstacles);

// Items kept whole, flowed into lines no wider than `width`, `gap` between
// two on a line: the index of each line's first item. An item wider than a
// line has a line of its own.
std::vector<std::size_t> FlowLines(const std::vector<double>& widths, double width, double gap);

struct ChartLayout {
  struct BandArea {
    Band Which;
    double Left;  // the band's limits
    double Right;
  };
  struct ChannelMark {
    double X;
    std::string Name;
    bool Labelled;  // its name is drawn: whole between the axis's ends, clear of the others
    bool Selected;  // a band shows this channel
  };
  struct PilotMarker {
    Band Which;
    bool Held;  // as the generator holds it; otherwise shown and not yet held
    int Pilot;  // 1 or 2
    double MHz;
    double X;  // on the axis, or at its nearer end
    bool OffScale;
    ChartBand Of;  // the band this marker belongs to
  };

  FrequencyScale Scale;
  std::vector<BandArea> Bands;
  std::vector<ChannelMark> Channels;  // those inside the span
  std::vector<PilotMarker> Pilots;
  std::vector<double> Ticks;
};

// Lays the chart out between `left` and `right`; `textWidth` measures a
// channel name as it will be drawn. A band whose shown pilots are what the
// generator holds gets held markers only; otherwise its shown pilots get
// markers of their own.
ChartLayout LayOutChart(const ChartState& state, ChartZoom zoom, double left, double right,
                        const std::function<double(std::string_view)>& textWidth);

// The gap the chart keeps between two channel names.
inline constexpr double ChannelLabelGap = 4.0;

}  // namespace tessaline

/*
 * Turns a settings record into the words an operator reads, and lists where two records disagree.
 * Describe picks the band lists by the record's standard and passes them to DescribeBand, which
 * resolves the raw bytes to an item, a code and a level. DifferingFields describes both records
 * this way and hands raw values and texts in pairs to Compare, which decides by the raw values and
 * uses the texts only for display.
 */
#include "core/Describe.h"

#include "core/OperatorText.h"

#include "core/ChannelPlans.h"
#include "core/Numbers.h"
#include "core/PilotMath.h"

namespace tessaline {

namespace {

constexpr Band Bands[] = {Band::Low, Band::High};
// Code bytes 0..3 are shown as 1..4; the count has to match the offset pairs in PilotMath.cpp.
constexpr int CodeCount = 4;

std::string Item(unsigned value) { return Fill(OPERATOR_TEXT("Operator", "item %1"), {std::to_string(value)}); }

BandDescription DescribeBand(const TDeviceSettings& settings, Band band, const StandardLists& lists) {
  const BandSettings fields = GetBand(settings, band);
  const std::vector<std::string>& items = band == Band::Low ? lists.Lists.Low : lists.Lists.High;
  BandDescription shown;
  shown.On = fields.On;
  if (fields.Channel < items.size()) shown.Channel = items[fields.Channel];
  shown.Custom = fields.Channel == 0 || !shown.Channel;
  if (fields.Code < CodeCount) shown.Code = fields.Code + 1;
  // Hardware 1 levels are whole dBmV, so tilt plays no part. Otherwise a channel beyond the list
  // passes "", which reads as 0 Hz and gives the tilt of the whole distance up to the top of the
  // plan.
  const std::int32_t tilt = settings.Hardware == 1 ? 0 : TiltOfItem(shown.Channel.value_or(""), lists.Limits);
  shown.LevelDbmv = LevelByteToDbmv(settings.Hardware, fields.Level, tilt);
  shown.Level = DescribeLevel(shown.LevelDbmv);
  shown.Pilot1 = DescribePilot(fields.Pilot1Hz);
  shown.Pilot2 = DescribePilot(fields.Pilot2Hz);
  return shown;
}

// Adds the field when its values differ; where the window would show both
// alike (a level code clamped, a pilot below a kilohertz) the raw values speak.
void Compare(std::vector<FieldDifference>& out, const std::string& field, unsigned held, unsigned sent,
             const std::string& heldText, const std::string& sentText, const char* unit) {
  if (held == sent) return;
  if (heldText != sentText) {
    out.push_back({field, heldText, sentText});
  } else {
    // Pilots of 160000000 and 160000400 Hz both read 160.000 MHz, so they are listed in hertz
    // instead.
    out.push_back({field, std::to_string(held) + unit, std::to_string(sent) + unit});
  }
}

std::string StandardText(const TDeviceSettings& settings, const SettingsDescription& shown) {
  return shown.StandardOf != nullptr ? shown.StandardOf->ListText : Item(settings.TvStandard);
}

std::string OnText(std::uint8_t on) {
  return on == 1   ? OPERATOR_TEXT("Operator", "On")
         : on == 0 ? OPERATOR_TEXT("Operator", "Off")
                   : Fill(OPERATOR_TEXT("Operator", "value %1"), {std::to_string(on)});
}

}  // namespace

std::string DescribeLevel(double dbmv) { return FormatFixed(dbmv, 1); }

std::string DescribePilot(std::int64_t hz) {
  // The range test guards the cast, which would wrap 4294967296 to 0; that value is formatted as
  // 4294.967 instead.
  return hz >= 0 && hz <= 4294967295 ? PilotTextFromHz(static_cast<std::uint32_t>(hz))
                                     : FormatFixed(static_cast<double>(hz) / 1e6, 3);
}

namespace {

// Called with 0, 1 and 2 only. The plan pointer is dereferenced, so a new standard needs its plan
// before it gets a case in ListsOfStandard.
StandardLists Build(int tvStandard) {
  StandardLists built;
  built.Lists = BuildBandLists(*PlanForStandard(FrequencyCharts(), tvStandard), built.Limits);
  return built;
}

}  // namespace

// Each built on first use, so that start-up builds only the one it shows.
const StandardLists& ListsOfStandard(int tvStandard) {
  switch (tvStandard) {
    case 1: {
      static const StandardLists palBg = Build(1);
      return palBg;
    }
    case 2: {
      static const StandardLists palDk = Build(2);
      return palDk;
    }
    // Takes 0 as well as any unknown value, so there is a list for every argument.
    default: {
      static const StandardLists ntsc = Build(0);
      return ntsc;
    }
  }
}

// No item of the built-in lists fails the centre's check, so a failure
// counts as no channel.
std::int32_t TiltOfItem(const std::string& item, const BandLimits& limits) {
  // With a top channel of 860 MHz, an item at 123 MHz leaves 737 MHz, which truncates to 7 steps.
  return TiltTerm(ChannelTextToHz(item, limits).ValueOr(0), limits.TopChannelMHz);
}

SettingsDescription Describe(const TDeviceSettings& settings) {
  SettingsDescription shown;
  shown.StandardOf = StandardOfValue(settings.TvStandard);
  const StandardLists& lists = ListsOfStandard(settings.TvStandard);
  shown.Low = DescribeBand(settings, Band::Low, lists);
  shown.High = DescribeBand(settings, Band::High, lists);
  return shown;
}

std::vector<FieldDifference> DifferingFields(const TDeviceSettings& held, const TDeviceSettings& sent) {
  std::vector<FieldDifference> out;
  // Each record is read against its own standard's lists, so the same channel index can name
  // different items. Compare goes by the index, so equal indexes give no entry even then.
  const SettingsDescription h = Describe(held);
  const SettingsDescription s = Describe(sent);
  Compare(out, OPERATOR_TEXT("Operator", "Hardware"), held.Hardware, sent.Hardware, std::to_string(held.Hardware),
          std::to_string(sent.Hardware), "");
  Compare(out, OPERATOR_TEXT("Operator", "TV standard"), held.TvStandard, sent.TvStandard, StandardText(held, h),
          StandardText(sent, s), "");
  for (const Band band : Bands) {
    const BandSettings hb = GetBand(held, band);
    const BandSettings sb = GetBand(sent, band);
    const BandDescription& hd = h.Of(band);
    const BandDescription& sd = s.Of(band);
    const std::string name = BandName(band);
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 On/Off"), {name}), hb.On, sb.On, OnText(hb.On), OnText(sb.On), "");
    // value_or builds its fallback either way, so Item runs, and Fill remembers its text, even
    // when the channel is in the list.
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 Channel/Freq"), {name}), hb.Channel, sb.Channel,
            hd.Channel.value_or(Item(hb.Channel)), sd.Channel.value_or(Item(sb.Channel)), "");
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 Code"), {name}), hb.Code, sb.Code,
            hd.Code ? std::to_string(*hd.Code) : Item(hb.Code), sd.Code ? std::to_string(*sd.Code) : Item(sb.Code), "");
    // Level texts can agree across hardware: byte 20 with hardware 1 and byte 62 without it at
    // tilt 0 (62 * 0.5 - 11) both read 20.0 dBmV, so the bytes are shown.
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 Level"), {name}), hb.Level, sb.Level,
            Fill(OPERATOR_TEXT("Operator", "%1 dBmV"), {hd.Level}),
            Fill(OPERATOR_TEXT("Operator", "%1 dBmV"), {sd.Level}), " (level byte)");
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 Pilot1"), {name}), hb.Pilot1Hz, sb.Pilot1Hz, hd.Pilot1 + " MHz",
            sd.Pilot1 + " MHz", " Hz");
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 Pilot2"), {name}), hb.Pilot2Hz, sb.Pilot2Hz, hd.Pilot2 + " MHz",
            sd.Pilot2 + " MHz", " Hz");
  }
  return out;
}

const char* BandName(Band band) {
  return band == Band::Low ? OPERATOR_TEXT("Operator", "Low band") : OPERATOR_TEXT("Operator", "High band");
}

}  // namespace tessaline

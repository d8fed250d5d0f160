// Arbitrary channel-plan string tables: the loader must end, and the band
// lists and item arithmetic built on what it loads must hold up.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/BandLists.h"
#include "core/ChannelPlans.h"
#include "core/PilotMath.h"

using namespace tessaline;

namespace {

const char* const Headers[] = {"[NTSC]", "[PAL 7]", "[PAL 8]", "[PAL NL]"};

// Mostly IDs near the four sections and texts shaped like headers and rows,
// so that the walk meets jumps, gaps and odd rows often.
StringTable CraftedTable(FuzzedDataProvider& input) {
  StringTable table;
  // Every round takes at least one byte for the base, so the loop ends even when IDs repeat; a
  // repeated ID overwrites its row and leaves the table's size as it was.
  while (input.remaining_bytes() > 0 && table.size() < 400) {
    // Gives 1000 to 1040, 2000 to 2040 and so on up to 4040; with 41 IDs per section, neighbouring
    // rows and gaps both come up.
    const int base = 1000 * input.ConsumeIntegralInRange(1, 4);
    const int id = base + input.ConsumeIntegralInRange(0, 40);
    switch (input.ConsumeIntegralInRange(0, 3)) {
      case 0: table[id] = Headers[input.ConsumeIntegralInRange(0, 3)]; break;
      case 1: table[id] = input.ConsumeRandomLengthString(12) + "/" + input.ConsumeRandomLengthString(12); break;
      // A well-formed row such as "7/-12,5", with a comma before the last digit. The first number
      // can be far longer than the five characters CheckPlans allows for a name.
      case 2:
        table[id] = std::to_string(input.ConsumeIntegral<int>()) + "/" +
                    std::to_string(input.ConsumeIntegralInRange(-2000, 2000)) + "," +
                    std::to_string(input.ConsumeIntegralInRange(0, 9));
        break;
      // The ID may be any int, negative ones included, so rows also land outside the sections.
      default: table[input.ConsumeIntegral<int>()] = input.ConsumeRandomLengthString(20); break;
    }
  }
  return table;
}

// Checks the four loaded plans row by row first, then the lists built from the plan of each
// standard, 0 to 2.
void CheckPlans(const TFrequencyCharts& charts) {
  for (const auto* plan : {&charts.Ntsc, &charts.Pal7, &charts.Pal8, &charts.PalNl}) {
    for (const TChannelEntry& entry : *plan) {
      FUZZ_CHECK(entry.Name.size() <= 5);
      FUZZ_CHECK(std::isfinite(entry.FreqMHz));
    }
  }
  for (int standard = 0; standard <= 2; ++standard) {
    const auto& plan = *PlanForStandard(charts, standard);
    BandLimits limits;
    const BandLists lists = BuildBandLists(plan, limits);
    // The two lists together hold each channel once plus two further items, so an empty plan still
    // gives two.
    FUZZ_CHECK(lists.Low.size() + lists.High.size() == plan.size() + 2);
    for (const auto* list : {&lists.Low, &lists.High}) {
      for (const std::string& item : *list) {
        // An item that fails to convert counts as 0 Hz, so the pilot and tilt arithmetic runs for
        // it as well.
        const std::int64_t hz = ChannelTextToHz(item, limits).ValueOr(0);
        // The second argument runs from -1 to 4: a 7-character item gives 7 % 6 - 1 = 0, a
        // 6-character one -1. The texts are dropped, as the call itself is what is exercised.
        PilotTexts(hz, static_cast<int>(item.size() % 6) - 1);
        const std::int32_t tilt = TiltTerm(hz, limits.TopChannelMHz);
        LevelCodeToDbmv(DbmvToLevelCode(20.0, tilt), tilt);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FuzzedDataProvider input(data, size);
  // The same bytes serve twice, first as the text of a table and then as the choices that build
  // one.
  for (const StringTable& table : {ParseStringTable(text), CraftedTable(input)}) {
    TFrequencyCharts charts;
    LoadFrequencyCharts(charts, table);
    CheckPlans(charts);
    // A second load into fresh charts must find as many NTSC and PAL NL rows, so nothing may carry
    // over from the first.
    TFrequencyCharts again;
    LoadFrequencyCharts(again, table);
    FUZZ_CHECK(again.Ntsc.size() == charts.Ntsc.size() && again.PalNl.size() == charts.PalNl.size());
  }
  return 0;
}

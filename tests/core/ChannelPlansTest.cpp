/*
 * Covers the path from numbered strings to the four channel plans. ParseStringTable turns text
 * lines into a map from ID to string, and LoadFrequencyCharts walks that map in sections based at
 * 1000, 2000, 3000 and 4000, turning row strings into name and frequency pairs. The walk counts
 * IDs upward until a string is missing or blank, but a header met on the way can send it to
 * another section. The built-in data is checked by sizes and chosen rows, while small hand-made
 * tables pin the walk and the row syntax.
 */
#include "core/ChannelPlans.h"

#include <gtest/gtest.h>

namespace tessaline {
namespace {

using Plan = std::vector<TChannelEntry> TFrequencyCharts::*;

// An index beyond the plan ends just this helper, since ASSERT returns from the enclosing
// function; the caller's loop goes on with its next row.
void ExpectRow(const std::vector<TChannelEntry>& plan, std::size_t index, const std::string& name, double mhz) {
  ASSERT_LT(index, plan.size());
  EXPECT_EQ(plan[index].Name, name) << "row " << index;
  EXPECT_EQ(plan[index].FreqMHz, mhz) << "row " << index;
}

TEST(ChannelPlans, BuiltInTableLoadsTheFourPlans) {
  TFrequencyCharts charts;
  LoadFrequencyCharts(charts, ChannelPlanStrings());
  EXPECT_EQ(charts.Ntsc.size(), 164u);
  EXPECT_EQ(charts.Pal7.size(), 117u);
  EXPECT_EQ(charts.Pal8.size(), 115u);
  EXPECT_EQ(charts.PalNl.size(), 111u);

  // First and last rows, and the rows where a run of names or steps begins.
  struct Row {
    Plan plan;
    std::size_t index;
    const char* name;
    double mhz;
  } rows[] = {
      {&TFrequencyCharts::Ntsc, 0, "14", 123},      {&TFrequencyCharts::Ntsc, 9, "7", 177},
      {&TFrequencyCharts::Ntsc, 16, "23", 219},     {&TFrequencyCharts::Ntsc, 87, "94", 645},
      {&TFrequencyCharts::Ntsc, 88, "100", 651},    {&TFrequencyCharts::Ntsc, 163, "175", 1101},
      {&TFrequencyCharts::Pal7, 0, "S3", 122},      {&TFrequencyCharts::Pal7, 8, "E5", 178},
      {&TFrequencyCharts::Pal7, 16, "S11", 234},    {&TFrequencyCharts::Pal7, 25, "S20", 297},
      {&TFrequencyCharts::Pal7, 26, "S21", 306},    {&TFrequencyCharts::Pal7, 47, "E21", 474},
      {&TFrequencyCharts::Pal7, 116, "E90", 1026},  {&TFrequencyCharts::Pal8, 0, "S1", 114},
      {&TFrequencyCharts::Pal8, 8, "6", 178},       {&TFrequencyCharts::Pal8, 15, "S9", 234},
      {&TFrequencyCharts::Pal8, 45, "21", 474},     {&TFrequencyCharts::Pal8, 114, "90", 1026},
      {&TFrequencyCharts::PalNl, 0, "1", 138},      {&TFrequencyCharts::PalNl, 20, "21", 298},
      {&TFrequencyCharts::PalNl, 21, "22", 308},    {&TFrequencyCharts::PalNl, 41, "42", 474},
      {&TFrequencyCharts::PalNl, 76, "77", 754},    {&TFrequencyCharts::PalNl, 77, "78", 761},
      {&TFrequencyCharts::PalNl, 78, "79", 770},    {&TFrequencyCharts::PalNl, 83, "84", 810},
      {&TFrequencyCharts::PalNl, 84, "85", 816},    {&TFrequencyCharts::PalNl, 85, "86", 826},
      {&TFrequencyCharts::PalNl, 110, "111", 1026},
  };
  // Member access binds tighter than .*, so this reads as charts.*(row.plan) and picks the vector
  // that the row's member pointer selects.
  for (const auto& row : rows) ExpectRow(charts.*row.plan, row.index, row.name, row.mhz);
}

TEST(ChannelPlans, BuiltInChartsComeFromTheBuiltInTable) {
  TFrequencyCharts expected;
  LoadFrequencyCharts(expected, ChannelPlanStrings());
  EXPECT_EQ(FrequencyCharts().Ntsc.size(), expected.Ntsc.size());
  EXPECT_EQ(FrequencyCharts().PalNl.size(), expected.PalNl.size());
  EXPECT_EQ(&FrequencyCharts(), &FrequencyCharts());  // read once
}

TEST(ChannelPlans, StringTableText) {
  // The first tab separates the ID from the text, so later tabs stay in the text. Lines without a
  // whole-number ID are dropped, the last of two equal IDs wins, and the final line needs no line
  // break. That leaves 1000, 1001, 1002 and -7, the four entries counted below.
  const StringTable table = ParseStringTable(
      "# comment\r\n"
      "1000\t[NTSC]\r\n"
      "1001\t14/123,0\twith a tab\n"
      "no id here\n"
      "12x\tbad id\n"
      "\n"
      "1002\tfirst\n"
      "1002\tsecond\n"
      "-7\tnegative");
  EXPECT_EQ(LoadStr(table, 1000), "[NTSC]");
  EXPECT_EQ(LoadStr(table, 1001), "14/123,0\twith a tab");
  EXPECT_EQ(LoadStr(table, 1002), "second");
  EXPECT_EQ(LoadStr(table, -7), "negative");
  EXPECT_EQ(LoadStr(table, 1003), "");
  EXPECT_EQ(table.size(), 4u);
}

TEST(ChannelPlans, RowTexts) {
  // The first slash separates name and frequency; without one the whole text is the frequency.
  // Commas become points before the number is read, so "X/1.234,5" turns into 1.234.5, which is no
  // number and gives 0.0. Names are cut to five characters. A row whose frequency cannot be read
  // is kept with 0.0 rather than dropped.
  struct Case {
    const char* row;
    const char* name;
    double mhz;
  } cases[] = {
      {"X/12.5", "X", 12.5},   {"X/12,5", "X", 12.5},
      {"X/1.234,5", "X", 0.0}, {"ABCDEFG/100,0", "ABCDE", 100.0},
      {"150,0", "", 150.0},    {" \t14/123,0\r ", "14", 123.0},
      {"A,B/7", "A.B", 7.0},   {"S21/", "S21", 0.0},
      {"E5/abc", "E5", 0.0},   {"/306,0", "", 306.0},
      {"a/b/3", "a", 0.0},
  };
  for (const auto& c : cases) {
    TFrequencyCharts charts;
    // Base 1000 needs a string of its own, here the header, or the walk would give an empty plan
    // without reaching the row at 1001.
    LoadFrequencyCharts(charts, {{1000, "[NTSC]"}, {1001, c.row}});
    ASSERT_EQ(charts.Ntsc.size(), 1u) << c.row;
    EXPECT_EQ(charts.Ntsc[0].Name, c.name) << c.row;
    EXPECT_EQ(charts.Ntsc[0].FreqMHz, c.mhz) << c.row;
  }
}

struct WalkCase {
  const char* what;
  StringTable table;
  std::vector<std::string> ntsc, pal7, pal8, palNl;  // names in order
};

std::vector<std::string> Names(const std::vector<TChannelEntry>& plan) {
  std::vector<std::string> names;
  for (const auto& entry : plan) names.push_back(entry.Name);
  return names;
}

TEST(ChannelPlans, SectionWalk) {
  // In the forward jump the header at 1002 ends NTSC and the walk resumes at 3001 although 3000
  // has no string; PAL 7 is passed over even though its strings exist. The expected names "[ntsc"
  // and "[PAL " are row texts cut to five characters, while the blanks around " [NTSC]\t" do not
  // stop it from being a header.
  const WalkCase cases[] = {
      {"all four sections",
       {{1000, "[NTSC]"},
        {1001, "a/1"},
        {1002, "b/2"},
        {2000, "[PAL 7]"},
        {2001, "c/3"},
        {3000, "[PAL 8]"},
        {3001, "d/4"},
        {4000, "[PAL NL]"},
        {4001, "e/5"}},
       {"a", "b"},
       {"c"},
       {"d"},
       {"e"}},
      {"a base without a string gives an empty plan and its rows are never read",
       {{1000, "[NTSC]"}, {1001, "a/1"}, {2001, "c/3"}, {3000, "[PAL 8]"}, {3001, "d/4"}},
       {"a"},
       {},
       {"d"},
       {}},
      {"strings after the first gap are never read",
       {{1000, "[NTSC]"}, {1001, "a/1"}, {1003, "b/2"}},
       {"a"},
       {},
       {},
       {}},
      {"a blank string ends the section",
       {{1000, "[NTSC]"}, {1001, "a/1"}, {1002, " \t "}, {1003, "b/2"}},
       {"a"},
       {},
       {},
       {}},
      {"a header inside a section jumps forward",
       {{1000, "[NTSC]"}, {1001, "a/1"}, {1002, "[PAL 8]"}, {2000, "[PAL 7]"}, {2001, "c/3"}, {3001, "d/4"}},
       {"a"},
       {},
       {"d"},
       {}},
      {"a header text that differs in case or blanks is a row",
       {{1000, " [NTSC]\t"}, {1001, "[ntsc]/1"}, {1002, "[PAL  7]/2"}},
       {"[ntsc", "[PAL "},
       {},
       {},
       {}},
      {"a section at its base without its header reads the base as a row",
       {{1000, "a/1"}, {1001, "b/2"}},
       {"a", "b"},
       {},
       {},
       {}},
      // Back to a section already walked: every row is loaded once and the
      // walk goes on with the next section instead of cycling forever.
      {"a header that returns to an earlier section",
       {{1000, "[NTSC]"},
        {1001, "a/1"},
        {2000, "[PAL 7]"},
        {2001, "c/3"},
        {2002, "[NTSC]"},
        {3000, "[PAL 8]"},
        {3001, "d/4"},
        {4000, "[PAL NL]"},
        {4001, "e/5"}},
       {"a"},
       {"c"},
       {"d"},
       {"e"}},
      {"a header that returns to its own section",
       {{4000, "[PAL NL]"}, {4001, "e/5"}, {4002, "[PAL NL]"}},
       {},
       {},
       {},
       {"e"}},
  };
  for (const auto& c : cases) {
    TFrequencyCharts charts;
    LoadFrequencyCharts(charts, c.table);
    EXPECT_EQ(Names(charts.Ntsc), c.ntsc) << c.what;
    EXPECT_EQ(Names(charts.Pal7), c.pal7) << c.what;
    EXPECT_EQ(Names(charts.Pal8), c.pal8) << c.what;
    EXPECT_EQ(Names(charts.PalNl), c.palNl) << c.what;
  }
}

TEST(ChannelPlans, SectionRunningIntoTheNextIsReadAgainThere) {
  // Reading an ID a second time is no cycle in itself: rows past the next
  // base belong to both sections, as the walk reads them twice.
  StringTable table = {{1000, "[NTSC]"}};
  // IDs 1001 to 2001 have no gap, so NTSC takes 1001 rows. The walk then starts again at 2000,
  // which holds no header and counts as a row, so PAL 7 gets 2000 and 2001.
  for (int id = 1001; id <= 2001; ++id) table[id] = "n/1";
  TFrequencyCharts charts;
  LoadFrequencyCharts(charts, table);
  EXPECT_EQ(charts.Ntsc.size(), 1001u);
  EXPECT_EQ(charts.Pal7.size(), 2u);
}

TEST(ChannelPlans, LoadingReplacesEarlierContents) {
  TFrequencyCharts charts;
  charts.Pal7.push_back({"old", 1.0});
  const StringTable table = {{1000, "[NTSC]"}, {1001, "a/1"}};
  LoadFrequencyCharts(charts, table);
  // The second load must give one "a", not two, and the preset PAL 7 row must vanish although the
  // table has no PAL 7 section.
  LoadFrequencyCharts(charts, table);
  EXPECT_EQ(Names(charts.Ntsc), std::vector<std::string>{"a"});
  EXPECT_TRUE(charts.Pal7.empty());
}

}  // namespace
}  // namespace tessaline

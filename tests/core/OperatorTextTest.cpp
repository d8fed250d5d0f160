/*
 * Checks the filling of numbered placeholders and the reverse lookup from a finished text to the
 * pattern and values behind it. Fill remembers what it produced, and HowFilled answers from that
 * shared, limited memory, so a text has to go through Fill first.
 */
#include "core/OperatorText.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaline {
namespace {

TEST(OperatorText, FillPutsEachValueInItsPlaceOnce) {
  struct Case {
    const char* pattern;
    std::initializer_list<std::string> values;
    const char* text;
  } cases[] = {
      {"%1: %2 is out of range", {"Low band Level", "item 300"}, "Low band Level: item 300 is out of range"},
      {"%2 before %1", {"a", "b"}, "b before a"},
      // A value is not searched for placeholders again.
      {"%1 and %2", {"%2", "x"}, "%2 and x"},
      // A placeholder without a value, a lone "%" and "%0" stay as they are.
      {"%1 %3 100% %0", {"v"}, "v %3 100% %0"},
      {"%1", {""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill(c.pattern, c.values), c.text) << c.pattern;
}

TEST(OperatorText, HowFilledGivesThePatternAndValuesOfAFilledText) {
  const std::string text =
      Fill("The generator holds %1 %2; %3 was sent.", {"Low band Level", "20.0 dBmV", "21.0 dBmV"});
  const auto how = HowFilled(text);
  ASSERT_TRUE(how.has_value());
  EXPECT_EQ(how->Pattern, "The generator holds %1 %2; %3 was sent.");
  EXPECT_EQ(how->Values, (std::vector<std::string>{"Low band Level", "20.0 dBmV", "21.0 dBmV"}));
  EXPECT_FALSE(HowFilled("The generator holds nothing").has_value());
}

TEST(OperatorText, TheNewestOfTwoAlikeTextsAnswersAndOldOnesAreForgotten) {
  // Both patterns give "a b c", so the text alone cannot tell them apart and the later Fill must
  // win.
  Fill("%1 %2", {"a b", "c"});
  const std::string text = Fill("%1 b %2", {"a", "c"});
  EXPECT_EQ(text, "a b c");
  EXPECT_EQ(HowFilled(text)->Pattern, "%1 b %2");
  // A thousand newer texts push "a b c" out while the last one is still found, so a lookup has to
  // follow its Fill soon.
  for (int i = 0; i < 1000; ++i) Fill("filler %1", {std::to_string(i)});
  EXPECT_FALSE(HowFilled(text).has_value());
  EXPECT_TRUE(HowFilled("filler 999").has_value());
}

}  // namespace
}  // namespace tessaline

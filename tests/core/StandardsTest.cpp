#include "core/Standards.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaline {
namespace {

// Every spelling a user may type or copy from an output names its standard;
// anything else names none.
TEST(Standards, NamedInEitherSpellingAndAnyCase) {
  struct Case {
    const char* name;
    const char* cliName;  // nullptr: no standard
  };
  const Case cases[] = {
      {"ntsc", "ntsc"},      {"NTSC", "ntsc"},      {"Ntsc", "ntsc"},       {"pal-bg", "pal-bg"},  {"PAL-BG", "pal-bg"},
      {"PAL B/G", "pal-bg"}, {"pal b/g", "pal-bg"}, {"palbg", "pal-bg"},    {"PAL D/K", "pal-dk"}, {"pal-dk", "pal-dk"},
      {"PAL NL", "pal-nl"},  {"pal-nl", "pal-nl"},  {"", nullptr},          {" - ", nullptr},      {"pal", nullptr},
      {"pal-bgx", nullptr},  {"pal.bg", nullptr},   {"PAL B/G\n", nullptr}, {"secam", nullptr},    {"pal-b", nullptr},
  };
  for (const Case& c : cases) {
    const Standard* found = StandardNamed(c.name);
    if (c.cliName == nullptr) {
      EXPECT_EQ(found, nullptr) << '"' << c.name << '"';
    } else {
      ASSERT_NE(found, nullptr) << '"' << c.name << '"';
      EXPECT_EQ(std::string(found->CliName), c.cliName) << '"' << c.name << '"';
    }
  }
}

}  // namespace
}  // namespace tessaline

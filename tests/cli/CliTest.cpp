/*
 * Runs the tessaline-cli program through RunTessalineCli and compares its exit code, standard
 * output and standard error with fixed expectations. The cases are mostly tables: each row gives
 * the arguments, sometimes text for standard input, and what must come back, and a loop runs the
 * program once per row. Lines cuts captured output into lines for the tests that count or inspect
 * them. ExampleJson and ExampleWriteReport are the two forms of one group of settings, so the
 * encoding and decoding rows check against the same pair. The commands run here calculate, convert
 * or print help, so no generator has to be attached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace tessaline::testing {
namespace {

// The command is 16 here although the matching report carries 32: `report write` puts in its own
// command whatever the JSON says, and `decode` then gives this text back with only that number
// changed. Keep the key order and the absence of blanks, because the decode rows compare the whole
// text.
const std::string ExampleJson =
    R"({"command":16,"opaque1":0,"hardware":1,"tvStandard":0,)"
    R"("low":{"on":1,"channel":1,"code":0,"level":20,"pilot1Hz":120005000,"pilot2Hz":126005000},)"
    R"("high":{"on":0,"channel":1,"code":0,"level":20,"pilot1Hz":300005000,"pilot2Hz":306005000},)"
    R"("opaqueTail":"a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbebfc0c1c2c3"})";

// ExampleJson as a write report: command 0x20, little-endian hertz.
const std::string ExampleWriteReport =
    "0020000100010100148821270708af82070001001488b6e11108443d12"
    "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbebfc0c1c2c3";

// Splits at newlines and leaves the newline out of each line. Empty text gives no lines and no
// failure. Text after the last newline is left out of the result and reported as a test failure.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // For "a\nb\n" the start moves from 0 to 2 to 4, which is the size of the text, so nothing is
  // left over.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  // With "a\nb" the start stops at 2 while the size is 3, which fails. EXPECT rather than ASSERT,
  // since a fatal assertion cannot be used in a function that returns a value.
  EXPECT_EQ(start, text.size()) << "output does not end with a newline";
  return lines;
}

// Pins the number of lines and a few chosen lines, chiefly the first and last, of the channel
// plans and the band lists. An inserted or dropped channel shows up as a wrong count or a shifted
// line.
TEST(Cli, PlansAndLists) {
  struct Case {
    std::vector<std::string> args;
    // For `lists` this is written as the limits line plus the low items plus the high items, "-
    // Customized -" counted in both bands. NTSC has 1 + 31 + 135 = 167 lines, so low item n is at
    // index n + 1 and high item n at n + 32: high item 134 is at 166.
    std::size_t lineCount;
    std::vector<std::pair<std::size_t, std::string>> lines;  // index, text
  } cases[] = {
      {{"plan", "ntsc"}, 164, {{0, "14\t123.0"}, {9, "7\t177.0"}, {163, "175\t1101.0"}}},
      {{"plan", "pal-bg"}, 117, {{0, "S3\t122.0"}, {116, "E90\t1026.0"}}},
      {{"plan", "pal-dk"}, 115, {{0, "S1\t114.0"}, {114, "90\t1026.0"}}},
      {{"plan", "pal-nl"}, 111, {{0, "1\t138.0"}, {77, "78\t761.0"}, {84, "85\t816.0"}, {110, "111\t1026.0"}}},
      {{"lists", "ntsc"},
       1 + 31 + 135,
       {{0, "limits\t123.000\t300.000\t300.005\t1101.000\t1101"},
        {1, "low\t0\t- Customized -"},
        {2, "low\t1\t14/123MHz"},
        {31, "low\t30\t36/297MHz"},
        {32, "high\t0\t- Customized -"},
        {33, "high\t1\t37/303MHz"},
        {166, "high\t134\t175/1101MHz"}}},
      {{"lists", "pal-bg"},
       1 + 27 + 92,
       {{0, "limits\t122.000\t300.000\t300.005\t1026.000\t1026"}, {119, "high\t91\tE90/1026MHz"}}},
      {{"lists", "pal-dk"},
       1 + 25 + 92,
       {{0, "limits\t114.000\t300.000\t300.005\t1026.000\t1026"}, {25, "low\t24\tS17/298MHz"}}},
  };
  for (const auto& c : cases) {
    const CliRun run = RunTessalineCli(c.args);
    EXPECT_EQ(run.ExitCode, 0) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(run.Err, "");
    const auto lines = Lines(run.Out);
    // This must be fatal: the next loop indexes the lines without a check, and a short output
    // would be read past its end.
    ASSERT_EQ(lines.size(), c.lineCount) << c.args[0] << " " << c.args[1];
    for (const auto& [index, text] : c.lines) EXPECT_EQ(lines[index], text);
  }
}

// The level rows follow from half-dB codes with an offset for the channel. At NTSC low item 1 the
// offset is 2, so 20.3 dBmV gives (20.3 + 2) * 2 = 44.6 and the fraction is dropped to 44. Item -1
// has no offset, so 20 gives 40. At high item 134 the offset is 11, so code 82 gives 82 / 2 - 11 =
// 30.0.
TEST(Cli, CommandsWithOneLineAnswers) {
  struct Case {
    // In the pilots rows the last two arguments are the item and the code. The pilots lie 3 MHz
    // either side of the channel, each moved by 5 kHz: for 303 MHz, code 2 moves both down, to
    // 299.995 and 305.995. Code 3 moves them towards each other and code 4 apart. Item -1 counts
    // as 0 MHz, hence the negative pilot.
    std::vector<std::string> args;
    // Goes to the program's standard input, which `report write` reads when its FILE is "-".
    // Fields absent from the JSON become zero, as the "{}" row shows.
    std::string input;
    int exitCode;
    // The whole of standard output, newline included. A report is 65 bytes, or 130 hex digits;
    // `decode` also takes it without the leading zero byte, as 128 digits, and reads capital hex
    // digits but writes small ones.
    std::string out;
    std::string errPart;  // must appear in stderr; stderr must be empty when this is
  } cases[] = {
      {{"hz", "ntsc", "14/123MHz"}, "", 0, "123000000\n", ""},
      {{"hz", "pal-bg", "- Customized -"}, "", 0, "122000000\n", ""},
      {{"hz", "ntsc", "175/1101MHz"}, "", 0, "1101000000\n", ""},
      {{"--version"}, "", 0, "tessaline-cli " TESSALINE_VERSION "\n", ""},
      {{"plan", "ntsc", "--version"}, "", 0, "tessaline-cli " TESSALINE_VERSION "\n", ""},
      {{"pilots", "ntsc", "high", "1", "2"}, "", 0, "299.995\t305.995\n", ""},
      {{"pilots", "ntsc", "high", "134", "4"}, "", 0, "1097.995\t1104.005\n", ""},
      {{"pilots", "pal-bg", "high", "1", "3"}, "", 0, "303.005\t308.995\n", ""},
      {{"pilots", "ntsc", "low", "0", "0"}, "", 0, "120.005\t126.005\n", ""},
      {{"pilots", "ntsc", "low", "-1", "1"}, "", 0, "-2.995\t3.005\n", ""},
      {{"level-code", "ntsc", "low", "1", "20.3"}, "", 0, "44\n", ""},
      {{"level-code", "ntsc", "low", "-1", "20"}, "", 0, "40\n", ""},
      {{"level-code", "ntsc", "high", "134", "10"}, "", 0, "42\n", ""},
      {{"level-code", "pal-bg", "high", "1", "20"}, "", 0, "48\n", ""},
      {{"level-dbmv", "ntsc", "low", "1", "0"}, "", 0, "-2.0\n", ""},
      {{"level-dbmv", "ntsc", "high", "134", "82"}, "", 0, "30.0\n", ""},
      {{"level-dbmv", "ntsc", "low", "-1", "44"}, "", 0, "22.0\n", ""},
      {{"report", "read"}, "", 0, "0010" + std::string(126, '0') + "\n", ""},
      {{"report", "write", "-"}, ExampleJson, 0, ExampleWriteReport + "\n", ""},
      {{"report", "write", "-"}, "{}", 0, "0020" + std::string(126, '0') + "\n", ""},
      {{"decode", ExampleWriteReport},
       "",
       0,
       std::string(R"({"command":32)") + ExampleJson.substr(std::string(R"({"command":16)").size()) + "\n",
       ""},
      {{"decode", ExampleWriteReport.substr(2)},
       "",
       0,
       std::string(R"({"command":32)") + ExampleJson.substr(std::string(R"({"command":16)").size()) + "\n",
       ""},
      {{"decode", "0010" + std::string(126, 'F')},
       "",
       0,
       R"({"command":16,"opaque1":255,"hardware":255,"tvStandard":255,)"
       R"("low":{"on":255,"channel":255,"code":255,"level":255,"pilot1Hz":4294967295,"pilot2Hz":4294967295},)"
       R"("high":{"on":255,"channel":255,"code":255,"level":255,"pilot1Hz":4294967295,"pilot2Hz":4294967295},)"
       R"("opaqueTail":"ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"})"
       "\n",
       ""},
  };
  for (const auto& c : cases) {
    const CliRun run = RunTessalineCli(c.args, c.input);
    // Names the row in a failure message, since the rows share one loop.
    std::string what;
    for (const std::string& arg : c.args) what += arg + " ";
    EXPECT_EQ(run.ExitCode, c.exitCode) << what;
    EXPECT_EQ(run.Out, c.out) << what;
    if (c.errPart.empty()) {
      EXPECT_EQ(run.Err, "") << what;
    } else {
      EXPECT_EQ(run.Err, c.errPart + "\n") << what;
    }
  }
}

// The 32-bit rows sit just past the limits once the level is doubled. 1073741824 alone doubles to
// 2147483648, one above the largest signed value. On the negative side the offset of 2 counts too:
// (-1073741830 + 2) * 2 = -2147483656, below -2147483648.
TEST(Cli, BadArgumentsAndInputExitWithTwoAndPrintNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string errPart;  // what the message must name
  } cases[] = {
      {{}, "", "subcommand"},
      {{"frobnicate"}, "", "frobnicate"},
      {{"plan"}, "", "STANDARD"},
      {{"plan", "secam"}, "", "secam"},
      {{"plan", "ntsc", "extra"}, "", "extra"},
      {{"lists", "pal-nl"}, "", "pal-nl"},
      {{"hz", "pal-nl", "1/138MHz"}, "", "pal-nl"},
      // Only an item of the standard's band lists.
      {{"hz", "ntsc", "foo"}, "", "'foo' is no item of the ntsc band lists"},
      {{"hz", "pal-dk", ""}, "", "'' is no item"},
      {{"hz", "ntsc", "9/2000MHz"}, "", "9/2000MHz"},
      {{"hz", "ntsc", "S3/122MHz"}, "", "S3/122MHz"},
      {{"pilots", "ntsc", "mid", "1", "1"}, "", "BAND"},
      {{"pilots", "ntsc", "low", "31", "1"}, "", "ITEM"},
      {{"pilots", "ntsc", "low", "-2", "1"}, "", "ITEM"},
      {{"pilots", "ntsc", "low", "one", "1"}, "", "ITEM"},
      {{"pilots", "ntsc", "low", "1", "5"}, "", "CODE"},
      {{"pilots", "ntsc", "low", "1", "-1"}, "", "CODE"},
      {{"level-code", "ntsc", "low", "1", "20,5"}, "", "DBMV"},
      {{"level-code", "ntsc", "low", "1", "1073741824"}, "", "beyond 32 bits"},
      {{"level-code", "ntsc", "low", "1", "-1073741830"}, "", "beyond 32 bits"},
      {{"level-dbmv", "ntsc", "low", "1", "x"}, "", "CODE"},
      {{"report"}, "", "subcommand"},
      {{"report", "frob"}, "", "frob"},
      // A file that cannot be read is named with the system's reason.
      {{"report", "write", "/nonexistent/settings.json"},
       "",
       "cannot read FILE '/nonexistent/settings.json': No such file or directory"},
      {{"report", "write", "."}, "", "cannot read FILE '.': "},
      {{"apply", "/nonexistent/profile.json"},
       "",
       "cannot read FILE '/nonexistent/profile.json': No such file or directory"},
      {{"report", "write", "-"}, "{\"low\":", "JSON"},
      {{"report", "write", "-"}, "[1]", "object"},
      {{"report", "write", "-"}, R"({"low":{"level":1e999}})", "JSON"},
      {{"report", "write", "-"}, R"({"low":{"level":256}})", "low.level"},
      {{"report", "write", "-"}, R"({"high":{"pilot2Hz":4294967296}})", "high.pilot2Hz"},
      {{"report", "write", "-"}, R"({"tvStandard":-1})", "tvStandard"},
      {{"report", "write", "-"}, R"({"low":{"code":1.5}})", "low.code"},
      {{"report", "write", "-"}, R"({"hardware":"1"})", "hardware"},
      {{"report", "write", "-"}, R"({"low":{"on":true}})", "low.on"},
      {{"report", "write", "-"}, R"({"low":3})", "low"},
      {{"report", "write", "-"}, R"({"low":{"lvl":20}})", "low.lvl"},
      {{"report", "write", "-"}, R"({"opaqueTail":"00"})", "opaqueTail"},
      {{"report", "write", "-"}, R"({"opaqueTail":7})", "opaqueTail"},
      {{"report", "write", "-"}, R"({"low":{"level":20},"low":{"level":21}})", "\"low\": is given twice"},
      {{"decode", "0010"}, "", "HEX"},
      {{"decode", std::string(129, '0')}, "", "HEX"},
      {{"decode", std::string(126, '0') + "zz"}, "", "HEX"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunTessalineCli(c.args, c.input);
    std::string what;
    for (const auto& arg : c.args) what += arg + " ";
    // The input is part of the label here because many rows have the same arguments, `report write
    // -`, and differ only in their JSON.
    EXPECT_EQ(run.ExitCode, 2) << what << c.input;
    // A refused command must leave standard output empty, so a script that pipes it gets no
    // partial result.
    EXPECT_EQ(run.Out, "") << what << c.input;
    EXPECT_NE(run.Err.find(c.errPart), std::string::npos) << what << c.input << " -> " << run.Err;
    // One line exactly, and Lines also checks that it ends with a newline.
    EXPECT_EQ(Lines(run.Err).size(), 1u) << what << c.input << " -> " << run.Err;
  }
}

// A standard is taken in any case and in either spelling, the typed one or
// the one every output writes; anything else is refused by name.
TEST(Cli, StandardsInAnySpelling) {
  const std::string palBg = RunTessalineCli({"lists", "pal-bg"}).Out;
  // Without this, two failed runs with empty output would compare as equal below.
  ASSERT_FALSE(palBg.empty());
  for (const char* name : {"PAL B/G", "PAL-BG", "pal b/g", "Pal-Bg"}) {
    const CliRun run = RunTessalineCli({"lists", name});
    EXPECT_EQ(run.ExitCode, 0) << name << ": " << run.Err;
    EXPECT_EQ(run.Out, palBg) << name;
  }
  // PAL NL is tried with `plan` because `lists` refuses that standard.
  EXPECT_EQ(RunTessalineCli({"plan", "PAL NL"}).Out, RunTessalineCli({"plan", "pal-nl"}).Out);
  EXPECT_EQ(RunTessalineCli({"pilots", "NTSC", "high", "1", "2"}).Out, "299.995\t305.995\n");
  for (const char* name : {"PAL", "PAL B/G/K", "pal.bg"}) {
    const CliRun run = RunTessalineCli({"lists", name});
    EXPECT_EQ(run.ExitCode, 2) << name;
    // The message quotes the name as it was typed, and offers only the standards that have band
    // lists, so pal-nl is not among them.
    EXPECT_EQ(run.Err, std::string("unknown STANDARD '") + name + "': use ntsc, pal-bg or pal-dk\n");
  }
}

// Every command's help: each option and its value apart from its text,
// values named or given as their choices (never CLI11's TEXT or INT), what
// an option cannot go with said in words, lines a terminal shows whole, and
// the global options named where a command honours them.
TEST(Cli, HelpTextsReadApart) {
  // The empty entry asks for the program's own help; entries of two words are subcommands of a
  // command. A new command has to be added here to be checked.
  const std::vector<std::vector<std::string>> commands = {{},
                                                          {"plan"},
                                                          {"lists"},
                                                          {"hz"},
                                                          {"pilots"},
                                                          {"level-code"},
                                                          {"level-dbmv"},
                                                          {"report"},
                                                          {"report", "write"},
                                                          {"decode"},
                                                          {"devices"},
                                                          {"read"},
                                                          {"set"},
                                                          {"apply"},
                                                          {"provision"},
                                                          {"simulator"},
                                                          {"simulator", "plug"},
                                                          {"simulator", "fault"}};
  // CLI11's own names for a value, which say nothing of what it takes.
  const std::regex placeholder("^  [^ ]+ (TEXT|INT|UINT|FLOAT|NUMBER)( |$)");
  for (const auto& command : commands) {
    std::vector<std::string> args = command;
    args.push_back("--help");
    const CliRun run = RunTessalineCli(args);
    std::string what;
    for (const auto& word : command) what += word + " ";
    ASSERT_EQ(run.ExitCode, 0) << what << run.Err;
    for (const std::string& line : Lines(run.Out)) {
      EXPECT_LE(line.size(), 80u) << what << "'" << line << "'";
      for (const char* noise : {"Excludes:", "Needs:", "REQUIRED"}) {
        EXPECT_EQ(line.find(noise), std::string::npos) << what << "'" << line << "'";
      }
      EXPECT_FALSE(std::regex_search(line, placeholder)) << what << "'" << line << "'";
      // "  --name VALUE  text": the text starts after two blanks at least;
      // a line without such a gap is the option and its value alone.
      if (line.rfind("  -", 0) == 0 && line.find("  ", 2) == std::string::npos) {
        // Counting starts after the indent of two. "  --log-format csv|jsonl|xlsx" has one blank
        // and passes; a description only one blank away from its value would add more and fail.
        EXPECT_LE(std::count(line.begin() + 2, line.end(), ' '), 1) << what << "'" << line << "'";
      }
    }
    // The commands that work on a generator. `simulator` is not one of them, so its help must not
    // show the two global options.
    const bool device = !command.empty() && (command[0] == "devices" || command[0] == "read" || command[0] == "set" ||
                                             command[0] == "apply" || command[0] == "provision");
    // The newline and indent in front and the blank behind make only an option's own entry match,
    // not a mention of it in running text.
    for (const char* global : {"\n  --simulate ", "\n  --verbose "}) {
      // Comparing two truth values checks both directions: the option must be listed where it is
      // honoured and absent elsewhere, as in the help of `plan`.
      EXPECT_EQ(run.Out.find(global) != std::string::npos, command.empty() || device) << what << global;
    }
  }
  // In these texts a closing blank means the description follows on the same line, and a closing
  // newline that it starts on the next.
  const std::string set = RunTessalineCli({"set", "--help"}).Out;
  for (const char* shown : {"--low-on on|off ", "--standard ntsc|pal-bg|pal-dk\n", "--low-code 1|2|3|4 ",
                            "--device PATH|SERIAL ", "not with --low-pilots"}) {
    EXPECT_NE(set.find(shown), std::string::npos) << shown << "\n" << set;
  }
  EXPECT_NE(RunTessalineCli({"pilots", "--help"}).Out.find("\n  BAND low|high "), std::string::npos);
  EXPECT_NE(RunTessalineCli({"provision", "--help"}).Out.find("\n  --log-format csv|jsonl|xlsx\n"), std::string::npos);
}

// A number counts as whole by its value, not its spelling: 20.0 and 1e3 are taken, while 1.5 is
// among the refused inputs above.
TEST(Cli, WholeNumbersWrittenAsFloatsAreAccepted) {
  const CliRun run = RunTessalineCli({"report", "write", "-"}, R"({"low":{"level":20.0,"pilot1Hz":1e3}})");
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // 26 digits are the first 13 bytes, up to the end of the low band's first pilot. 1000 is 0x3e8,
  // lowest byte first: e8 03 00 00.
  EXPECT_EQ(run.Out.substr(0, 26), "002000000000000014e8030000");  // level 20, pilot1Hz 1000
}

// "/?" as Windows programs are asked; it names the program, not its path.
TEST(Cli, HelpGoesToStandardOutput) {
  for (const char* ask : {"--help", "-h", "/?"}) {
    const CliRun run = RunTessalineCli({ask});
    EXPECT_EQ(run.ExitCode, 0) << ask;
    EXPECT_NE(run.Out.find("Usage: tessaline-cli [OPTIONS] SUBCOMMAND"), std::string::npos) << ask << run.Out;
    EXPECT_NE(run.Out.find("pilots"), std::string::npos) << ask;
    EXPECT_EQ(run.Err, "") << ask;
  }
}

TEST(Cli, VersionGoesToStandardOutput) {
  const CliRun run = RunTessalineCli({"--version"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, "tessaline-cli " TESSALINE_VERSION "\n");
  EXPECT_EQ(run.Err, "");
}

TEST(Cli, SameOutputUnderADecimalCommaLocale) {
  // Commands that print decimals, and one that reads a decimal argument, as both directions can
  // depend on the locale.
  const std::vector<std::vector<std::string>> commands = {
      {"lists", "pal-bg"},
      {"plan", "pal-nl"},
      {"pilots", "ntsc", "high", "1", "2"},
      {"level-dbmv", "ntsc", "low", "1", "45"},
      {"level-code", "ntsc", "low", "1", "20.5"},
  };
  for (const auto& args : commands) {
    const CliRun plain = RunTessalineCli(args, {}, "C");
    const CliRun comma = RunTessalineCli(args, {}, "de_DE.UTF-8");
    EXPECT_EQ(plain.ExitCode, 0) << args[0];
    EXPECT_EQ(comma.ExitCode, 0) << args[0];
    EXPECT_EQ(comma.Out, plain.Out) << args[0];
    // Equal output alone would not show a comma that both runs printed.
    EXPECT_EQ(comma.Out.find(','), std::string::npos) << args[0];
  }
  // Pins the reading of the point: (20.5 + 2) * 2 = 45. Parsing that stopped at the point would
  // see 20 and give 44.
  const CliRun level = RunTessalineCli({"level-code", "ntsc", "low", "1", "20.5"}, {}, "de_DE.UTF-8");
  EXPECT_EQ(level.Out, "45\n");
}

}  // namespace
}  // namespace tessaline::testing

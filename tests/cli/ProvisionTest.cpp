// The production line: tessaline-cli provision against the simulated bench,
// and the record it keeps, read back as a spreadsheet reads CSV.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CliRunner.h"

namespace tessaline::testing {
namespace {

using Row = std::vector<std::string>;

// RFC 4180 as a spreadsheet reads it: quoted fields may hold commas, quotes
// (doubled) and line breaks; records end with CR LF.
std::vector<Row> ReadCsv(const std::string& text) {
  // The state lives outside the loop because a quoted field may run over several lines: only
  // `quoted` decides whether a comma or CR LF is text or a separator.
  std::vector<Row> rows;
  Row row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // The doubled quote has to be tested before the closing one, or the first quote of a pair
      // would end the field. The text "a""b" reads as a"b: the second quote of the pair is taken
      // by the extra ++i.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // Only CR LF outside quotes ends a record, and ++i passes over the LF. A lone CR or LF falls
      // through to the last branch and becomes part of the field, so a file with bare LF endings
      // gives no rows and fails the check after the loop.
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
      ++i;
    } else {
      field += c;
    }
  }
  // Anything left over means the text stopped inside a record. The check does not end the
  // function, so the caller still gets the complete records; an empty text passes and gives no
  // rows.
  EXPECT_TRUE(row.empty() && field.empty()) << "the last record has no CR LF";
  return rows;
}

// Binary mode keeps CR LF as written on every platform, which ReadCsv and the byte-for-byte
// comparisons need. A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A profile other than the factory settings: low band at 27 dBmV, high band off.
std::string Profile() {
  // The profile is made by the tool itself: set on a generator, then read back as JSON, so tests
  // can compare a later read --json with it byte for byte. The second reset clears the generator
  // again; without it the tests would start with a generator that already holds the profile.
  ResetBench();
  EXPECT_EQ(RunTessalineCli({"--simulate", "set", "--low-level", "27", "--high-on", "off"}).ExitCode, 0);
  const std::string profile = RunTessalineCli({"--simulate", "read", "--json"}).Out;
  ResetBench();
  return profile;
}

// Runs one simulator command, so {"plug", "--serial", "LAB-9"} becomes simulator plug --serial
// LAB-9. It returns void because ASSERT_EQ needs that; a failure is recorded and ends this helper,
// while the calling test goes on.
void Bench(const std::vector<std::string>& args) {
  std::vector<std::string> full = {"simulator"};
  full.insert(full.end(), args.begin(), args.end());
  const CliRun run = RunTessalineCli(full);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
}

// SIM-0001 is never plugged in here: it is the generator a reset bench starts with, which is why
// it leads the expected output.
TEST(CliProvision, EachGeneratorGetsTheProfileAndARecord) {
  const std::string profile = Profile();
  const auto log = PrivateBenchRoot() / "record.csv";
  // Present at once, done in turn: a factory generator, a silent one, one
  // whose serial has a comma, one on hardware 0.
  Bench({"plug", "--serial", "SIM-0002"});
  // A fault is aimed at a serial, so it follows the plug that puts that serial on the bench.
  Bench({"fault", "--serial", "SIM-0002", "silent"});
  Bench({"plug", "--serial", "LAB,7"});
  Bench({"plug", "--serial", "OLD-1", "--hardware", "0"});

  // The failed generator counts towards --count as well: four outcomes, three confirmed and one
  // failed, end the run, and the one failure makes the exit code 1.
  const CliRun run = RunTessalineCli(
      {"--simulate", "provision", "-", "--include-present", "--log", log.string(), "--count", "4"}, profile);
  EXPECT_EQ(run.ExitCode, 1) << run.Err;
  EXPECT_EQ(run.Out, "SIM-0001 confirmed\nSIM-0002 failed: Time out operation.\nLAB,7 confirmed\nOLD-1 confirmed\n");

  const std::vector<Row> rows = ReadCsv(ReadFile(log));
  // One header and four records. This has to be an ASSERT, since the rows are indexed up to 4
  // below.
  ASSERT_EQ(rows.size(), 5u);
  const Row header = {"time",
                      "serial",
                      "path",
                      "hardware",
                      "result",
                      "standard",
                      "low_on",
                      "low_channel",
                      "low_code",
                      "low_level_dbmv",
                      "low_level_tenths_dbmv",
                      "low_pilot1_mhz",
                      "low_pilot1_hz",
                      "low_pilot2_mhz",
                      "low_pilot2_hz",
                      "high_on",
                      "high_channel",
                      "high_code",
                      "high_level_dbmv",
                      "high_level_tenths_dbmv",
                      "high_pilot1_mhz",
                      "high_pilot1_hz",
                      "high_pilot2_mhz",
                      "high_pilot2_hz",
                      "message",
                      "profile",
                      "profile_sha256"};
  EXPECT_EQ(rows[0], header);
  // "-" (standard input) is kept from a spreadsheet's sums.
  const Row lab = {
      rows[3][0], "LAB,7", "sim:generator-3", "1",         "confirmed", "NTSC",      "on",  "14/123MHz", "1",
      "27.0",     "270",   "120.005",         "120005000", "126.005",   "126005000", "off", "37/303MHz", "1",
      "20.0",     "200",   "300.005",         "300005000", "306.005",   "306005000", "",    "'-",        rows[3][26]};
  // The time and the hash differ from run to run or with the profile's text, so the expected row
  // copies them from the actual one; the length checks cover them instead.
  EXPECT_EQ(rows[3], lab);
  // A SHA-256 digest is 32 bytes, hence 64 hexadecimal digits.
  EXPECT_EQ(rows[3][26].size(), 64u);
  EXPECT_EQ(rows[2][1], "SIM-0002");
  EXPECT_EQ(rows[2][4], "failed");
  EXPECT_EQ(rows[2][24], "Time out operation.");
  // Hardware 0 holds level codes, shown as the dBmV they give.
  EXPECT_EQ(rows[4][3], "0");
  EXPECT_EQ(rows[4][9], "27.0");
  EXPECT_EQ(rows[4][10], "270");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // Stops the test at a row of the wrong length, so that the columns line up with the header for
    // each record.
    ASSERT_EQ(rows[i].size(), header.size());
    // ISO 8601 with the offset from UTC.
    EXPECT_EQ(rows[i][0].size(), std::string("2026-12-17T10:42:07+01:00").size()) << rows[i][0];
    // The date fills characters 0 to 9, so the separator stands at index 10.
    EXPECT_EQ(rows[i][0][10], 'T');
  }
  // What the generator holds is the profile, as read --json prints it.
  EXPECT_EQ(RunTessalineCli({"--simulate", "read", "--device", "sim:generator-3", "--json"}).Out, profile);

  // A second run appends; the header stays the only one.
  Bench({"fault", "--serial", "SIM-0002", "none"});
  // Three of the four are confirmed in the log by now and are skipped without counting, so --count
  // 1 is met by SIM-0002, whose fault has just been lifted.
  const CliRun again = RunTessalineCli(
      {"--simulate", "provision", "-", "--include-present", "--log", log.string(), "--count", "1"}, profile);
  EXPECT_EQ(again.ExitCode, 0) << again.Err;
  // Five rows from before and one new record. A repeated header, or records for the skipped
  // generators, would make it more.
  EXPECT_EQ(ReadCsv(ReadFile(log)).size(), 6u);
}

TEST(CliProvision, WaitsForGeneratorsPluggedInAndSkipsOnesDone) {
  const std::string profile = Profile();
  const auto log = PrivateBenchRoot() / "record.jsonl";
  // Written by the thread and read only after join(), which is what makes the unlocked access
  // sound.
  CliRun run;
  // The run blocks until two generators are done, so it needs a thread of its own while this one
  // plugs and unplugs.
  std::thread line([&] {
    run = RunTessalineCli({"--simulate", "provision", "-", "--include-present", "--log", log.string(), "--log-format",
                           "jsonl", "--count", "2"},
                          profile);
  });
  // Time for SIM-0001 to be done before it is unplugged. The shorter pauses below let the running
  // tool notice each change on the bench before the next one comes.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // SIM-0001 is done at once; plugged in again it is skipped; LAB-9 is new.
  Bench({"unplug"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Bench({"plug", "--serial", "SIM-0001"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Bench({"plug", "--serial", "LAB-9"});
  line.join();
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "SIM-0001 confirmed\nLAB-9 confirmed\n");
  // Skips are told on stderr only; stdout keeps to the generators that were done.
  EXPECT_NE(run.Err.find("SIM-0001 skipped"), std::string::npos) << run.Err;

  // JSON Lines holds one complete object per line, so each line parses by itself. SIM-0001 was
  // seen twice but must appear once, as a skip leaves no record.
  std::istringstream lines(ReadFile(log));
  std::vector<std::string> serials;
  for (std::string text; std::getline(lines, text);) {
    const auto record = nlohmann::json::parse(text);
    serials.push_back(record.at("serial").get<std::string>());
    EXPECT_EQ(record.at("result"), "confirmed");
    EXPECT_EQ(record.at("low").at("levelDbmv"), 27.0);
  }
  EXPECT_EQ(serials, (std::vector<std::string>{"SIM-0001", "LAB-9"}));
}

TEST(CliProvision, ALogOfAnEarlierRunIsCarriedOn) {
  const std::string profile = Profile();
  const auto log = PrivateBenchRoot() / "record.csv";
  Bench({"plug", "--serial", "SIM-0002"});
  Bench({"fault", "--serial", "SIM-0002", "silent"});
  // Builds the same command for different counts. It holds `log` by reference, so it must not
  // outlive this test's variable.
  const auto provisionFor = [&log](const char* count) {
    return std::vector<std::string>{"--simulate", "provision",  "-",       "--include-present",
                                    "--log",      log.string(), "--count", count};
  };
  const std::vector<std::string> provision = provisionFor("1");
  // Leaves the log with three rows: the header, SIM-0001 confirmed and SIM-0002 failed.
  EXPECT_EQ(RunTessalineCli(provisionFor("2"), profile).Out,
            "SIM-0001 confirmed\nSIM-0002 failed: Time out operation.\n");

  // The next run skips what the log records as confirmed, and does again
  // what failed.
  Bench({"fault", "--serial", "SIM-0002", "none"});
  const CliRun next = RunTessalineCli(provision, profile);
  EXPECT_EQ(next.ExitCode, 0) << next.Err;
  EXPECT_EQ(next.Out, "SIM-0002 confirmed\n");
  EXPECT_NE(next.Err.find("SIM-0001 skipped: confirmed already"), std::string::npos) << next.Err;
  // With --again the log no longer causes a skip, so SIM-0001 comes first and meets --count 1
  // before SIM-0002 has its turn.
  auto again = provision;
  again.push_back("--again");
  EXPECT_EQ(RunTessalineCli(again, profile).Out, "SIM-0001 confirmed\n");

  // Confirmed with another profile counts for nothing: done again, and
  // after that the first profile's record is not the latest either.
  std::string other = profile;
  // The text "level":27 with its quotes is 10 characters long, and the first match is the low
  // band's. Should the profile's layout change so that nothing matches, replace() throws
  // std::out_of_range instead of quietly leaving the two profiles alike.
  other.replace(other.find("\"level\":27"), 10, "\"level\":25");
  const CliRun otherRun = RunTessalineCli(provision, other);
  EXPECT_EQ(otherRun.Out, "SIM-0001 confirmed\n");
  EXPECT_NE(otherRun.Err.find("SIM-0001: other profile, done again"), std::string::npos) << otherRun.Err;
  // The latest record of SIM-0001 now carries the other profile, so the earlier confirmations with
  // this one do not lead to a skip.
  EXPECT_NE(RunTessalineCli(provision, profile).Err.find("SIM-0001: other profile, done again"), std::string::npos);
  const std::string kept = ReadFile(log);
  // The header and six records: two from the first run, then one each from the next run, the
  // --again run, the other profile and the return to the first.
  EXPECT_EQ(ReadCsv(kept).size(), 7u);

  // A log in the other format, or a file that is no log, is refused before
  // any device I/O and left as it was.
  const auto notALog = PrivateBenchRoot() / "profile.json";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // tool opens the file.
  std::ofstream(notALog, std::ios::binary) << profile;
  struct Case {
    std::vector<std::string> Args;
    std::string Err;
  };
  const std::vector<Case> cases = {
      {{"--log", log.string(), "--log-format", "jsonl"}, "holds CSV; give --log-format csv or another log"},
      {{"--log", notALog.string()}, "profile.json is no production record: line 1 is no record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Err);
    std::vector<std::string> args = {"--simulate", "provision", "-", "--count", "1"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const CliRun run = RunTessalineCli(args, profile);
    // A refusal is exit 2 with nothing on stdout, unlike exit 1, which means that a generator was
    // tried and failed.
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
  }
  // Compared as whole texts, so even an added line or a rewritten header would show.
  EXPECT_EQ(ReadFile(log), kept);
  EXPECT_EQ(ReadFile(notALog), profile);
}

// The record's format follows the log's name, as in the window; --log-format
// still decides when given.
TEST(CliProvision, TheLogsNameChoosesItsFormat) {
  const std::string profile = Profile();
  struct Case {
    const char* Name;
    std::vector<std::string> Format;
    std::string Starts;
  };
  // Starts is what the file must begin with. PK and the bytes 3 and 4 are the signature of a ZIP
  // file, which an .xlsx workbook is. RECORD.XLSX shows that case in the name does not matter,
  // .txt that CSV is the fallback, and the two forced names that the option wins over the name.
  const std::vector<Case> cases = {
      {"record.jsonl", {}, "{\"time\":"},
      {"record.xlsx", {}, std::string("PK\x03\x04", 4)},
      {"RECORD.XLSX", {}, std::string("PK\x03\x04", 4)},
      {"record.csv", {}, "time,serial,"},
      {"record.txt", {}, "time,serial,"},
      {"forced.jsonl", {"--log-format", "csv"}, "time,serial,"},
      {"forced.log", {"--log-format", "xlsx"}, std::string("PK\x03\x04", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto log = PrivateBenchRoot() / c.Name;
    // On a file system that ignores case, RECORD.XLSX is the record.xlsx of the case before, so
    // each case starts by clearing its name. Removing a file that is not there is no error.
    std::filesystem::remove(log);
    std::vector<std::string> args = {"--simulate", "provision", "-",     "--again",   "--include-present",
                                     "--count",    "1",         "--log", log.string()};
    args.insert(args.end(), c.Format.begin(), c.Format.end());
    const CliRun run = RunTessalineCli(args, profile);
#ifndef TESSALINE_WORKBOOK_RECORDS
    // A build without workbook support must refuse these cases and create no file. The test goes
    // by the expected content, not the name, so forced.log with --log-format xlsx is covered too.
    if (c.Starts.starts_with("PK")) {
      EXPECT_EQ(run.ExitCode, 2);
      EXPECT_NE(run.Err.find("writes no .xlsx records; give the record a .csv or .jsonl name"), std::string::npos)
          << run.Err;
      EXPECT_FALSE(std::filesystem::exists(log));
      continue;
    }
#endif
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    // rfind with position 0 can only match at the very start, so this is a starts-with check. The
    // message shows just the first 40 bytes.
    EXPECT_EQ(ReadFile(log).rfind(c.Starts, 0), 0u) << ReadFile(log).substr(0, 40);
  }
}

TEST(CliProvision, OneLinePerGeneratorAndALostLogStopsTheLine) {
  const std::string profile = Profile();
  const auto log = PrivateBenchRoot() / "record.csv";
  // An echo that differs gives a reason over several lines: joined on stdout.
  Bench({"fault", "ignore-writes"});
  const CliRun differs = RunTessalineCli(
      {"--simulate", "provision", "-", "--include-present", "--log", log.string(), "--count", "1"}, profile);
  EXPECT_EQ(differs.ExitCode, 1);
  EXPECT_EQ(differs.Out.rfind("SIM-0001 failed: Error get device echo. ", 0), 0u) << differs.Out;
  // The only line break is the one that ends the line, so a script can count one line per
  // generator.
  EXPECT_EQ(std::count(differs.Out.begin(), differs.Out.end(), '\n'), 1) << differs.Out;

  // The log becomes a folder during the run: the generator in hand is told
  // on stdout, the line stops before the next one and says the record is
  // incomplete.
  Bench({"fault", "none"});
  // The log now records SIM-0001 as failed, not confirmed, so this run does it again instead of
  // skipping it.
  CliRun run;
  std::thread line([&] {
    run = RunTessalineCli({"--simulate", "provision", "-", "--include-present", "--log", log.string(), "--count", "3"},
                          profile);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // SIM-0001 is done and recorded
  // The file has to go first, since a folder cannot be created under a name that a file holds.
  // From here on, opening the log for writing fails.
  std::filesystem::remove(log);
  std::filesystem::create_directory(log);
  Bench({"plug", "--serial", "SIM-0002"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The count of 3 is not reached when the log is lost, so only the lost log can end the run; this
  // generator is there to show that no further one is begun.
  Bench({"plug", "--serial", "SIM-0003"});
  line.join();
  EXPECT_EQ(run.ExitCode, 6) << run.Err;
  EXPECT_EQ(run.Out, "SIM-0001 confirmed\nSIM-0002 confirmed\n");
  EXPECT_NE(run.Err.find("The record is incomplete: SIM-0002 is not in it. Cannot open"), std::string::npos) << run.Err;
  // The third generator is SIM-0003. It must not hold the profile, which shows that the line
  // stopped before writing to it.
  EXPECT_NE(RunTessalineCli({"--simulate", "read", "--device", "sim:generator-3", "--json"}).Out, profile);
}

TEST(CliProvision, AProfileThatIsNotValidIsRefusedBeforeAnyDevice) {
  ResetBench();
  Bench({"fault", "silent"});  // any device I/O would time out
  // The first text is not JSON at all; the second parses as JSON but is no valid profile. Both
  // must be caught before the silent generator is touched.
  for (const std::string& profile : {std::string("{"), std::string(R"({"tvStandard":3})")}) {
    SCOPED_TRACE(profile);
    const CliRun run = RunTessalineCli({"--simulate", "provision", "-", "--count", "1"}, profile);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    // The message opens with the name of the input, here "-" for standard input.
    EXPECT_EQ(run.Err.rfind("-: ", 0), 0u) << run.Err;
  }
}

// The settings writes each generator on the bench has taken, by serial.
std::map<std::string, std::uint64_t> SettingsWrites() {
  // The counts come from the simulator, not from what provision reports, so they show
  // independently whether a generator was written to. Looking up a serial that is not on the bench
  // with [] gives 0, the same as one that was never written.
  std::map<std::string, std::uint64_t> writes;
  const auto bench = nlohmann::json::parse(RunTessalineCli({"simulator", "show", "--json"}).Out);
  for (const auto& generator : bench.at("generators")) {
    writes[generator.at("serial").get<std::string>()] = generator.at("settingsWrites").get<std::uint64_t>();
  }
  return writes;
}

// Replaces whatever the file held. Binary mode keeps the CR LF of a plan as given, and the stream
// is closed before the function returns.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The column `name` of each record after the header.
std::vector<std::string> Column(const std::vector<Row>& rows, const std::string& name) {
  // For a name that is not in the header, find() gives the end, so the index equals the header's
  // length and at() below throws instead of reading a wrong column. `rows` must hold at least the
  // header.
  const auto at = static_cast<std::size_t>(std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin());
  std::vector<std::string> column;
  // Starts at 1, so index 0 of the result is the first generator, not the header.
  for (std::size_t i = 1; i < rows.size(); ++i) column.push_back(rows[i].at(at));
  return column;
}

// Five generators on the bench; the plan in plans/ names four of them, two
// profiles between them (low band at 27 and at 25 dBmV), one in a folder
// below the plan's.
class CliProvisionPlan : public ::testing::Test {
 protected:
  // Profile() comes before the plugs because it resets the bench at its end. That reset also
  // leaves the write counts at 0, on which the tests that count writes rely.
  void SetUp() override {
    const std::string profile27 = Profile();
    std::string profile25 = profile27;
    profile25.replace(profile25.find("\"level\":27"), 10, "\"level\":25");
    std::filesystem::create_directories(folder_ / "node");
    WriteFile(folder_ / "p27.json", profile27);
    WriteFile(folder_ / "node" / "p25.json", profile25);
    for (const char* serial : {"SIM-0002", "SIM-0003", "SIM-0004", "SIM-0005"}) Bench({"plug", "--serial", serial});
    // SIM-0004 is on the bench but left out here. The node column is extra, so the columns have to
    // be found by name, and the profile paths are taken from the plan's folder, not the working
    // directory.
    WriteFile(plan_,
              "node,serial,profile\r\n"
              "1,SIM-0001,p27.json\r\n"
              "2,SIM-0002,node/p25.json\r\n"
              "3,SIM-0003,p27.json\r\n"
              "5,SIM-0005,node/p25.json\r\n");
  }

  // Gives no --count, so the number of rows in the plan decides when the run ends.
  std::vector<std::string> Provision(std::vector<std::string> options) const {
    std::vector<std::string> args = {"--simulate", "provision", "--plan", plan_.string(), "--include-present"};
    args.insert(args.end(), options.begin(), options.end());
    return args;
  }

  // PrivateBenchRoot() depends on the running test's name, which GoogleTest has set before it
  // constructs the fixture. folder_ must stay declared before plan_, as members are initialised in
  // that order.
  const std::filesystem::path folder_ = PrivateBenchRoot() / "plans";
  const std::filesystem::path plan_ = folder_ / "plan.csv";
};

TEST_F(CliProvisionPlan, EachSerialGetsItsRowsProfileAndOneNotInThePlanIsLeftAlone) {
  Bench({"fault", "--serial", "SIM-0003", "silent"});
  const auto log = PrivateBenchRoot() / "record.csv";
  // --count is the plan's four rows: the generator not in it does not count.
  const CliRun run = RunTessalineCli(Provision({"--log", log.string()}));
  EXPECT_EQ(run.ExitCode, 1) << run.Err;
  EXPECT_EQ(run.Out,
            "SIM-0001 confirmed\nSIM-0002 confirmed\nSIM-0003 failed: Time out operation.\nSIM-0004 not in plan\n"
            "SIM-0005 confirmed\n");
  EXPECT_NE(run.Err.find("Provisioning with a plan of 4 rows\n"), std::string::npos) << run.Err;

  const std::vector<Row> rows = ReadCsv(ReadFile(log));
  // The header and all five generators: one that is not in the plan is recorded too, though it
  // does not count towards the end of the run.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(Column(rows, "serial"),
            (std::vector<std::string>{"SIM-0001", "SIM-0002", "SIM-0003", "SIM-0004", "SIM-0005"}));
  EXPECT_EQ(Column(rows, "result"),
            (std::vector<std::string>{"confirmed", "confirmed", "failed", "not in plan", "confirmed"}));
  EXPECT_EQ(Column(rows, "profile"),
            (std::vector<std::string>{"p27.json", "node/p25.json", "p27.json", "", "node/p25.json"}));
  // The level is blank both for the generator that failed and for the one not in the plan.
  EXPECT_EQ(Column(rows, "low_level_dbmv"), (std::vector<std::string>{"27.0", "25.0", "", "", "25.0"}));
  const std::vector<std::string> fingerprints = Column(rows, "profile_sha256");
  EXPECT_EQ(fingerprints[0].size(), 64u);
  // Indexes follow the serials: 0 and 2 share p27.json, 1 and 4 share p25.json. The hash is
  // recorded even for SIM-0003, which failed, and is blank only where no profile applied.
  EXPECT_EQ(fingerprints[2], fingerprints[0]);
  EXPECT_EQ(fingerprints[4], fingerprints[1]);
  EXPECT_NE(fingerprints[1], fingerprints[0]);
  EXPECT_EQ(fingerprints[3], "");
  // The generator the plan lacks was not written to.
  EXPECT_EQ(SettingsWrites()["SIM-0004"], 0u);
  EXPECT_EQ(SettingsWrites()["SIM-0002"], 1u);
}

TEST_F(CliProvisionPlan, VerifyOnlyRecordsMatchesOrDiffersAndWritesNothing) {
  ASSERT_EQ(RunTessalineCli(Provision({})).ExitCode, 0);
  // Changes one generator behind the plan's back: its row has 25 dBmV, and it now holds 22.
  ASSERT_EQ(RunTessalineCli({"--simulate", "set", "--device", "SIM-0005", "--low-level", "22"}).ExitCode, 0);
  Bench({"fault", "--serial", "SIM-0003", "silent"});
  // Taken after the provisioning and the set above, so that their writes belong to the baseline
  // and any further write shows as a difference.
  const auto writes = SettingsWrites();
  const auto log = PrivateBenchRoot() / "verified.jsonl";

  const CliRun run = RunTessalineCli(Provision({"--verify-only", "--log", log.string(), "--log-format", "jsonl"}));
  // SIM-0003 fails and SIM-0005 differs in the same run: the failure decides the exit code.
  EXPECT_EQ(run.ExitCode, 1) << run.Err;
  EXPECT_EQ(run.Out,
            "SIM-0001 matches\nSIM-0002 matches\nSIM-0003 failed: Time out operation.\nSIM-0004 not in plan\n"
            "SIM-0005 differs: Low band Level: the generator holds 22.0 dBmV; the profile has 25.0 dBmV.\n");
  EXPECT_NE(run.Err.find("Verifying against a plan of 4 rows\n"), std::string::npos) << run.Err;
  std::istringstream lines(ReadFile(log));
  std::vector<std::string> results;
  for (std::string text; std::getline(lines, text);) {
    const auto record = nlohmann::json::parse(text);
    results.push_back(record.at("result").get<std::string>());
    if (record.at("serial") == "SIM-0005") {
      EXPECT_EQ(record.at("message"), "Low band Level: the generator holds 22.0 dBmV; the profile has 25.0 dBmV.");
      // The record shows what the generator holds, 22.0, and not the 25.0 the profile asks for.
      EXPECT_EQ(record.at("low").at("levelDbmv"), 22.0);
    }
  }
  EXPECT_EQ(results, (std::vector<std::string>{"matches", "matches", "failed", "not in plan", "differs"}));
  EXPECT_EQ(SettingsWrites(), writes);

  // Nothing failed: a generator that differs ends the run with exit 7.
  Bench({"fault", "--serial", "SIM-0003", "none"});
  const CliRun drift = RunTessalineCli(Provision({"--verify-only"}));
  EXPECT_EQ(drift.ExitCode, 7) << drift.Err;
  // The five generators add up: three match, one differs and one is not in the plan.
  EXPECT_NE(drift.Err.find("3 matches, 1 differs, 0 failed, 0 skipped, 1 not in plan"), std::string::npos) << drift.Err;
  EXPECT_EQ(SettingsWrites(), writes);
}

TEST_F(CliProvisionPlan, APlanWithAFaultIsRefusedBeforeAnythingIsWritten) {
  WriteFile(folder_ / "broken.json", "{");
  struct Case {
    const char* Plan;
    std::string Err;
  };
  // Rows are counted with the header as row 1, so the second SIM-0001, in the third data row, is
  // reported in row 4 and its first use in row 2. The text for broken.json stops after the colon,
  // as the parser's own wording is not checked.
  const std::vector<Case> cases = {
      {"serial,file\r\nSIM-0001,p27.json\r\n", "plan.csv row 1: the header row has no profile column"},
      {"profile\r\np27.json\r\n", "plan.csv row 1: the header row has no serial column"},
      {"serial,profile\r\nSIM-0001,p27.json\r\nSIM-0002,p27.json\r\nSIM-0001,node/p25.json\r\n",
       "plan.csv row 4: the serial SIM-0001 is in row 2 too"},
      {"serial,profile\r\nSIM-0001,p27.json\r\nSIM-0002,broken.json\r\n", "plan.csv row 3: broken.json: "},
      {"serial,profile\r\nSIM-0001,none.json\r\n", "plan.csv row 2: none.json cannot be read"},
      {"serial,profile\r\n,p27.json\r\n", "plan.csv row 2: it has no serial"},
      {"serial,profile\r\nSIM-0001\r\n", "plan.csv row 2: it has 1 fields, not 2"},
      {"serial,profile\r\n", "plan.csv: the plan has no rows"},
  };
  const auto log = PrivateBenchRoot() / "refused.csv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Plan);
    // Only the plan changes from case to case; the profiles written by SetUp stay, so the refusal
    // comes from the fault under test.
    WriteFile(plan_, c.Plan);
    const CliRun run = RunTessalineCli(Provision({"--log", log.string()}));
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
  }
  // Checked once after the loop: no case may have created the log, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(log));
  for (const auto& [serial, writes] : SettingsWrites()) EXPECT_EQ(writes, 0u) << serial;
  // A profile and a plan at once are refused too.
  EXPECT_EQ(
      RunTessalineCli({"--simulate", "provision", (folder_ / "p27.json").string(), "--plan", plan_.string()}).ExitCode,
      2);
}

TEST(CliProvision, GeneratorsPresentAtTheStartAreLeftAloneUnlessIncluded) {
  const std::string profile = Profile();
  CliRun run;
  std::thread line([&] { run = RunTessalineCli({"--simulate", "provision", "-", "--count", "1"}, profile); });
  // Time for the run to note which generators are present. Plugged in too early, LAB-9 would count
  // as present at the start and be left alone, and the run would wait on.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  Bench({"plug", "--serial", "LAB-9"});
  line.join();
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "LAB-9 confirmed\n");
  // The whole of stderr is compared, so an extra line would fail too. SIM-0001 appears in none of
  // the four totals: being left alone is not a skip.
  EXPECT_EQ(run.Err,
            "Provisioning with -: NTSC; low 14/123MHz code 1 27.0 dBmV on; high off\n"
            "SIM-0001 left alone: plugged in before the start (--include-present includes it)\n"
            "Waiting for a generator (0 of 1 done)...\n"
            "1 confirmed, 0 failed, 0 skipped, 0 not in plan\n");
  EXPECT_EQ(SettingsWrites()["SIM-0001"], 0u);
}

#ifndef _WIN32
TEST(CliProvision, CtrlCEndsWithASummaryAndExit6AfterAFailure) {
  const std::string profile = Profile();
  const auto profileFile = PrivateBenchRoot() / "p.json";
  WriteFile(profileFile, profile);
  const auto log = PrivateBenchRoot() / "record.csv";
  // Ctrl+C once `records` generators are in the log.
  const auto interruptAfter = [&log](std::size_t records) {
    return [&log, records] {
      // Waits at most 200 times 50 ms, about 10 seconds, and then goes on regardless, so a run
      // that hangs fails the checks instead of blocking the test. The 1 added to `records` is for
      // the CSV header.
      for (int i = 0; i < 200 && (!std::filesystem::exists(log) || ReadCsv(ReadFile(log)).size() < records + 1); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // waiting for the next generator
    };
  };
  Bench({"plug", "--serial", "SIM-0002"});
  Bench({"fault", "--serial", "SIM-0002", "silent"});
  // Without --count or a plan the run has no end of its own, so only the interrupt stops it.
  const std::vector<std::string> args = {"--simulate",        "provision", profileFile.string(),
                                         "--include-present", "--log",     log.string()};
  const CliRun failed = RunTessalineCliInterrupted(args, interruptAfter(2));
  EXPECT_EQ(failed.ExitCode, 6) << failed.Err;
  EXPECT_EQ(failed.Out, "SIM-0001 confirmed\nSIM-0002 failed: Time out operation.\n");
  EXPECT_NE(failed.Err.find("Waiting for a generator (2 done)...\n1 confirmed, 1 failed, 0 skipped, 0 not in plan\n"),
            std::string::npos)
      << failed.Err;

  // Both done by now: skipped, and nothing failed.
  Bench({"fault", "--serial", "SIM-0002", "none"});
  // SIM-0001 is skipped and SIM-0002 confirmed, which brings the log to three records.
  ASSERT_EQ(RunTessalineCli({"--simulate", "provision", profileFile.string(), "--include-present", "--count", "1",
                             "--log", log.string()})
                .ExitCode,
            0);
  // The three records are there before this run starts, so the polling ends at once and only the
  // closing 300 ms give the tool time to skip both generators.
  const CliRun clean = RunTessalineCliInterrupted(args, interruptAfter(3));
  EXPECT_EQ(clean.ExitCode, 0) << clean.Err;
  EXPECT_NE(clean.Err.find("0 confirmed, 0 failed, 2 skipped, 0 not in plan\n"), std::string::npos) << clean.Err;
}
#endif

}  // namespace
}  // namespace tessaline::testing

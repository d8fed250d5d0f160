// The production record as a workbook, read back by a real spreadsheet
// reader (openpyxl): numbers typed as numbers, every other field as text
// (never a formula), a bold frozen header, one sheet; appending keeps the
// rows, also of a workbook a spreadsheet saved again; a file that is no
// workbook is refused and left alone.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <chrono>
#include <thread>

#include <process.h>
#include <windows.h>
#endif

#include "core/ProductionRecord.h"
#include "device/ProductionLine.h"
#include "device/RecordWorkbook.h"
#include "device/SharedFiles.h"
#include "device/SimulatedGenerator.h"

namespace tessaline::testing {
namespace {

std::filesystem::path FreshWorkbook(const std::string& name) {
  const auto path = std::filesystem::path(::testing::TempDir()) / ("tessaline-" + name + ".xlsx");
  std::filesystem::remove(path);
  return path;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

#ifdef _WIN32
// The Windows build's tests run under wine, and the reader is the build
// machine's Python: wine's start /unix runs it, but neither waits for it nor
// hands back its output or exit status, so a small shell script leaves both
// in files, the status last and whole.
std::string UnixPath(const std::filesystem::path& path) {
  using UnixName = char*(__cdecl*)(const wchar_t*);
  const auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  EXPECT_NE(unixName, nullptr) << "the Windows tests need wine";
  if (unixName == nullptr) return {};
  char* name = unixName(std::filesystem::absolute(path).wstring().c_str());
  if (name == nullptr) return {};
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

std::string RunReader(const std::string& mode, const std::filesystem::path& workbook) {
  // Each workbook its own: ctest runs the cases side by side.
  const std::filesystem::path folder = workbook.parent_path() / (workbook.stem().string() + "-reader");
  std::filesystem::create_directories(folder);
  const std::filesystem::path status = folder / "status";
  std::filesystem::remove(status);
  const std::string unixFolder = UnixPath(folder);
  const std::string command = "/usr/bin/python3 '" TESSALINE_READ_WORKBOOK "' " + mode + " '" + UnixPath(workbook) +
                              "' >'" + unixFolder + "/out' 2>'" + unixFolder + "/err'\necho $? >'" + unixFolder +
                              "/status.new'\nmv '" + unixFolder + "/status.new' '" + unixFolder + "/status'\n";
  std::ofstream(folder / "read.sh", std::ios::binary) << command;
  const std::string script = unixFolder + "/read.sh";
  EXPECT_EQ(_spawnlp(_P_WAIT, "start.exe", "start.exe", "/unix", "/bin/sh", script.c_str(), nullptr), 0);
  // Generous: only a reader that never ends runs into it.
  for (int wait = 0; wait < 1200 && !std::filesystem::exists(status); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(FileText(status), "0\n") << command << FileText(folder / "err");
  return FileText(folder / "out");
}
#else
// The script's stdout; a failed run fails the test.
std::string RunReader(const std::string& mode, const std::filesystem::path& workbook) {
  const std::string command = "/usr/bin/python3 '" TESSALINE_READ_WORKBOOK "' " + mode + " '" + workbook.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}
#endif

nlohmann::json Dump(const std::filesystem::path& workbook) {
  return nlohmann::json::parse(RunReader("dump", workbook));
}

ProductionEntry Entry(const std::string& serial, const std::string& message = {}) {
  ProductionEntry entry;
  entry.Time = "2026-12-17T10:42:07+01:00";
  entry.Serial = serial;
  entry.Path = "sim:generator-1";
  entry.Confirmed = message.empty();
  entry.Message = message;
  entry.ProfileName = "p.json";
  entry.ProfileFingerprint = "f1";
  entry.Settings = SimulatedGenerator().Settings();
  return entry;
}

// The cell of `row` under the header `name`.
nlohmann::json Cell(const nlohmann::json& dump, std::size_t row, const std::string& name) {
  const auto& header = dump["rows"][0];
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (header[c]["value"] == name) return dump["rows"][row][c];
  }
  ADD_FAILURE() << "no column " << name;
  return {};
}

TEST(RecordWorkbook, NumbersAreNumbersAndEveryOtherFieldIsText) {
  const auto workbook = FreshWorkbook("typed");
  AppendWorkbookRecord(workbook, Entry("=1+1"));
  AppendWorkbookRecord(workbook, Entry("SIM-\xFF", "+ no answer, \"quoted\" & <tagged>"));
  const nlohmann::json dump = Dump(workbook);
  EXPECT_EQ(dump["sheets"], 1);
  EXPECT_EQ(dump["freeze"], "A2");
  ASSERT_EQ(dump["rows"].size(), 3u);

  std::vector<std::string> names;
  for (const auto& [name, text] : RecordFields(Entry("x"))) names.push_back(name);
  ASSERT_EQ(dump["rows"][0].size(), names.size());
  for (std::size_t c = 0; c < names.size(); ++c) {
    EXPECT_EQ(dump["rows"][0][c]["value"], names[c]);
    EXPECT_TRUE(dump["header_bold"][c]) << names[c];
  }

  struct Case {
    const char* Column;
    nlohmann::json Value;
  };
  const nlohmann::json text = "s";
  const nlohmann::json number = "n";
  const std::vector<Case> numbers = {
      {"hardware", 1},
      {"low_code", 1},
      {"low_level_dbmv", 20.0},
      {"low_level_tenths_dbmv", 200},
      {"low_pilot1_mhz", 120.005},
      {"low_pilot1_hz", 120005000},
      {"high_pilot2_mhz", 306.005},
  };
  for (const Case& c : numbers) {
    SCOPED_TRACE(c.Column);
    EXPECT_EQ(Cell(dump, 1, c.Column)["type"], number);
    EXPECT_DOUBLE_EQ(Cell(dump, 1, c.Column)["value"].get<double>(), c.Value.get<double>());
  }
  const std::vector<Case> texts = {
      {"serial", "=1+1"}, {"result", "confirmed"},      {"standard", "NTSC"},
      {"low_on", "on"},   {"low_channel", "14/123MHz"}, {"time", "2026-12-17T10:42:07+01:00"},
  };
  for (const Case& c : texts) {
    SCOPED_TRACE(c.Column);
    EXPECT_EQ(Cell(dump, 1, c.Column)["type"], text);
    EXPECT_EQ(Cell(dump, 1, c.Column)["value"], c.Value);
  }
  // A serial that is no UTF-8 shows its stray byte; XML's own characters
  // and a leading sign stay as they were.
  EXPECT_EQ(Cell(dump, 2, "serial")["value"], "SIM-\\xFF");
  EXPECT_EQ(Cell(dump, 2, "message")["value"], "+ no answer, \"quoted\" & <tagged>");
  EXPECT_EQ(Cell(dump, 2, "result")["value"], "failed");
  // Columns as wide as their longest field: the time has 25 characters.
  EXPECT_GE(dump["widths"]["A"].get<double>(), 25.0);
}

TEST(RecordWorkbook, AppendingKeepsTheRowsAlsoOfAWorkbookASpreadsheetSaved) {
  const auto workbook = FreshWorkbook("append");
  AppendWorkbookRecord(workbook, Entry("SIM-0001"));
  // Saved again by a spreadsheet: its own shared strings and layout.
  RunReader("resave", workbook);
  AppendWorkbookRecord(workbook, Entry("SIM-0002", "Time out operation."));
  AppendWorkbookRecord(workbook, Entry("SIM-0003"));
  const nlohmann::json dump = Dump(workbook);
  ASSERT_EQ(dump["rows"].size(), 4u);
  EXPECT_EQ(Cell(dump, 1, "serial")["value"], "SIM-0001");
  EXPECT_EQ(Cell(dump, 1, "low_pilot1_mhz")["type"], "n");
  EXPECT_EQ(Cell(dump, 2, "serial")["value"], "SIM-0002");
  EXPECT_EQ(Cell(dump, 2, "message")["value"], "Time out operation.");
  EXPECT_EQ(Cell(dump, 3, "serial")["value"], "SIM-0003");

  // The line reads each generator's latest record back from it.
  const ProductionLine line(SimulatedGenerator().Settings(), "p.json", workbook, RecordFormat::Workbook, false);
  HidDeviceInfo second;
  second.Path = "sim:generator-1";
  second.SerialNumber = "SIM-0002";
  EXPECT_EQ(line.Decide(second).Reason, "last record failed, done again");
  EXPECT_FALSE(std::filesystem::exists(workbook.parent_path() / ("." + workbook.filename().string() + ".new")));
}

TEST(RecordWorkbook, AFileThatIsNoWorkbookIsRefusedAndLeftAsItWas) {
  const auto workbook = FreshWorkbook("not");
  const std::vector<std::string> contents = {
      "time,serial\r\n",
      std::string("PK\x03\x04 cut short", 15),
  };
  for (const std::string& content : contents) {
    SCOPED_TRACE(content);
    std::ofstream(workbook, std::ios::binary) << content;
    EXPECT_THROW(AppendWorkbookRecord(workbook, Entry("SIM-0001")), SharedFileError);
    EXPECT_THROW(ProductionLine(SimulatedGenerator().Settings(), "p.json", workbook, RecordFormat::Workbook, false),
                 ProductionLineError);
    EXPECT_EQ(FileText(workbook), content);
  }
}

}  // namespace
}  // namespace tessaline::testing

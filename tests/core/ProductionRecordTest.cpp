// The production line's log read back: the serials it records as
// confirmed, whatever the fields of its records hold, and refusal of a file
// that is no such log.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/ProductionRecord.h"

namespace tessaline {
namespace {

ProductionEntry Entry(const std::string& serial, bool confirmed, const std::string& message = {}) {
  ProductionEntry entry;
  entry.Time = "2026-12-17T10:42:07+01:00";
  entry.Serial = serial;
  entry.Path = "sim:generator-1";
  entry.Confirmed = confirmed;
  entry.Message = message;
  if (confirmed) entry.Settings = TDeviceSettings{};
  return entry;
}

TEST(ProductionRecord, ALogReadsBackAsWritten) {
  // A serial with a comma and a quote, a message over several lines (as an
  // echo that differs gives), a serial that failed before it was confirmed.
  const std::vector<ProductionEntry> entries = {
      Entry("LAB,\"7\"", true),
      Entry("SIM-0002", false,
            "Error get device echo.\nThe generator holds Low band Pilot1 160.001 MHz; "
            "160.000 MHz was sent."),
      Entry("SIM-0003", false, "Time out operation."),
      Entry("SIM-0003", true),
  };
  for (const RecordFormat format : {RecordFormat::Csv, RecordFormat::JsonLines}) {
    SCOPED_TRACE(format == RecordFormat::Csv ? "csv" : "jsonl");
    std::string text = RecordHeader(format);
    for (const ProductionEntry& entry : entries) text += RecordLine(format, entry);
    const RecordLog log = ReadRecordLog(text);
    EXPECT_EQ(log.Format, format);
    EXPECT_EQ(log.Confirmed, (std::set<std::string>{"LAB,\"7\"", "SIM-0003"}));
  }
}

TEST(ProductionRecord, AFileThatIsNoLogIsRefused) {
  const std::string header = RecordHeader(RecordFormat::Csv);
  const std::string line = RecordLine(RecordFormat::Csv, Entry("SIM-0001", true));
  const std::vector<std::string> texts = {
      R"({"tvStandard":0,"low":{}})"
      "\n",                                               // a profile
      "serial,result\r\nSIM-0001,confirmed\r\n",          // another table
      "time,result\r\n2026,confirmed\r\n",                // no serial column
      header + line.substr(0, line.size() - 4) + "\r\n",  // a record short of fields
      header + line + "2026-12-17,\"SIM-0002",            // cut off inside quotes
      RecordLine(RecordFormat::JsonLines, Entry("SIM-0001", true)) + "SIM-0002 confirmed\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ReadRecordLog(text), RecordLogError);
  }
}

}  // namespace
}  // namespace tessaline

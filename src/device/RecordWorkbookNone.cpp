/*
 * Refuses workbook records in a build without them: reading throws RecordLogError and appending
 * SharedFileError, the types ProductionLine catches, so its constructor already rejects such a
 * log.
 */
#include "device/RecordWorkbook.h"

#include "device/SharedFiles.h"

namespace tessaline {
namespace {

constexpr const char* NoWorkbooks =
    "This build of Tessaline writes no .xlsx records; give the record a .csv or .jsonl name.";

}  // namespace

void AppendWorkbookRecord(const std::filesystem::path&, const ProductionEntry&) { throw SharedFileError(NoWorkbooks); }

std::vector<std::vector<std::string>> WorkbookRecordRows(const std::filesystem::path&) {
  throw RecordLogError(NoWorkbooks);
}

}  // namespace tessaline

#pragma once
// The production record as an .xlsx workbook: one sheet, the record's
// fields as columns under a bold, frozen header row, numbers as numbers and
// every other field as text (a serial such as "=1+1" never becomes a
// formula). A spreadsheet in any locale reads it right, which CSV cannot
// promise.

#include <filesystem>
#include <string>
#include <vector>

#include "core/ProductionRecord.h"

namespace tessaline {

// Appends `entry` as a row to the workbook `file` (created when missing).
// A workbook cannot grow in place: its rows are read back, the new one is
// added, and the whole is written to a file beside it that then replaces it
// in one step, so a reader sees the old workbook or the new one. Two
// programs appending take turns. Throws SharedFileError, saying why, with
// the workbook as it was.
void AppendWorkbookRecord(const std::filesystem::path& file, const ProductionEntry& entry);

// The rows of the workbook `file` as text, the header row first; none when
// the file is missing or empty. Throws RecordLogError when it is no workbook.
std::vector<std::vector<std::string>> WorkbookRecordRows(const std::filesystem::path& file);

}  // namespace tessaline

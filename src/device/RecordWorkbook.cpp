#include "device/RecordWorkbook.h"

#include <xlsxwriter.h>

#ifndef _WIN32
#include <locale.h>
#endif

#include <algorithm>
#include <charconv>
#include <clocale>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/TextUtil.h"
#include "device/SharedFiles.h"
#include "device/WorkbookReader.h"

namespace tessaline {
namespace {

// Column widths in characters: wide enough for the longest field, within
// bounds that keep a long message from pushing the rest off the screen.
constexpr std::size_t NarrowestColumn = 8;
constexpr std::size_t WidestColumn = 60;

// libxlsxwriter takes file names as UTF-8 on every platform.
std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return {name.begin(), name.end()};
}

std::filesystem::path Beside(const std::filesystem::path& file, const std::string& suffix) {
  // Appended piecewise: GCC 12's -Wrestrict misreads "." + name at -O3.
  std::string name = ".";
  name += file.filename().string();
  name += suffix;
  return file.parent_path() / name;
}

std::optional<std::string> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw RecordLogError("cannot read " + file.string());
  return bytes.str();
}

std::vector<std::vector<SheetCell>> ReadRows(const std::filesystem::path& file) {
  const auto bytes = FileBytes(file);
  if (!bytes || bytes->empty()) return {};
  try {
    return ReadFirstSheet(*bytes);
  } catch (const WorkbookError& error) {
    throw RecordLogError(std::string("it is no workbook this program can append to: ") + error.what());
  }
}

std::optional<double> NumberOf(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) at += std::max<std::size_t>(1, Utf8Length(text.substr(at)));
  return count;
}

// libxlsxwriter prints numbers with the C library under the process's
// locale, where a decimal comma would make "120,005" of 120.005 and a
// workbook no spreadsheet reads. The calling thread alone writes with "."
// while this lives.
class PointDecimals {
 public:
#ifdef _WIN32
  PointDecimals() : perThread_(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)) {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    previous_ = current != nullptr ? current : "C";
    std::setlocale(LC_NUMERIC, "C");
  }
  ~PointDecimals() {
    std::setlocale(LC_NUMERIC, previous_.c_str());
    _configthreadlocale(perThread_);
  }
#else
  PointDecimals() : point_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))) {
    if (point_ != locale_t{}) previous_ = uselocale(point_);
  }
  ~PointDecimals() {
    if (point_ == locale_t{}) return;
    uselocale(previous_);
    freelocale(point_);
  }
#endif
  PointDecimals(const PointDecimals&) = delete;
  PointDecimals& operator=(const PointDecimals&) = delete;

 private:
#ifdef _WIN32
  int perThread_;
  std::string previous_;
#else
  locale_t point_;
  locale_t previous_ = LC_GLOBAL_LOCALE;
#endif
};

// Writes `rows` (the header row first) as the whole workbook `file`.
void WriteWorkbook(const std::filesystem::path& file, const std::vector<std::vector<SheetCell>>& rows) {
  const PointDecimals point;
  const std::string name = Utf8Name(file);
  lxw_workbook* workbook = workbook_new(name.c_str());
  if (workbook == nullptr) throw SharedFileError("Cannot write " + file.string() + ".");
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Records");
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  lxw_error failure = LXW_NO_ERROR;
  const auto keep = [&failure](lxw_error result) {
    if (failure == LXW_NO_ERROR) failure = result;
  };
  std::vector<std::size_t> widths;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const SheetCell& cell = rows[r][c];
      if (widths.size() <= c) widths.resize(c + 1, NarrowestColumn);
      widths[c] = std::clamp(CharacterCount(cell.Text) + 2, widths[c], WidestColumn);
      if (cell.Text.empty()) continue;
      const auto row = static_cast<lxw_row_t>(r);
      const auto column = static_cast<lxw_col_t>(c);
      const std::optional<double> number = cell.Number ? NumberOf(cell.Text) : std::nullopt;
      if (number) {
        keep(worksheet_write_number(sheet, row, column, *number, nullptr));
      } else {
        keep(worksheet_write_string(sheet, row, column, cell.Text.c_str(), r == 0 ? bold : nullptr));
      }
    }
  }
  for (std::size_t c = 0; c < widths.size(); ++c) {
    const auto column = static_cast<lxw_col_t>(c);
    keep(worksheet_set_column(sheet, column, column, static_cast<double>(widths[c]), nullptr));
  }
  worksheet_freeze_panes(sheet, 1, 0);
  const lxw_error closed = workbook_close(workbook);  // frees the workbook whatever it returns
  keep(closed);
  if (failure != LXW_NO_ERROR) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    throw SharedFileError("Cannot write " + file.string() + ": " + lxw_strerror(failure) + ".");
  }
}

}  // namespace

std::vector<std::vector<std::string>> WorkbookRecordRows(const std::filesystem::path& file) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& cells : ReadRows(file)) {
    auto& row = rows.emplace_back();
    for (const SheetCell& cell : cells) row.push_back(cell.Text);
  }
  // A spreadsheet leaves out empty cells at a row's end.
  if (!rows.empty()) {
    for (auto& row : rows) row.resize(std::max(row.size(), rows.front().size()));
  }
  return rows;
}

void AppendWorkbookRecord(const std::filesystem::path& file, const ProductionEntry& entry) {
  // The workbook is replaced, not written in place, so the turn is taken on
  // a lock file of its own.
  const FileLock lock(Beside(file, ".lock"));
  std::vector<std::vector<SheetCell>> rows;
  try {
    rows = ReadRows(file);
  } catch (const RecordLogError& error) {
    throw SharedFileError("Cannot append to " + file.string() + ": " + error.what() + ".");
  }
  if (rows.empty()) rows.emplace_back();
  // The new row goes under the workbook's own header, so rows of a record
  // with other columns stay where they are; a field it lacks gets a column.
  std::vector<SheetCell>& header = rows.front();
  std::vector<SheetCell> row(header.size());
  for (const auto& [name, text] : RecordFields(entry)) {
    auto at = std::find_if(header.begin(), header.end(), [&](const SheetCell& cell) { return cell.Text == name; });
    if (at == header.end()) {
      header.push_back({false, name});
      at = header.end() - 1;
    }
    const auto column = static_cast<std::size_t>(at - header.begin());
    if (row.size() <= column) row.resize(column + 1);
    row[column] = {IsNumberField(name), VisibleText(text)};
  }
  rows.push_back(std::move(row));
  const std::filesystem::path temporary = Beside(file, ".new");
  WriteWorkbook(temporary, rows);
  ReplaceFileAtomically(temporary, file);
}

}  // namespace tessaline

#pragma once
// Reads back the first sheet of an .xlsx workbook: enough to append to a
// production record that a spreadsheet may have saved again since (shared
// or inline strings, numbers, namespace prefixes, rich-text runs).

#include <stdexcept>
#include <string>
#include <vector>

namespace tessaline {

// The bytes are no workbook this reader understands; the message says why.
class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SheetCell {
  bool Number = false;  // a number cell; Text is then its value as stored ("156.005")
  std::string Text;
};

// The first sheet's rows in order, each row's cells by column (a gap is an
// empty text cell). Throws WorkbookError.
std::vector<std::vector<SheetCell>> ReadFirstSheet(const std::string& workbookBytes);

}  // namespace tessaline

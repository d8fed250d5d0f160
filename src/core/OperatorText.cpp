#include "core/OperatorText.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace tessaline {

namespace {

// Enough for every text of one exchange, a diagnosis or a production-line
// entry until the window shows it.
constexpr std::size_t Remembered = 256;

struct Made {
  std::string Text;
  FilledText How;
};

std::mutex madeMutex;
std::deque<Made> made;  // newest last; must be locked with madeMutex

}  // namespace

std::string Fill(const char* pattern, std::initializer_list<std::string> values) {
  const std::string from(pattern);
  const std::vector<std::string> list(values);
  std::string text;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const char next = i + 1 < from.size() ? from[i + 1] : '\0';
    if (from[i] == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < list.size()) {
      text += list[static_cast<std::size_t>(next - '1')];
      ++i;
    } else {
      text += from[i];
    }
  }
  const std::lock_guard<std::mutex> lock(madeMutex);
  made.push_back({text, {from, list}});
  if (made.size() > Remembered) made.pop_front();
  return text;
}

std::optional<FilledText> HowFilled(const std::string& text) {
  const std::lock_guard<std::mutex> lock(madeMutex);
  // The latest filling of the text counts.
  const auto it = std::find_if(made.rbegin(), made.rend(), [&text](const auto& entry) { return entry.Text == text; });
  if (it == made.rend()) return std::nullopt;
  return it->How;
}

}  // namespace tessaline

#pragma once
// Texts made below the window for the operator to read. They are English, as
// the command-line tool, the records and the log need them; the window shows
// them in its language. OPERATOR_TEXT("Operator", text) marks a text for Qt
// Linguist's lupdate, in the one context the window translates such texts
// in, and leaves it as it is. Fill puts values into a pattern's %1 to
// %9 and remembers which pattern and values made the text, so that the window
// can translate the pattern and put the same values into the translation.

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#define OPERATOR_TEXT(context, text) text

namespace tessaline {

// `pattern` with %1 to %9 replaced by `values`; a placeholder without a value
// stays as it is.
std::string Fill(const char* pattern, std::initializer_list<std::string> values);

struct FilledText {
  std::string Pattern;
  std::vector<std::string> Values;
};

// The pattern and values of a text Fill made lately (the last few hundred),
// or nothing for any other text.
std::optional<FilledText> HowFilled(const std::string& text);

}  // namespace tessaline

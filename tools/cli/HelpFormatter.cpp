#include "HelpFormatter.h"

#include <set>
#include <string_view>
#include <vector>

namespace tessaline::cli {

namespace {

constexpr std::size_t LeftColumn = 30;

// `text` wrapped at blanks to lines of `width`, each line after the first
// indented by `indent` blanks; line breaks in `text` are kept, and so is a
// quoted text such as "- Customized -".
std::string Wrapped(std::string_view text, std::size_t indent, std::size_t width) {
  std::vector<std::string> words{""};
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (c == '\n') {
      words.emplace_back("\n");
      words.emplace_back();
    } else if (c == ' ' && !quoted) {
      words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  std::string out;
  std::size_t column = 0;
  for (const std::string& word : words) {
    if (word == "\n") {
      out += "\n" + std::string(indent, ' ');
      column = 0;
      continue;
    }
    if (word.empty()) continue;
    if (column > 0 && column + 1 + word.size() > width) {
      out += "\n" + std::string(indent, ' ');
      column = 0;
    } else if (column > 0) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
  }
  return out;
}

// A left column and its text: the text beside it where there is room, else
// on the next line.
std::string Entry(const std::string& left, const std::string& text) {
  std::string line = "  " + left;
  if (text.empty()) return line + "\n";
  if (line.size() + 2 > LeftColumn) {
    line += "\n" + std::string(LeftColumn, ' ');
  } else {
    line.resize(LeftColumn, ' ');
  }
  return line + Wrapped(text, LeftColumn, HelpWidth - LeftColumn) + "\n";
}

std::string Names(const std::set<CLI::Option*>& options) {
  std::string names;
  for (const CLI::Option* option : options) names += (names.empty() ? "" : ", ") + option->get_name();
  return names;
}

}  // namespace

HelpFormatter::HelpFormatter() { column_width(LeftColumn); }

std::string HelpFormatter::make_option(const CLI::Option* option, bool positional) const {
  std::string left = make_option_name(option, positional);
  // Every value has its name or its choices (ITEM, on|off); a positional's
  // name says it already unless its choices are given too. What CLI11 adds
  // after a ':' describes a check, and the text says it in words.
  std::string type = option->get_type_size() == 0 ? "" : option->get_type_name();
  type = type.substr(0, type.find(':'));
  if (!type.empty() && type != left) left += " " + type;
  std::string text = option->get_description();
  if (!option->get_excludes().empty()) text += "; not with " + Names(option->get_excludes());
  if (!option->get_needs().empty()) text += "; needs " + Names(option->get_needs());
  return Entry(left, text);
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
  return Entry(command->get_display_name(), command->get_description());
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
  const std::string description = app->get_description();
  return description.empty() ? std::string() : Wrapped(description, 0, HelpWidth) + "\n";
}

void HonoursGlobalOptions(CLI::App& command) {
  command.footer([&command] {
    const CLI::App& program = *command.get_parent();
    std::string text = "Global options (before or after the command):\n";
    for (const char* name : {"--simulate", "--verbose"})
      text += HelpFormatter().make_option(program.get_option(name), false);
    text.pop_back();  // the help puts the line end after the footer
    return text;
  });
}

}  // namespace tessaline::cli

#pragma once
// The help texts of tessaline-cli: each option with its value on the left,
// its text wrapped beside it, so that neither runs into the other.

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

namespace tessaline::cli {

// The help's width; a terminal narrower than this still reads it, wrapped.
inline constexpr std::size_t HelpWidth = 80;

class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter();
  // Left: the option's names and its value ("--low-on on|off"); right: its
  // text, then what it cannot go with, said in words.
  std::string make_option(const CLI::Option* option, bool positional) const override;
  std::string make_subcommand(const CLI::App* command) const override;
  std::string make_description(const CLI::App* app) const override;
};

// Lists the program's global options that `command` honours (`--simulate`,
// `--verbose`) at the end of its help, since they may also follow it.
void HonoursGlobalOptions(CLI::App& command);

}  // namespace tessaline::cli

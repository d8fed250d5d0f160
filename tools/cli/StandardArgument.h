#pragma once
// The STANDARD argument of the command line.

#include <string_view>

#include "core/Standards.h"

namespace tessaline::cli {

// The standard called `name`; CliError (bad input) for an unknown name.
const Standard& StandardArgument(std::string_view name);

// As StandardArgument, but only the standards that a settings record can
// select (they have band lists); the message lists only those.
const Standard& SelectableStandardArgument(std::string_view name);

// "ntsc, pal-bg or pal-dk", of all standards or of the selectable ones.
std::string StandardNames(bool selectableOnly);

}  // namespace tessaline::cli

/*
 * Turns the window's arguments into a WindowCommandLine and tells whether a display is named at
 * all. The reader declares the options, parses, and then checks in a fixed order: errors, help,
 * version, language, file. Each early return leaves Run false, so the caller ends with ExitCode;
 * Run becomes true after all checks have passed. The display test is separate and works on the raw
 * argv.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

#include "ui/Language.h"

namespace tessaline {

const char* const NoDisplayMessage =
    "tessaline: no display to show the window on; tessaline-cli reads and sets the generator from a terminal";

WindowCommandLine ReadWindowCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Configures a pilot-carrier generator on USB. One window runs per user; "
                     "a later start brings it to the front."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption simulate(QStringLiteral("simulate"),
                                    QStringLiteral("Use a simulated generator instead of the USB devices."));
  const QCommandLineOption verbose(
      QStringLiteral("verbose"),
      QStringLiteral("Log the device link and the start-up on stderr (tessaline.device, tessaline.app)."));
  // The help text lists the codes from Languages(), so a new language shows up there without a
  // change here.
  QStringList codes;
  for (const LanguageChoice& language : Languages()) codes << language.Code;
  const QString system = QStringLiteral("system");
  const QCommandLineOption lang(QStringLiteral("lang"),
                                QStringLiteral("Show the window in LANG (%1), or as the system (%2); remembered.")
                                    .arg(codes.join(QStringLiteral(", ")), system),
                                QStringLiteral("LANG"));
  parser.addOption(simulate);
  parser.addOption(verbose);
  parser.addOption(lang);
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("A profile (*.tessaline.json): the window shows how the generator in use differs from it "
                     "and asks before it writes."),
      QStringLiteral("[FILE]"));

  WindowCommandLine result;
  // Run is still false whenever this is called, so the returned copy tells the caller to end with
  // code 2.
  const auto refuse = [&result](const QString& problem) {
    std::fprintf(stderr, "tessaline: %s (tessaline --help lists the options)\n", qPrintable(problem));
    result.ExitCode = 2;
    return result;
  };
  // "/?" alone asks for help as on Windows; the window takes no other argument
  // that could look like it.
  QStringList words = arguments;
  // Replaced before parsing, since the parser would take "/?" for the FILE argument.
  if (words.size() == 2 && words[1] == QLatin1String("/?")) words[1] = QStringLiteral("--help");
  // parse() reports an error and returns, where process() would print and end the program itself.
  // As errors come before help, "--help" next to an unknown option is refused with code 2.
  if (!parser.parse(words)) return refuse(parser.errorText());
  if (parser.positionalArguments().size() > 1)
    return refuse(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().at(1)));
  if (parser.isSet(help)) {
    // The usage line names the program, not the path it was started by.
    QString text = parser.helpText();
    const QString started = words.value(0);
    // "Usage: " is 7 characters long, so the replacement starts right at the program's path:
    // "Usage: /usr/bin/tessaline" becomes "Usage: tessaline". A text that starts otherwise stays
    // as it is.
    if (!started.isEmpty() && text.startsWith(QStringLiteral("Usage: ") + started))
      text.replace(7, started.size(), QFileInfo(started).completeBaseName());
    std::fputs(qPrintable(text), stdout);
    return result;
  }
  if (parser.isSet(version)) {
    std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                qPrintable(QCoreApplication::applicationVersion()));
    return result;
  }
  if (parser.isSet(lang)) {
    result.Language = parser.value(lang);
    // "system" is accepted here by itself, apart from the known language codes.
    if (result.Language != system && !KnownLanguage(result.Language))
      return refuse(QStringLiteral("unknown language '%1'").arg(result.Language));
  }
  if (!parser.positionalArguments().isEmpty())
    result.ProfileFile = QFileInfo(parser.positionalArguments().front()).absoluteFilePath();
  result.Run = true;
  result.Simulate = parser.isSet(simulate);
  result.Verbose = parser.isSet(verbose);
  return result;
}

// Needs the raw argv: Qt's application object removes options such as -platform from the arguments
// it takes.
bool DisplayAvailable(int argc, const char* const* argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // A variable set to an empty string counts as not set.
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
      !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    return true;
  // Starts after the program name and compares whole words. Finding the option is enough; its
  // value is not looked at, so a wrong platform name still gives true.
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"-platform", "--platform", "-display", "--display"}) {
      if (std::strcmp(argv[i], option) == 0) return true;
    }
  }
  return false;
#else
  (void)argc;
  (void)argv;
  return true;
#endif
}

}  // namespace tessaline

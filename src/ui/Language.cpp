/*
 * Chooses and installs the window's translations and translates texts made in English by the lower
 * layers. LoadLanguage reads the stored choice, installs the translators and sets the code in use,
 * on which number formatting then depends. Lower-layer texts are split into lines, each line is
 * traced back to its pattern and values, and the translated pattern is filled again. The menu only
 * stores a choice; the translators already installed stay as they are.
 */
#include "ui/Language.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>

#include "core/OperatorText.h"
#include "ui/Dialogs.h"

namespace tessaline {

namespace {

const char* const LanguageKey = "Language";
// The context lupdate gives the texts the core and device layers mark.
const char* const OperatorContext = "Operator";

// Set by LoadLanguage alone; until then numbers keep the English decimal point.
QString inUse = QStringLiteral("en");

// Qt's translations come with Qt: the system's on Linux, a folder beside the
// program where it carries its own.
bool LoadQtTranslation(QTranslator& translator, const QString& code) {
  // The loader drops trailing parts of the name at "_" when no file matches, so "qtbase_pt_BR" can
  // also find "qtbase_pt".
  const QString name = QStringLiteral("qtbase_") + code;
  return translator.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
         translator.load(name, QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
}

// `pattern` with %1 to %9 replaced in one pass, so that a value holding "%2"
// stays as it is.
QString FillPattern(const QString& pattern, const QStringList& values) {
  QString text;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
    // Places are one digit long. With two values, "%2" gives index 1 and is filled, while "%0"
    // (index -1) and "%3" (index 2) stay as written. A "%" at the end meets a null character,
    // whose digit value is -1, and stays too.
    const qsizetype index = next.digitValue() - 1;
    if (pattern[i] == QLatin1Char('%') && index >= 0 && index < values.size()) {
      text += values[index];
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

// Declared ahead because lines and values call each other: a value may itself be a filled text.
QString TranslatedLine(const std::string& line);

// A value put into a pattern: a text of its own, or a number with a unit.
QString TranslatedValue(const std::string& value) {
  const QString translated = TranslatedLine(value);
  // The whole value has to be a decimal number, with at most one word of letters after it. "-3.25
  // MHz" gets the language's separator, while "1.2.3" keeps its points.
  static const QRegularExpression number(QStringLiteral("^-?\\d+\\.\\d+( [A-Za-z]+)?$"));
  return number.match(translated).hasMatch() ? ShownNumber(translated) : translated;
}

QString TranslatedLine(const std::string& line) {
  // Translations are stored for the pattern, not for the filled line, so the line is taken apart
  // before the lookup.
  if (const auto how = HowFilled(line)) {
    QStringList values;
    for (const std::string& value : how->Values) values << TranslatedValue(value);
    return FillPattern(QCoreApplication::translate(OperatorContext, how->Pattern.c_str()), values);
  }
  return QCoreApplication::translate(OperatorContext, line.c_str());
}

}  // namespace

const std::vector<LanguageChoice>& Languages() {
  static const std::vector<LanguageChoice> languages = {
      {QStringLiteral("en"), QStringLiteral("English")},
      {QStringLiteral("de"), QStringLiteral("Deutsch")},
      {QStringLiteral("es"), QStringLiteral("Español")},
      {QStringLiteral("pt_BR"), QStringLiteral("Português (Brasil)")},
      {QStringLiteral("ru"), QStringLiteral("Русский")},
      {QStringLiteral("zh_CN"), QStringLiteral("简体中文")},
  };
  return languages;
}

bool KnownLanguage(const QString& code) {
  for (const LanguageChoice& language : Languages()) {
    if (language.Code == code) return true;
  }
  return false;
}

QString ChosenLanguage() {
  const QString code = QSettings().value(LanguageKey).toString();
  // A stored code that is not in the list counts as no choice, so the system's language applies.
  return KnownLanguage(code) ? code : QString();
}

void StoreChosenLanguage(const QString& code) {
  QSettings settings;
  if (code.isEmpty()) {
    settings.remove(LanguageKey);
  } else {
    settings.setValue(LanguageKey, code);
  }
}

void LoadLanguage() {
  static QTranslator own;
  static QTranslator qt;
  // Both translators are taken out first, so a repeated call that finds no translation ends in
  // plain English.
  QCoreApplication::removeTranslator(&own);
  QCoreApplication::removeTranslator(&qt);
  inUse = QStringLiteral("en");
  const QString chosen = ChosenLanguage();
  const QString directory = QStringLiteral(":/i18n");
  // Without a choice, Qt goes through the system's preferred languages to find a file; with one,
  // the file is named directly, such as "tessaline_pt_BR".
  const bool loaded = chosen.isEmpty()
                          ? own.load(QLocale::system(), QStringLiteral("tessaline"), QStringLiteral("_"), directory)
                          : own.load(QStringLiteral("tessaline_") + chosen, directory);
  if (!loaded) return;
  // The code is read from the translation itself, because a system locale such as de_AT may have
  // been served by the file for "de".
  inUse = own.language();
  QCoreApplication::installTranslator(&own);
  if (LoadQtTranslation(qt, inUse)) QCoreApplication::installTranslator(&qt);
}

QString LanguageInUse() { return inUse; }

QString OperatorText(const std::string& english) {
  QStringList lines;
  std::size_t start = 0;
  // Empty lines are kept: "a\n\nb" gives three lines, and a final line break gives an empty last
  // one.
  while (true) {
    const std::size_t end = english.find('\n', start);
    lines << TranslatedLine(english.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines.join(QLatin1Char('\n'));
}

QString ShownNumber(QString number) {
  const QString point = QLocale(inUse).decimalPoint();
  // Only a point between two digits is replaced, so in German "No. 5: 14.20" becomes "No. 5:
  // 14,20".
  static const QRegularExpression decimal(QStringLiteral("(\\d)\\.(\\d)"));
  return number.replace(decimal, QStringLiteral("\\1") + point + QStringLiteral("\\2"));
}

void AddLanguageMenu(QMenu& menu, QWidget* parent) {
  QMenu* languages = menu.addMenu(QCoreApplication::translate("Language", "Language"));
  languages->setObjectName(QStringLiteral("LanguageMenu"));
  auto* group = new QActionGroup(languages);
  const QString chosen = ChosenLanguage();
  const auto choose = [parent](const QString& code) {
    StoreChosenLanguage(code);
    ShowMessage(parent, MessageKind::Information, QCoreApplication::translate("Language", "Language"),
                QCoreApplication::translate("Language", "The window shows the language chosen from its next start."));
  };
  QAction* system = languages->addAction(QCoreApplication::translate("Language", "As the system"));
  system->setObjectName(QStringLiteral("a_Language_system"));
  system->setCheckable(true);
  // Ticking an entry from code does not emit triggered, so building the menu stores nothing and
  // shows no message.
  system->setChecked(chosen.isEmpty());
  group->addAction(system);
  QObject::connect(system, &QAction::triggered, parent, [choose] { choose(QString()); });
  languages->addSeparator();
  for (const LanguageChoice& language : Languages()) {
    QAction* entry = languages->addAction(language.Name);
    entry->setObjectName(QStringLiteral("a_Language_") + language.Code);
    entry->setCheckable(true);
    entry->setChecked(chosen == language.Code);
    group->addAction(entry);
    QObject::connect(entry, &QAction::triggered, parent, [choose, code = language.Code] { choose(code); });
  }
}

}  // namespace tessaline

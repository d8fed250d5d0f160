#pragma once
// The window's language. Its texts and Qt's own come from Qt Linguist
// translations; the language follows the system unless the operator chose
// one (the context menu's "Language" or --lang), which is remembered. The
// command-line tool, profiles, records and the log stay English.

#include <QString>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace tessaline {

struct LanguageChoice {
  QString Code;  // "en", "de", "pt_BR", ...
  QString Name;  // in its own language
};

// English first, then every translation the program carries.
const std::vector<LanguageChoice>& Languages();
bool KnownLanguage(const QString& code);

// The language the operator chose; empty when the window follows the system.
QString ChosenLanguage();
void StoreChosenLanguage(const QString& code);

// Loads the translations for the chosen language, or the system's when none
// was chosen, before any window is made. A text without a translation stays
// English.
void LoadLanguage();
// The language the window shows ("en" when no translation applies).
QString LanguageInUse();

// A text made below the window (English, possibly several lines and filled
// with values) in the window's language.
QString OperatorText(const std::string& english);

// A number made with "." shown with the decimal separator of the window's
// language; typing takes both anyway.
QString ShownNumber(QString number);

// The "Language" submenu: each language, and following the system.
void AddLanguageMenu(QMenu& menu, QWidget* parent);

}  // namespace tessaline

#pragma once
// The window's production line: a profile given to each generator plugged
// in, one record each, through the steps the command-line tool's provision
// takes (device/ProductionLine). While it runs, ordinary editing is off, the
// status bar shows the count and the last generator, and a small list shows
// each generator done. The context-menu entry or Esc stops it.

#include <QObject>
#include <QString>
#include <optional>
#include <set>
#include <string>

#include "device/ProductionLine.h"

class QLabel;
class QListWidget;
class QShortcut;
class QWidget;

namespace tessaline {

class T_frmMain;

class ProductionLineMode : public QObject {
  Q_OBJECT

 public:
  explicit ProductionLineMode(T_frmMain& form);

  bool Running() const { return line_.has_value(); }
  // Asks for a profile and a log file and starts; stops when running.
  void StartOrStop();
  void Stop();
  // The generators may have changed: looks for ones not done yet, once the
  // handler that called this has returned.
  void GeneratorsChanged();
  // Status panel 2 while the line runs.
  QString StatusText() const;

  // The list of the generators done, in a small window of its own; made at
  // the first start.
  QWidget* ListWindow() const { return listWindow_; }
  QListWidget* DoneList() const { return doneList_; }

 private:
  void Start(const QString& profilePath, const QString& logPath);
  void Scan();
  void AddLine(const QString& text);
  void ShowList(const QString& profilePath, const QString& logPath);

  T_frmMain& form_;
  std::optional<ProductionLine> line_;
  std::set<std::string> handled_;  // plug-ins seen: a generator plugged in again is new
  bool scanQueued_ = false;
  bool scanning_ = false;
  bool stopAfterScan_ = false;
  QString last_;  // the last generator and its result
  QShortcut* escape_;
  QWidget* listWindow_ = nullptr;
  QLabel* listTitle_ = nullptr;
  QListWidget* doneList_ = nullptr;
};

}  // namespace tessaline

#pragma once
// The window's production line: a profile given to each generator plugged
// in, one record each, through the steps the command-line tool's provision
// takes (device/ProductionLine). While it runs, ordinary editing is off, the
// status bar shows the count and the last generator, and a small list shows
// each generator done, coloured and marked by its result. The list's Stop
// button, the context-menu entry or Esc stops it; the list keeps the count
// and the last result after that.

#include <QObject>
#include <QString>
#include <optional>
#include <set>
#include <string>

#include "device/ProductionLine.h"

class QLabel;
class QListWidget;
class QPushButton;
class QShortcut;
class QWidget;

namespace tessaline {

class T_frmMain;

class ProductionLineMode : public QObject {
  Q_OBJECT

 public:
  explicit ProductionLineMode(T_frmMain& form);

  bool Running() const { return line_.has_value(); }
  // Asks for a profile or a plan (.csv) and a log file, whether to write or
  // only compare, and whether to include the generators plugged in
  // already, and starts; stops when running.
  void StartOrStop();
  void Stop();
  // The generators may have changed: looks for ones not done yet, once the
  // handler that called this has returned.
  void GeneratorsChanged();
  // Status panel 2 while the line runs.
  QString StatusText() const;
  // A notice about a device while the line runs: listed, so that the status
  // panel keeps the line's count and last result.
  void Notice(const QString& text);

  // The list of the generators done, in a small window of its own; made at
  // the first start.
  QWidget* ListWindow() const { return listWindow_; }
  QListWidget* DoneList() const { return doneList_; }
  QPushButton* StopButton() const { return stopButton_; }
  // The count and the last result, kept after the line stops.
  QLabel* Summary() const { return summary_; }

 private:
  void Start(const QString& sourcePath, const QString& logPath);
  void Scan();
  // How a line of the list is marked: by colour and by an icon.
  enum class LineKind { Plain, Confirmed, Failed, Skipped };
  void AddLine(const QString& text, LineKind kind = LineKind::Plain);
  // The count and the last result: "3 done, 2 confirmed; last SIM-0003 failed".
  QString SummaryText() const;
  void ShowSummary();
  void ShowList(const QString& sourcePath, const QString& logPath);

  T_frmMain& form_;
  std::optional<ProductionLine> line_;
  std::set<std::string> handled_;  // plug-ins seen: a generator plugged in again is new
  bool scanQueued_ = false;
  bool scanning_ = false;
  bool stopAfterScan_ = false;
  QString last_;   // the last generator and its result
  int count_ = 0;  // the line's counts, kept after it stops
  int confirmed_ = 0;
  int matches_ = 0;
  bool verifyOnly_ = false;  // of the line last started
  QShortcut* escape_;
  QWidget* listWindow_ = nullptr;
  QLabel* listTitle_ = nullptr;
  QListWidget* doneList_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* stopButton_ = nullptr;
};

}  // namespace tessaline

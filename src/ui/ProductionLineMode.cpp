/*
 * Runs a production line: each generator plugged in is written from, or compared with, a profile
 * or a plan, and the result is recorded. Start gathers the files and the operator's answers, makes
 * the line and queues a scan. Scan then takes one unhandled generator at a time, lets the line
 * decide about it and has the form's service carry out the exchange. Events can arrive during an
 * exchange, so flags hold back a second scan and put off a stop until the generator in hand is
 * finished.
 */
#include "ui/ProductionLineMode.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "core/OperatorText.h"
#include "core/ProfileComparison.h"
#include "ui/Dialogs.h"
#include "ui/Language.h"
#include "ui/StatusBar.h"
#include "ui/uMain.h"

namespace tessaline {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

std::filesystem::path FilePath(const QString& path) {
#ifdef Q_OS_WIN
  // Windows paths are wide text; elsewhere the name goes through the encoding Qt uses for files,
  // so that other letters than ASCII survive.
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// A generator is new at every plug-in: the kernel names it afresh.
std::string PlugKey(const HidDeviceInfo& info) {
  std::string key = info.Path;
  // The line breaks keep the fields apart: without them "ab" and "c" would give the same key as
  // "a" and "bc".
  key += '\n';
  key += info.SerialNumber;
  key += '\n';
  key += info.KernelName;
  return key;
}

}  // namespace

ProductionLineMode::ProductionLineMode(T_frmMain& form)
    : QObject(&form), form_(form), escape_(new QShortcut(QKeySequence(Qt::Key_Escape), &form)) {
  escape_->setContext(Qt::WindowShortcut);
  // Esc is taken only while a line runs, which leaves the key to other uses the rest of the time.
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, [this] { Stop(); });
}

void ProductionLineMode::StartOrStop() {
  if (Running()) return Stop();
  const QString source = AskFileName(&form_, FileDialogKind::Open, tr("Production line: profile, or plan (.csv)"));
  // Cancelling the first dialog leaves this path empty, so the second dialog is not shown and
  // nothing starts.
  const QString log =
      source.isEmpty() ? QString() : AskFileName(&form_, FileDialogKind::Record, tr("Production line: record file"));
  if (!log.isEmpty()) Start(source, log);
  // The menu entry ticked itself when chosen: cancelled or refused, it is
  // ticked no more.
  form_.ProductionLineChanged();
}

// The profile or plan and the log are checked, and the operator asked,
// before any generator is touched.
void ProductionLineMode::Start(const QString& sourcePath, const QString& logPath) {
  const auto refuse = [this](const QString& why) {
    ShowMessage(&form_, MessageKind::Error, tr("Error"), tr("The production line was not started: %1").arg(why));
  };
  // The ending of the name alone decides, in either case of letters: "Batch.CSV" is read as a
  // plan, any other name as a profile.
  const bool byPlan = sourcePath.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
  const RecordFormat format = RecordFormatOfName(logPath.toStdString());
  std::optional<ProductionPlan> plan;
  try {
    if (byPlan) {
      plan.emplace(ProductionPlan::Read(FilePath(sourcePath)));
    } else {
      QFile profileFile(sourcePath);
      if (!profileFile.open(QIODevice::ReadOnly))
        return refuse(sourcePath + QStringLiteral(": ") + profileFile.errorString());
      // A single profile becomes a plan as well, under its file name, so the rest of the run
      // handles one type.
      plan.emplace(ProductionLine::ReadProfile(profileFile.readAll().toStdString()),
                   QFileInfo(sourcePath).fileName().toStdString());
    }
  } catch (const ProductionLineError& error) {
    return refuse(Text(error.what()));
  }
  // Only a clear yes allows writing; any other answer gives a run that compares.
  const bool verifyOnly = !AskQuestion(&form_, tr("Production line"),
                                       tr("Write the profile to each generator? No: each generator is only "
                                          "compared with its profile, and nothing is written."),
                                       QString())
                               .Yes;
  // Generators plugged in already may be in use for something else: they
  // join the line only when the operator says so.
  std::set<std::string> present;
  QStringList serials;
  for (const HidDeviceRef& generator : form_.Service.Generators()) {
    present.insert(PlugKey(generator->Info()));
    serials << Text(generator->Info().SerialNumber);
  }
  // With nothing plugged in, the question is skipped and the line starts with no generator marked
  // as handled.
  const bool includePresent =
      serials.isEmpty() || AskQuestion(&form_, tr("Production line"),
                                       tr("Generators are plugged in already: %1. Include them in the line?")
                                           .arg(serials.join(QStringLiteral(", "))),
                                       QString())
                               .Yes;
  try {
    // The line is made after the last question, so a refusal up to here changes no state of a run.
    // If the constructor throws, line_ stays empty.
    line_.emplace(std::move(*plan), FilePath(logPath), format, false, verifyOnly);
  } catch (const ProductionLineError& error) {
    return refuse(Text(error.what()));
  }
  // A generator left out counts as handled under its present key. One plugged in while the
  // question was open is not in this set, and the first scan takes it.
  handled_ = includePresent ? std::set<std::string>() : present;
  last_.clear();
  count_ = 0;
  confirmed_ = 0;
  matches_ = 0;
  verifyOnly_ = verifyOnly;
  escape_->setEnabled(true);
  // Has to come after the line is made, whose plan it shows, and before the lines below, which
  // need the list widget.
  ShowList(sourcePath, logPath);
  if (!includePresent) {
    for (const QString& serial : serials)
      AddLine(tr("%1 left alone: plugged in before the start").arg(serial), LineKind::Skipped);
  }
  // The scan only gets queued here, so the form hears of the start before the first exchange.
  GeneratorsChanged();
}

void ProductionLineMode::Stop() {
  if (!Running()) return;
  // Esc during an exchange: the generator in hand is finished first.
  if (scanning_) {
    // Scan looks at this flag between generators and calls Stop again once it has ended.
    stopAfterScan_ = true;
    return;
  }
  // Left set, the flag would end the first scan of the next run before it took a generator.
  stopAfterScan_ = false;
  line_.reset();
  escape_->setEnabled(false);
  stopButton_->setEnabled(false);
  AddLine(tr("stopped"));
  ShowSummary();
  form_.ProductionLineChanged();
}

void ProductionLineMode::GeneratorsChanged() {
  // Several changes in a row share one scan: three calls before the event loop runs again queue a
  // single one.
  if (!Running() || scanQueued_) return;
  scanQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before scanning, so that a change reported during the scan can queue the next one.
    scanQueued_ = false;
    Scan();
  });
}

// Each generator plugged in and not handled yet is made the one in use and
// given the profile, in the controller's order.
void ProductionLineMode::Scan() {
  if (scanning_) return GeneratorsChanged();  // after the generator in hand
  scanning_ = true;
  while (Running() && !stopAfterScan_) {
    HidDeviceRef next;
    // The list is fetched anew in each round, since generators can come and go during an exchange.
    for (const HidDeviceRef& generator : form_.Service.Generators()) {
      if (handled_.count(PlugKey(generator->Info())) == 0) {
        next = generator;
        break;
      }
    }
    if (!next) break;
    // A copy, so that the serial and key at hand do not depend on the device object.
    const HidDeviceInfo info = next->Info();
    // Marked before the exchange, whatever its result. A generator that fails is therefore not
    // taken again in the next round of this loop; plugging it in again gives it a new key and
    // another turn.
    handled_.insert(PlugKey(info));
    const ProductionLine::Decision decision = line_->Decide(info);
    if (decision.Skip) {
      AddLine(tr("%1 skipped: %2").arg(Text(info.SerialNumber), OperatorText(decision.Reason)), LineKind::Skipped);
      continue;
    }
    if (decision.NotInPlan) {
      line_->LeaveAlone(info);  // not a word to it
      AddLine(tr("%1 not in plan").arg(Text(info.SerialNumber)), LineKind::Skipped);
      continue;
    }
    // A reason without a skip is only shown, and the exchange goes on.
    if (!decision.Reason.empty()) AddLine(tr("%1: %2").arg(Text(info.SerialNumber), OperatorText(decision.Reason)));
    const ProductionEntry entry = form_.Service.Provision(*line_, next);
    // Copies of the line's counts, because the summary is still shown after Stop has destroyed the
    // line.
    count_ = line_->Count();
    confirmed_ = line_->ConfirmedCount();
    // The status panel has the result; the list has the reason whole, on one
    // wrapped line.
    const QString reason =
        OperatorText(entry.Message).split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    // Matches holds a value when the generator was compared, and that value is the result. Without
    // one, Confirmed tells whether the write succeeded.
    if (entry.Matches) {
      if (*entry.Matches) ++matches_;
      // Only the short result is kept for the status panel; the reason for a difference goes into
      // the list.
      last_ = (*entry.Matches ? tr("%1 matches") : tr("%1 differs")).arg(Text(entry.Serial));
      AddLine(*entry.Matches ? last_ : tr("%1 differs: %2").arg(Text(entry.Serial), reason),
              *entry.Matches ? LineKind::Confirmed : LineKind::Failed);
    } else if (entry.Confirmed) {
      last_ = tr("%1 confirmed").arg(Text(entry.Serial));
      AddLine(last_, LineKind::Confirmed);
    } else {
      last_ = tr("%1 failed").arg(Text(entry.Serial));
      AddLine(tr("%1 failed: %2").arg(Text(entry.Serial), reason), LineKind::Failed);
    }
    ShowSummary();
    form_.ProductionLineChanged();
    if (!entry.RecordError.empty()) {
      // Nothing goes unrecorded: without its log the line stops.
      ShowMessage(&form_, MessageKind::Error, tr("Error"),
                  tr("The production line stopped: the record is incomplete: %1 is not in it. %2")
                      .arg(Text(entry.Serial), Text(entry.RecordError)));
      // Calling Stop here would do no more than set this flag, because the scan is still under
      // way; the real stop follows below the loop.
      stopAfterScan_ = true;
      break;
    }
  }
  // Has to be cleared before Stop, which would otherwise put itself off again and leave the line
  // running.
  scanning_ = false;
  if (stopAfterScan_) Stop();
}

// Short enough for the status panel; the list window has each reason whole.
QString ProductionLineMode::SummaryText() const {
  // After three generators, two of them written successfully, this reads "3 done, 2 confirmed".
  const QString counts = verifyOnly_ ? tr("%1 done, %2 match").arg(count_).arg(matches_)
                                     : tr("%1 done, %2 confirmed").arg(count_).arg(confirmed_);
  return last_.isEmpty() ? counts : tr("%1; last %2").arg(counts, last_);
}

QString ProductionLineMode::StatusText() const {
  if (!Running()) return {};
  // Until a first result there is no last generator to name, so the text asks for one instead.
  return last_.isEmpty() ? tr("%1; plug in a generator").arg(SummaryText()) : SummaryText();
}

void ProductionLineMode::Notice(const QString& text) { AddLine(text); }

void ProductionLineMode::ShowSummary() { summary_->setText(SummaryText()); }

void ProductionLineMode::AddLine(const QString& text, LineKind kind) {
  // The list exists from the first start on; a notice that comes earlier is dropped.
  if (doneList_ == nullptr) return;
  // Giving the list as parent both appends the item and hands over its ownership.
  auto* item = new QListWidgetItem(QTime::currentTime().toString(QStringLiteral("HH:mm:ss  ")) + text, doneList_);
  item->setToolTip(text);
  // Light backgrounds with dark text, and an icon beside the words: the
  // result is told by more than its colour.
  const auto mark = [item](QStyle::StandardPixmap icon, const QColor& background) {
    item->setIcon(QApplication::style()->standardIcon(icon));
    item->setBackground(background);
    // The text colour is fixed along with the background, because a dark theme's light text would
    // be hard to read on it. Plain lines keep the theme's colours.
    item->setForeground(QColor(Qt::black));
  };
  switch (kind) {
    case LineKind::Confirmed: mark(QStyle::SP_DialogApplyButton, QColor(0xd4, 0xef, 0xd4)); break;
    case LineKind::Failed: mark(QStyle::SP_MessageBoxCritical, QColor(0xf8, 0xd0, 0xd0)); break;
    case LineKind::Skipped: mark(QStyle::SP_MessageBoxInformation, QColor(0xe4, 0xe4, 0xe4)); break;
    case LineKind::Plain: break;
  }
  doneList_->scrollToBottom();
}

void ProductionLineMode::ShowList(const QString& sourcePath, const QString& logPath) {
  // The window is built once and reused. Its lines are not cleared here, so an earlier run stays
  // readable above the next "started".
  if (listWindow_ == nullptr) {
    listWindow_ = new QWidget(&form_, Qt::Tool);
    listWindow_->setObjectName(QStringLiteral("ProductionLineWindow"));
    listWindow_->setWindowTitle(tr("Production line"));
    auto* layout = new QVBoxLayout(listWindow_);
    listTitle_ = new QLabel(listWindow_);
    listTitle_->setWordWrap(true);
    doneList_ = new QListWidget(listWindow_);
    doneList_->setObjectName(QStringLiteral("ProductionLineList"));
    doneList_->setAccessibleName(tr("Generators done"));
    // A long reason wraps instead of hiding behind a horizontal scroll bar.
    doneList_->setWordWrap(true);
    doneList_->setTextElideMode(Qt::ElideNone);
    doneList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    doneList_->setResizeMode(QListView::Adjust);
    summary_ = new QLabel(listWindow_);
    summary_->setObjectName(QStringLiteral("ProductionLineSummary"));
    summary_->setWordWrap(true);
    stopButton_ = new QPushButton(tr("Stop"), listWindow_);
    stopButton_->setObjectName(QStringLiteral("ProductionLineStop"));
    connect(stopButton_, &QPushButton::clicked, this, [this] { Stop(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(summary_, 1);
    bottom->addWidget(stopButton_);
    layout->addWidget(listTitle_);
    layout->addWidget(doneList_);
    layout->addLayout(bottom);
    listWindow_->resize(420, 240);
  }
  // The button was disabled when the previous run stopped.
  stopButton_->setEnabled(true);
  ShowSummary();
  // What the line sets, in one line, before any generator is done.
  const ProductionPlan& plan = line_->Plan();
  const QString source = QDir::toNativeSeparators(sourcePath);
  const QString log = QDir::toNativeSeparators(logPath);
  // A plan is summed up by its number of rows, since each serial has its own settings; a single
  // profile is described by the settings themselves.
  QString title = plan.BySerial() ? tr("Plan: %1\nRecord: %2").arg(source, log) + QLatin1Char('\n') +
                                        tr("Rows in the plan: %1, a profile per serial").arg(plan.Rows())
                                  : tr("Profile: %1\nRecord: %2").arg(source, log) + QLatin1Char('\n') +
                                        Text(ProfileSummary(plan.First().Settings));
  if (line_->VerifyOnly()) title += QLatin1Char('\n') + tr("Verify only: nothing is written.");
  listTitle_->setText(title);
  AddLine(tr("started"));
  listWindow_->show();
  listWindow_->raise();
}

}  // namespace tessaline

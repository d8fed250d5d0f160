/*
 * Runs the window's message boxes, yes/no questions and file dialogs, each through a replaceable
 * handler that falls back to the real Qt dialog while it is empty. ShowErrorBox and ShowSaved go
 * through ShowMessage, so one message handler catches them too. Handlers and counters are state of
 * the whole process, kept without locks. Each entry point holds an OpenDialog until it returns,
 * which is what DialogOpen reports, whether a handler or a real dialog answers.
 */
#include "ui/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>
#include <utility>

#include "ui/FileDialogs.h"

namespace tessaline {

namespace {

// A function-local static exists from its first use, so a handler can be installed at any point of
// start-up; the reference lets SetMessageHandler swap it in place.
MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

int shownCount = 0;
// A count rather than a flag, because dialogs can nest: a message raised over an open question
// makes it 2, and DialogOpen stays true until both have returned.
int openCount = 0;

// Counts a dialog as open for its lifetime.
struct OpenDialog {
  OpenDialog() { ++openCount; }
  ~OpenDialog() { --openCount; }
  OpenDialog(const OpenDialog&) = delete;
  OpenDialog& operator=(const OpenDialog&) = delete;
};

// The window icon and the title bar's buttons beside the title.
constexpr int TitleBarFurniture = 110;

QuestionHandler& Questions() {
  static QuestionHandler handler;
  return handler;
}

FileNameHandler& FileHandler() {
  static FileNameHandler handler;
  return handler;
}

void ShowBox(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
  // Error and ErrorBox share the critical icon; what sets ErrorBox apart follows below.
  const QMessageBox::Icon icon = kind == MessageKind::Information ? QMessageBox::Information
                                 : kind == MessageKind::Warning   ? QMessageBox::Warning
                                                                  : QMessageBox::Critical;
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  // A message box sizes itself to its text; a spanning spacer keeps its title whole.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // The spacer takes a new row across all columns with no height, so it sets a minimum width and
    // leaves the look alone. The layout takes ownership of it.
    grid->addItem(new QSpacerItem(TitleWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                  1, grid->columnCount());
  }
  if (kind == MessageKind::ErrorBox) {
    box.setWindowModality(Qt::ApplicationModal);
    // Set while the box is still hidden; changing a window flag on a visible widget hides it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A busy cursor must not hide that the program waits for the operator.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  box.exec();
  // Override cursors form a stack, so this pop must match the push above under the same condition.
  if (kind == MessageKind::ErrorBox) QGuiApplication::restoreOverrideCursor();
}

}  // namespace

int TitleWidth(const QString& title) {
  const QString display = QGuiApplication::applicationDisplayName();
  // Qt adds the display name to a window title unless the two are equal, so the measured text does
  // the same.
  const QString shown = display.isEmpty() || display == title ? title : title + QStringLiteral(" \u2014 ") + display;
  QFont font = QApplication::font();
  font.setBold(true);
  // pixelSize() is -1 for a font sized in points, which makes this 13; a 16 pixel font stays at
  // 16.
  font.setPixelSize(std::max(font.pixelSize(), 13));
  return QFontMetrics(font).horizontalAdvance(shown) + TitleBarFurniture;
}

void ShowMessage(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
  // Counted before the box opens and never taken back, so a caller compares MessagesShown() before
  // and after to learn whether a message came between.
  ++shownCount;
  const OpenDialog open;
  if (Handler()) {
    Handler()(parent, kind, title, text);
  } else {
    ShowBox(parent, kind, title, text);
  }
}

void ShowErrorBox(QWidget* owner, const QString& text) {
  ShowMessage(owner, MessageKind::ErrorBox, QCoreApplication::translate("tessaline::Dialogs", "Error"), text);
}

MessageHandler SetMessageHandler(MessageHandler handler) { return std::exchange(Handler(), std::move(handler)); }

int MessagesShown() { return shownCount; }

bool DialogOpen() { return openCount > 0; }

QuestionAnswer AskQuestion(QWidget* parent, const QString& title, const QString& text, const QString& notAgain) {
  const OpenDialog open;
  if (Questions()) return Questions()(parent, title, text, notAgain);
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::Yes);
  // Without a text for it, the question has no box to be asked no more.
  QCheckBox* askAgain = notAgain.isEmpty() ? nullptr : new QCheckBox(notAgain, &box);
  if (askAgain != nullptr) box.setCheckBox(askAgain);
  QuestionAnswer answer;
  // Anything but Yes counts as no, including closing the box.
  answer.Yes = box.exec() == QMessageBox::Yes;
  // Read whatever the answer was: a ticked box with No still gives AskAgain = false.
  answer.AskAgain = askAgain == nullptr || !askAgain->isChecked();
  return answer;
}

QuestionHandler SetQuestionHandler(QuestionHandler handler) { return std::exchange(Questions(), std::move(handler)); }

QString AskFileName(QWidget* parent, FileDialogKind kind, const QString& title, const QString& suggestedName) {
  const OpenDialog open;
  // A handler's name is returned as it is: no suffix is added and no folder remembered.
  if (FileHandler()) return FileHandler()(parent, kind, title);
  const bool record = kind == FileDialogKind::Record;
  const QString all = QCoreApplication::translate("tessaline::Dialogs", "All files (*)");
  // The settings filter and suffix serve Save and Open; Record and Sheet replace them below.
  QString filter = QCoreApplication::translate("tessaline::Dialogs", "Settings (*.json)") + QStringLiteral(";;") + all;
  QString suffix = QStringLiteral("json");
  if (record) {
    filter = QCoreApplication::translate("tessaline::Dialogs", "Records (*.csv *.jsonl *.xlsx)") +
             QStringLiteral(";;") + all;
    suffix = QStringLiteral("csv");
  } else if (kind == FileDialogKind::Sheet) {
    filter = QStringLiteral("PDF (*.pdf);;") + all;
    suffix = QStringLiteral("pdf");
  }
  QFileDialog dialog(parent, title, FileDialogStartPath(kind, suggestedName), filter);
  if (kind == FileDialogKind::Open) {
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Completes a name typed without an extension: "run1" becomes "run1.csv" for a record.
    dialog.setDefaultSuffix(suffix);
  }
  // Records are appended to, never replaced.
  if (record) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Cancelling leaves before the folder is remembered, and the empty string tells the caller so.
  if (dialog.exec() != QDialog::Accepted) return {};
  const QString chosen = dialog.selectedFiles().value(0);
  RememberFileDialogFolder(chosen);
  return chosen;
}

void ShowSaved(QWidget* parent, const QString& path) {
  ShowMessage(parent, MessageKind::Information, QCoreApplication::translate("tessaline::Dialogs", "Saved"),
              QCoreApplication::translate("tessaline::Dialogs", "Saved to %1.").arg(QDir::toNativeSeparators(path)));
}

FileNameHandler SetFileNameHandler(FileNameHandler handler) { return std::exchange(FileHandler(), std::move(handler)); }

}  // namespace tessaline

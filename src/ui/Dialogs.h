#pragma once
// Every modal message of the window goes through ShowMessage, so that tests
// can record or answer it instead of blocking on a box.

#include <QString>
#include <functional>

class QWidget;

namespace tessaline {

enum class MessageKind {
  Error,        // modal message dialog of error type, one OK button
  ErrorBox,     // the "Error" box: arrow cursor, topmost, blocks the whole application
  Information,  // modal message dialog of information type, one OK button
  Warning,      // modal message dialog of warning type, one OK button: nothing failed, but nothing was done
};

using MessageHandler =
    std::function<void(QWidget* parent, MessageKind kind, const QString& title, const QString& text)>;

// Shows the message (the box is owned by `parent`) and returns when it is closed.
void ShowMessage(QWidget* parent, MessageKind kind, const QString& title, const QString& text);

// The "Error" box with `text`, owned by `owner`.
void ShowErrorBox(QWidget* owner, const QString& text);

// Replaces what ShowMessage does; an empty handler brings back the real boxes.
// Returns the handler that was installed before.
MessageHandler SetMessageHandler(MessageHandler handler);

// The operator's answer to a question: yes or no, and whether to be asked again.
struct QuestionAnswer {
  bool Yes = false;
  bool AskAgain = true;
};

using QuestionHandler =
    std::function<QuestionAnswer(QWidget* parent, const QString& title, const QString& text, const QString& notAgain)>;

// Asks `text` with Yes and No, and a box labelled `notAgain` to be asked no
// more (none when `notAgain` is empty).
QuestionAnswer AskQuestion(QWidget* parent, const QString& title, const QString& text, const QString& notAgain);

// Replaces what AskQuestion does; an empty handler brings back the real box.
// Returns the handler that was installed before.
QuestionHandler SetQuestionHandler(QuestionHandler handler);

enum class FileDialogKind {
  Save,    // a settings file to write
  Open,    // a settings file to read
  Record,  // a production record to append to (CSV, or JSON lines as *.jsonl)
  Sheet,   // a settings sheet (PDF) to write
};

using FileNameHandler = std::function<QString(QWidget* parent, FileDialogKind kind, const QString& title)>;

// Asks for a settings file to save to or to open, a record to append to or
// a sheet to write, offering `suggestedName` (else the kind's own name) for
// a file to write; empty when the operator cancels.
QString AskFileName(QWidget* parent, FileDialogKind kind, const QString& title, const QString& suggestedName = {});

// Tells the operator that a file was saved, and where.
void ShowSaved(QWidget* parent, const QString& path);

// Replaces what AskFileName does; an empty handler brings back the real
// dialogs. Returns the handler that was installed before.
FileNameHandler SetFileNameHandler(FileNameHandler handler);

// The width a dialog needs to show `title` whole in its title bar, where the
// window manager draws it (commonly bold and larger) after the application's
// display name is added.
int TitleWidth(const QString& title);

// How many messages have been shown so far; lets a repeating control notice
// that a box interrupted it.
int MessagesShown();

// A message, question or file dialog of this seam is open (or its
// handler is running): the window does not change under it.
bool DialogOpen();

}  // namespace tessaline

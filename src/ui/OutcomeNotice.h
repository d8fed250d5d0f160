#pragma once
// How the window shows the message of a read or a commit: an error, with its
// icon and title, only where something failed; what the operator must know
// but is no failure (changed elsewhere, not confirmed before, nothing sent)
// is a warning with a title that says what happened.

#include <QString>

#include "device/GeneratorSession.h"
#include "ui/Dialogs.h"

namespace tessaline {

struct OutcomeNotice {
  MessageKind Kind = MessageKind::Error;
  QString Title;
};

OutcomeNotice NoticeFor(SessionOutcome outcome);

}  // namespace tessaline

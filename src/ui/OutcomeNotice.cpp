/*
 * Maps the outcome of an exchange to the kind and translated title of its message. Outcomes
 * without a title of their own share a general error.
 */
#include "ui/OutcomeNotice.h"

#include <QCoreApplication>

namespace tessaline {

OutcomeNotice NoticeFor(SessionOutcome outcome) {
  const auto notice = [](MessageKind kind, const char* title) {
    // The title is looked up at each call; the macro around each literal below only marks it for
    // extraction into the translation files.
    return OutcomeNotice{kind, QCoreApplication::translate("tessaline::OutcomeNotice", title)};
  };
  switch (outcome) {
    case SessionOutcome::ChangedElsewhere:
      return notice(MessageKind::Warning, QT_TRANSLATE_NOOP("tessaline::OutcomeNotice", "Changed elsewhere"));
    case SessionOutcome::NotConfirmedBefore:
      return notice(MessageKind::Warning, QT_TRANSLATE_NOOP("tessaline::OutcomeNotice", "Not confirmed"));
    case SessionOutcome::EchoDiffers:
      // Shares its title with the case above but is an error.
      return notice(MessageKind::Error, QT_TRANSLATE_NOOP("tessaline::OutcomeNotice", "Not confirmed"));
    case SessionOutcome::NoGenerator:
      return notice(MessageKind::Warning, QT_TRANSLATE_NOOP("tessaline::OutcomeNotice", "No generator"));
    case SessionOutcome::Refused:
    case SessionOutcome::Settling:
    case SessionOutcome::Busy:
      return notice(MessageKind::Warning, QT_TRANSLATE_NOOP("tessaline::OutcomeNotice", "Not sent"));
    // Read and Confirmed end in the general error too, so success has to be told from the outcome,
    // not from this notice.
    case SessionOutcome::Read:
    case SessionOutcome::Confirmed:
    case SessionOutcome::NothingToSend:
    case SessionOutcome::TimedOut:
    case SessionOutcome::Abandoned:
    case SessionOutcome::WaitFailed:
    case SessionOutcome::WriteFailed:
    case SessionOutcome::OtherCommand:
    case SessionOutcome::EchoedRequest: break;
  }
  return notice(MessageKind::Error, QT_TRANSLATE_NOOP("tessaline::OutcomeNotice", "Error"));
}

}  // namespace tessaline

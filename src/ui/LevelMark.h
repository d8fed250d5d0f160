#pragma once
// A level outside the settable range is told by more than its red: a warning
// sign at the end of its edit, the reason in the tooltip and in what
// assistive technology reads as the edit's description.

#include <QString>

class QLineEdit;

namespace tessaline {

// Shows or hides the mark on `edit`; `why` is the reason shown while it is outside.
void MarkLevelOutside(QLineEdit& edit, bool outside, const QString& why);

}  // namespace tessaline

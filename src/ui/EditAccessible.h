#pragma once
// Edits as assistive technology should hear them. Qt reports every line
// edit as editable, a read-only one included, and a level edit with its
// arrows would be heard as text beside two buttons. Marked edits are
// editable exactly while they take typing, and a level edit is a spin button
// with its value, range and step.

#include <functional>
#include <optional>

class QLineEdit;

namespace tessaline {

// What a spin button's value interface reports.
struct SpinValue {
  std::optional<double> Current;  // none while there is nothing to show
  double Minimum = 0.0;
  double Maximum = 0.0;
  double Step = 0.0;
};

// Marks `edit` as one heard as it is. Qt settles a control's interface the
// first time the control reports a change, so this comes right after the
// edit is made.
void ExposeEdit(QLineEdit* edit);

// Marks `edit` as the text of a spin button whose value `value` tells. A
// value set through the interface is not taken: a level reaches the
// generator only by Enter in its edit.
void ExposeAsSpinButton(QLineEdit* edit, std::function<SpinValue()> value);

}  // namespace tessaline

#pragma once

class QComboBox;

namespace tessaline {

// Drop-down lists that assistive technology names by what they are. Qt names
// a drop-down list by its current item on Linux (it expects a label to be
// related to it), so "Low band channel" would be heard as "14/123MHz". Once
// marked, a list is given its accessible name as its name (its current item
// while it has none) and its current item as its value.

// Marks `list` as one named by its purpose. Qt settles a control's interface
// the first time the control reports a change, so this comes right after the
// list is made, before it gets items; its accessible name may follow later.
void NameListByPurpose(QComboBox* list);

}  // namespace tessaline

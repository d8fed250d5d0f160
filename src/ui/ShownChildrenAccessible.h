#pragma once
// Containers whose hidden children stay out of assistive technology's
// tree. Qt lists every child widget, hidden ones included, and a screen
// reader that walks the tree would read a control no one can see.

class QWidget;

namespace tessaline {

// Marks `container` as one that lists only its children not hidden. Qt
// settles a widget's interface the first time it is asked for, so this comes
// right after the container is made.
void ListShownChildrenOnly(QWidget* container);

}  // namespace tessaline

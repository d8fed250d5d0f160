#pragma once
// Top-level windows that assistive technology is to meet as frames. Qt hears
// a plain widget as a client area ("filler" over AT-SPI) even when it is a
// window of its own, so a screen reader would not announce it as one.

class QWidget;

namespace tessaline {

// Marks the window `window` to be heard as a frame; right after it is made,
// before anything asks for its interface.
void HearAsFrame(QWidget* window);

}  // namespace tessaline

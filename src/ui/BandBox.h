#pragma once
// A band's group box. Its caption is bold in the band's colour; the box's own
// font and palette stay the window's, so the controls in it inherit those
// unchanged. Giving the box a bold coloured font instead would need every
// control in it set back, and a font change makes a drop-down list build its
// whole pop-up at once.
//
// The caption is made bold the way classic Windows emboldens a face that has
// no bold of its own: the window font, its letters spaced one pixel wider,
// drawn twice one pixel apart. A bold face would be a second font to find and
// load before the window's first frame, the largest single cost of painting
// it.

#include <QColor>
#include <QGroupBox>

namespace tessaline {

class BandBox : public QGroupBox {
 public:
  BandBox(const QString& title, const QColor& captionColour, QWidget* parent);

  // How far apart the caption's two strokes lie, in pixels.
  static constexpr int CaptionStroke = 1;

  // The font the caption is drawn in, and its frame gap measured with.
  QFont CaptionFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor captionColour_;
};

}  // namespace tessaline

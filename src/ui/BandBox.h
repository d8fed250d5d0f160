#pragma once
// A band's group box. Its caption is drawn in the window font made bold, in
// the band's colour; the box's own font and palette stay the window's, so
// the controls in it inherit those unchanged. Giving the box a bold coloured
// font instead would need every control in it set back, and a font change
// makes a drop-down list build its whole pop-up at once.

#include <QColor>
#include <QGroupBox>

namespace tessaline {

class BandBox : public QGroupBox {
 public:
  BandBox(const QString& title, const QColor& captionColour, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont CaptionFont() const;

  QColor captionColour_;
};

}  // namespace tessaline

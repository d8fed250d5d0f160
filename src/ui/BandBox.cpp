#include "ui/BandBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace tessaline {

BandBox::BandBox(const QString& title, const QColor& captionColour, QWidget* parent)
    : QGroupBox(title, parent), captionColour_(captionColour) {}

QFont BandBox::CaptionFont() const {
  QFont caption = font();
  caption.setBold(true);
  return caption;
}

// As a group box paints itself, with the caption's font and colour: the
// style places the caption and the frame by the metrics it is given.
void BandBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QFont caption = CaptionFont();
  painter.setFont(caption);
  option.fontMetrics = QFontMetrics(caption, this);
  option.textColor = captionColour_;
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace tessaline

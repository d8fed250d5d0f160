#include "ui/BandBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace tessaline {

BandBox::BandBox(const QString& title, const QColor& captionColour, QWidget* parent)
    : QGroupBox(title, parent), captionColour_(captionColour) {
  // The caption's blanks keep it off the frame's line; a screen reader has
  // no use for them.
  setAccessibleName(title.trimmed());
}

QFont BandBox::CaptionFont() const {
  QFont caption = font();
  caption.setLetterSpacing(QFont::AbsoluteSpacing, CaptionStroke);
  return caption;
}

// The frame as a group box paints it, with its gap sized by the caption's
// font; then the caption, twice.
void BandBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QFont caption = CaptionFont();
  option.fontMetrics = QFontMetrics(caption, this);
  option.subControls = QStyle::SC_GroupBoxFrame;
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
  const QRect captionRect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  painter.setFont(caption);
  painter.setPen(captionColour_);
  for (const int offset : {0, CaptionStroke}) {
    painter.drawItemText(captionRect.translated(offset, 0), Qt::AlignHCenter | int(option.textAlignment),
                         option.palette, isEnabled(), option.text, QPalette::NoRole);
  }
}

}  // namespace tessaline

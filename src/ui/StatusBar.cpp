#include "ui/StatusBar.h"

#include <QPainter>
#include <cstddef>
#include <utility>

StatusBar::StatusBar(std::vector<Panel> panels, QWidget* parent)
    : QWidget(parent), panels_(std::move(panels)) {}

QString StatusBar::PanelText(int index) const { return panels_.at(static_cast<std::size_t>(index)).Text; }

void StatusBar::SetPanelText(int index, const QString& text) {
  panels_.at(static_cast<std::size_t>(index)).Text = text;
  update(PanelRect(index));
}

QRect StatusBar::PanelRect(int index) const {
  int left = 0;
  for (int i = 0; i < index; ++i) left += panels_.at(static_cast<std::size_t>(i)).Width;
  // Row 0 is the bar's top edge line.
  return QRect(left, 1, panels_.at(static_cast<std::size_t>(index)).Width, height() - 1);
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(0, 0, width() - 1, 0);
  for (int i = 0; i < static_cast<int>(panels_.size()); ++i) {
    const Panel& panel = panels_[static_cast<std::size_t>(i)];
    const QRect rect = PanelRect(i);
    if (panel.OwnerDrawn) {
      if (OnDrawPanel) {
        painter.save();
        OnDrawPanel(painter, i, rect);
        painter.restore();
      }
      continue;
    }
    // A sunken bevel one pixel wide, as a status bar panel has.
    const QRect bevel = rect.adjusted(1, 1, -2, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(bevel.topLeft(), bevel.topRight());
    painter.drawLine(bevel.topLeft(), bevel.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(bevel.bottomLeft(), bevel.bottomRight());
    painter.drawLine(bevel.topRight(), bevel.bottomRight());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(bevel.adjusted(3, 0, -2, 0), static_cast<int>(panel.Alignment | Qt::AlignVCenter),
                     panel.Text);
  }
}

#pragma once
// A status bar of fixed-width panels, each with a text or drawn by its owner.

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

class StatusBar : public QWidget {
 public:
  struct Panel {
    int Width = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool OwnerDrawn = false;  // drawn by OnDrawPanel, no bevel, no text
    QString Text;
  };

  StatusBar(std::vector<Panel> panels, QWidget* parent);

  QString PanelText(int index) const;
  void SetPanelText(int index, const QString& text);

  // The drawing rectangle of a panel, in the bar's coordinates.
  QRect PanelRect(int index) const;

  std::function<void(QPainter& painter, int index, const QRect& rect)> OnDrawPanel;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Panel> panels_;
};

#pragma once
// A status bar of fixed-width panels, each with a text or drawn by its owner.
// Assistive technology meets it as a status bar with one text per panel: a
// panel's own text, or for a drawn panel the words its owner gives it.

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

namespace tessaline {

class StatusBar : public QWidget {
 public:
  struct Panel {
    int Width = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool OwnerDrawn = false;  // drawn by OnDrawPanel, no bevel, no text
    QString Text;
  };

  StatusBar(std::vector<Panel> panels, QWidget* parent);
  ~StatusBar() override;

  int PanelCount() const { return static_cast<int>(panels_.size()); }

  QString PanelText(int index) const;
  void SetPanelText(int index, const QString& text);
  // Gives a panel another width (0 hides it); the panels after it move.
  void SetPanelWidth(int index, int width);
  // The panel in words: its text, or for a drawn panel its accessible text.
  QString PanelWords(int index) const;
  void SetPanelAccessibleText(int index, const QString& text);

  // The drawing rectangle of a panel, in the bar's coordinates.
  QRect PanelRect(int index) const;
  // The panel's text does not fit: it is drawn cut short ("..."), and its
  // tooltip holds all of it. A drawn panel's tooltip holds its words.
  bool PanelElided(int index) const;
  // The text as the panel shows it: whole, or cut after its last word that
  // fits and marked "…" (within a word only when the first is too long).
  QString ShownText(int index) const;

  std::function<void(QPainter& painter, int index, const QRect& rect)> OnDrawPanel;
  // A panel was clicked.
  std::function<void(int index)> OnPanelClicked;

 protected:
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class StatusBarAccessible;

  // Tells assistive technology that a panel's words changed.
  void AnnounceChange(int index);
  // Where a panel's text is drawn, and the panel at a point (-1: none).
  QRect TextRect(int index) const;
  int PanelAt(const QPoint& point) const;

  std::vector<Panel> panels_;
  std::vector<QString> accessibleTexts_;  // what each drawn panel shows, in words
  // The panels' accessible interfaces, made when first asked for.
  mutable std::vector<unsigned> accessibleIds_;
};

}  // namespace tessaline

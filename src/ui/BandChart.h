#pragma once
// The band chart: a window of its own that shows where each band's pilots
// sit against the channel plan and the band limits of the selected TV
// standard, as the generator holds them and as the main window shows them,
// and follows every change. It remembers its place and size.

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

#include "ui/BandChartLayout.h"

class QPushButton;

namespace tessaline {

class BandChartCanvas;
class SettingsEditor;

// One text as the chart draws it: whole in its box, in its colour.
struct ChartText {
  QRectF Box;
  QString Text;
  QColor Colour;
  bool Italic = false;  // a level shown and not yet held
};

class BandChart : public QWidget {
  Q_OBJECT

 public:
  // Reads `editor` for as long as it is open; `owner` is the main window,
  // which it stays with.
  BandChart(const SettingsEditor& editor, QWidget* owner);
  ~BandChart() override;

  ChartZoom Zoom() const { return zoom_; }
  void SetZoom(ChartZoom zoom);
  // What it shows: the editing model as it is now, never a copy of it.
  ChartState State() const;
  // The drawing's layout at its present size.
  ChartLayout Layout() const;
  // Every text the drawing holds at its present size (canvas coordinates):
  // none cut, none over another or over a pilot's marker.
  std::vector<ChartText> Texts() const;
  // The tooltip of a pilot marker at `point` (canvas coordinates); empty
  // where there is none.
  QString ToolTipAt(const QPoint& point) const;
  QWidget* Canvas() const;

  // Shows the editing model's present state. The window calls it whenever
  // the model changed (T_frmMain::ModelChanged).
  void Refresh();
  // Whether the generator in use answered the last exchange with it (the
  // lamp is lime): only then are its settings drawn as held. False until told.
  void SetGeneratorAnswering(bool answering);
  // Names in the title the generator whose settings it shows (by its
  // serial; empty: none in use).
  void ShowGenerator(const QString& serial);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class BandChartCanvas;

  void RestorePlace(QWidget* owner);
  void SavePlace() const;
  // The band whose area lies under x, if any.
  std::optional<Band> BandAt(double x) const;
  QString Describe() const;

  const SettingsEditor& editor_;
  bool answering_ = false;
  ChartZoom zoom_ = ChartZoom::BothBands;
  BandChartCanvas* canvas_;
  QPushButton* bothButton_;
  QPushButton* lowButton_;
  QPushButton* highButton_;
};

}  // namespace tessaline

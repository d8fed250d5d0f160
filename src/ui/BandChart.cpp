#include "ui/BandChart.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "core/Numbers.h"
#include "core/PilotMath.h"
#include "core/SettingsEditor.h"
#include "core/uConst.h"
#include "ui/FrameAccessible.h"
#include "ui/Language.h"

namespace tessaline {

namespace {

constexpr int SideMargin = 14;
constexpr int PlotTop = 6;
constexpr int RowGap = 2;            // between two rows of text
constexpr double LabelGap = 6.0;     // between a level and its pilots' markers
constexpr double DotRadius = 4.0;    // of a marker's head, the larger one
constexpr double MarkerReach = 5.0;  // pixels around a marker that hover it
constexpr int LeastPlotHeight = 100;

const QColor OffGrey(128, 128, 128);

const char* const SettingsGroup = "BandChart";
const char* const GeometryKey = "Geometry";

// As the band boxes' captions.
QColor BandColour(Band band) { return band == Band::Low ? QColor(128, 0, 0) : QColor(0, 0, 255); }

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Three decimals as the window shows pilots, more when the hertz need them.
QString MHzText(double mhz) {
  const double kHz = mhz * 1000;
  return ShownNumber(Text(FormatFixed(mhz, std::abs(kHz - std::round(kHz)) < 1e-6 ? 3 : 6)));
}

// A limit without the trailing zeros of its three decimals: 300.005, 1101.
QString ShortMHzText(double mhz) {
  QString text = Text(FormatFixed(mhz, 3));
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return ShownNumber(text);
}

QString ChannelText(const ChartBand& band) {
  if (band.Channel == CustomizedItemText) return BandChart::tr("customized frequencies");
  if (band.Channel.empty()) return BandChart::tr("no channel");
  if (band.Code < 0) return BandChart::tr("channel %1").arg(Text(band.Channel));
  return BandChart::tr("channel %1, code %2 (%3)")
      .arg(Text(band.Channel))
      .arg(band.Code + 1)
      .arg(ShownNumber(Text(CodeOffsetText(band.Code))));
}

QString LevelText(const ChartBand& band) {
  return band.LevelDbmv ? ShownNumber(Text(FormatFixed(*band.LevelDbmv, 1))) + QStringLiteral(" dBmV")
                        : BandChart::tr("no level");
}

QString PilotsText(const ChartBand& band) {
  const auto one = [](const std::optional<double>& mhz) {
    return mhz ? MHzText(*mhz) + QStringLiteral(" MHz") : BandChart::tr("none");
  };
  return BandChart::tr("Pilot1 %1, Pilot2 %2").arg(one(band.Pilot1MHz), one(band.Pilot2MHz));
}

QString WhoseText(bool held) {
  return held ? BandChart::tr("held by the generator")
              : BandChart::tr("shown in the window, not confirmed by the generator");
}

// The legend's parts, each kept whole on a line.
QStringList LegendItems() {
  return BandChart::tr(
             "Solid: held by the generator.  Dashed: shown, not yet confirmed.  "
             "Grey: band off.  Keys L, H, B: zoom.")
      .split(QStringLiteral("  "), Qt::SkipEmptyParts);
}

// Marker height share of the plot for a level: 10 to 30 dBmV reach from a
// third to nine tenths of it.
double LevelShare(const std::optional<double>& dbmv) {
  if (!dbmv) return 0.25;
  const double share = (*dbmv - MinLevelDbmv) / (MaxLevelDbmv - MinLevelDbmv);
  return 0.33 + 0.57 * std::clamp(share, 0.0, 1.0);
}

}  // namespace

class BandChartCanvas : public QWidget {
 public:
  explicit BandChartCanvas(BandChart& chart) : QWidget(&chart), chart_(chart) {
    setObjectName(QStringLiteral("BandChartCanvas"));
    FitMinimumSize();
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAccessibleName(BandChart::tr("Band chart"));
  }

  // Below the axis: a row of channel names, one of frequencies, then the
  // legend's lines.
  int BelowAxis() const {
    const QFontMetricsF metrics(font());
    const auto rows = static_cast<double>(2 + LegendLines(metrics).size());
    return static_cast<int>(std::ceil(3 + rows * (metrics.height() + RowGap)));
  }
  int AxisY() const { return height() - BelowAxis(); }

  // The legend's lines at the present width: the first part of each.
  std::vector<std::size_t> LegendLines(const QFontMetricsF& metrics) const {
    std::vector<double> widths;
    for (const QString& item : LegendItems()) widths.push_back(metrics.horizontalAdvance(item));
    return FlowLines(widths, width() - 2 * SideMargin, metrics.horizontalAdvance(QStringLiteral("  ")));
  }

  // Wide enough for the widest part of the legend, high enough for a plot
  // under the titles with every row of text below it, whatever the font.
  void FitMinimumSize() {
    const QFontMetricsF metrics(font());
    double widest = 0.0;
    for (const QString& item : LegendItems()) widest = std::max(widest, metrics.horizontalAdvance(item));
    const int least = std::max(360, static_cast<int>(std::ceil(widest)) + 2 * SideMargin);
    const int lines = static_cast<int>(LegendItems().size());  // at the least width, at worst one part a line
    const int rows = static_cast<int>(std::ceil((2 + lines) * (metrics.height() + RowGap))) + 3;
    setMinimumSize(least, std::max(170, PlotTop + TitleRow() + LeastPlotHeight + rows));
  }
  // The band's name at the top of its area; the markers stay below it.
  int TitleRow() const { return static_cast<int>(std::ceil(QFontMetricsF(font()).height())) + 4; }

  ChartLayout Layout(const ChartState& state) const {
    const QFontMetricsF metrics(font());
    return LayOutChart(state, chart_.zoom_, SideMargin, width() - SideMargin, [&metrics](std::string_view name) {
      return metrics.horizontalAdvance(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    });
  }

  double MarkerTop(const ChartLayout::PilotMarker& marker) const {
    const double room = AxisY() - PlotTop - TitleRow();
    return AxisY() - room * LevelShare(marker.Of.LevelDbmv);
  }

  std::vector<ChartText> Texts(const ChartState& state, const ChartLayout& layout) const {
    const QFontMetricsF metrics(font());
    const QColor ink = palette().color(QPalette::WindowText);
    const double line = metrics.height();
    const double left = SideMargin;
    const double right = width() - SideMargin;
    const auto box = [](double x, double top, double textWidth, double height) {
      return QRectF(QPointF(x, top), QSizeF(textWidth, height));
    };
    std::vector<ChartText> texts;

    // Below the axis: the channel names the layout keeps, the frequencies
    // and their unit, the legend.
    const double nameTop = AxisY() + 3;
    for (const ChartLayout::ChannelMark& mark : layout.Channels) {
      if (!mark.Labelled) continue;
      const QString name = Text(mark.Name);
      const double nameWidth = metrics.horizontalAdvance(name);
      texts.push_back({box(mark.X - nameWidth / 2, nameTop, nameWidth, line), name, mark.Selected ? ink : OffGrey});
    }
    const double tickTop = nameTop + line + RowGap;
    const QString unit = QStringLiteral("MHz");
    const double unitLeft = right - metrics.horizontalAdvance(unit);
    texts.push_back({box(unitLeft, tickTop, metrics.horizontalAdvance(unit), line), unit, ink});
    for (const double tick : layout.Ticks) {
      const QString label = Text(FormatFixed(tick, 0));
      const double labelWidth = metrics.horizontalAdvance(label);
      const double x = layout.Scale.X(tick) - labelWidth / 2;
      if (x >= left && x + labelWidth + 4 < unitLeft) texts.push_back({box(x, tickTop, labelWidth, line), label, ink});
    }
    const QStringList legend = LegendItems();
    const std::vector<std::size_t> starts = LegendLines(metrics);
    for (std::size_t row = 0; row < starts.size(); ++row) {
      const std::size_t end = row + 1 < starts.size() ? starts[row + 1] : static_cast<std::size_t>(legend.size());
      const QString text = legend.mid(static_cast<qsizetype>(starts[row]), static_cast<qsizetype>(end - starts[row]))
                               .join(QStringLiteral("  "));
      const double top = tickTop + static_cast<double>(row + 1) * (line + RowGap);
      texts.push_back({box(left, top, metrics.horizontalAdvance(text), line), text, ink});
    }

    // In the plot: each band's title, then the levels of the pilots, each
    // where it is whole and clear of the others and of every marker, or
    // left out (the markers' tooltips and the description still tell it).
    std::vector<std::vector<TextBox>> candidates;
    std::vector<ChartText> labels;
    const auto toBox = [](const QRectF& rect) { return TextBox{rect.left(), rect.top(), rect.right(), rect.bottom()}; };
    for (const ChartLayout::BandArea& area : layout.Bands) {
      const bool on = state.ShownBand(area.Which).On;
      const double titleLeft = std::max(area.Left, left) + 4;
      const double room = std::min(area.Right, right) - 4 - titleLeft;
      const QString name = OperatorText(BandName(area.Which));
      const BandLimits& limits = state.Limits;
      const bool low = area.Which == Band::Low;
      const QString full = (on ? BandChart::tr("%1 %2 - %3 MHz") : BandChart::tr("%1 %2 - %3 MHz, off"))
                               .arg(name, ShortMHzText(low ? limits.LowMinMHz : limits.HighMinMHz),
                                    ShortMHzText(low ? limits.LowMaxMHz : limits.HighMaxMHz));
      // The whole title where it fits in the band's own area, else the
      // band's name alone, else none.
      const QString title = metrics.horizontalAdvance(full) <= room ? full : name;
      if (metrics.horizontalAdvance(title) > room) continue;
      const QRectF place = box(titleLeft, PlotTop + 2, metrics.horizontalAdvance(title), line);
      candidates.push_back({toBox(place)});
      labels.push_back({place, title, on ? BandColour(area.Which) : OffGrey});
    }
    QFont italic = font();
    italic.setItalic(true);
    const QFontMetricsF italicMetrics(italic);
    std::vector<TextBox> markers;
    for (const bool held : {true, false}) {
      for (const ChartLayout::PilotMarker& marker : layout.Pilots) {
        const double top = MarkerTop(marker);
        if (held) markers.push_back({marker.X - DotRadius, top - DotRadius, marker.X + DotRadius, double(AxisY())});
        // One level per pair of pilots, beside the pair.
        if (marker.Held != held || marker.Pilot != 1) continue;
        double pairLeft = marker.X;
        double pairRight = marker.X;
        for (const ChartLayout::PilotMarker& other : layout.Pilots) {
          if (other.Which != marker.Which || other.Held != held) continue;
          pairLeft = std::min(pairLeft, other.X);
          pairRight = std::max(pairRight, other.X);
        }
        const QString level = LevelText(marker.Of);
        const QFontMetricsF& used = held ? metrics : italicMetrics;
        const double levelWidth = used.horizontalAdvance(level);
        const double above = top - 3 - used.ascent();
        const double below = top + DotRadius + 1;
        std::vector<TextBox> places;
        // Beside the pair above its heads, below them, then a row further.
        for (const double y : {above, below, above - used.height(), below + used.height()}) {
          places.push_back(toBox(box(pairRight + LabelGap, y, levelWidth, used.height())));
          places.push_back(toBox(box(pairLeft - LabelGap - levelWidth, y, levelWidth, used.height())));
        }
        candidates.push_back(places);
        labels.push_back({QRectF(), level, marker.Of.On ? BandColour(marker.Which) : OffGrey, !held});
      }
    }
    const std::vector<int> taken =
        PlaceLabels(candidates, TextBox{left, double(PlotTop), right, double(AxisY())}, markers);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (taken[i] < 0) continue;
      const TextBox& place = candidates[i][static_cast<std::size_t>(taken[i])];
      labels[i].Box = QRectF(QPointF(place.Left, place.Top), QPointF(place.Right, place.Bottom));
      texts.push_back(labels[i]);
    }
    return texts;
  }

  const ChartLayout::PilotMarker* MarkerAt(const ChartLayout& layout, const QPoint& point) const {
    if (point.y() < PlotTop || point.y() > AxisY() + 4) return nullptr;
    const ChartLayout::PilotMarker* nearest = nullptr;
    double distance = MarkerReach;
    for (const ChartLayout::PilotMarker& marker : layout.Pilots) {
      const double d = std::abs(marker.X - point.x());
      if (d <= distance) {
        distance = d;
        nearest = &marker;
      }
    }
    return nearest;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const ChartState state = chart_.State();
    const ChartLayout layout = Layout(state);
    const int axis = AxisY();
    painter.setClipRect(QRect(QPoint(SideMargin, 0), QPoint(width() - SideMargin, height())));

    // Each band's limits, shaded in its colour, grey while it is off.
    for (const ChartLayout::BandArea& area : layout.Bands) {
      const bool on = state.ShownBand(area.Which).On;
      const QColor colour = on ? BandColour(area.Which) : OffGrey;
      QColor shade = colour;
      shade.setAlpha(on ? 30 : 45);
      const QRectF rect(QPointF(area.Left, PlotTop), QPointF(area.Right, axis));
      painter.fillRect(rect, shade);
      painter.setPen(QPen(colour, 1, Qt::DotLine));
      painter.drawLine(QPointF(area.Left, PlotTop), QPointF(area.Left, axis));
      painter.drawLine(QPointF(area.Right, PlotTop), QPointF(area.Right, axis));
    }

    // The axis and the plan's channels.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(QPointF(SideMargin, axis), QPointF(width() - SideMargin, axis));
    for (const ChartLayout::ChannelMark& mark : layout.Channels) {
      painter.setPen(mark.Selected ? palette().color(QPalette::WindowText) : OffGrey);
      painter.drawLine(QPointF(mark.X, axis - (mark.Selected ? 8 : 4)), QPointF(mark.X, axis));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    for (const double tick : layout.Ticks) {
      const double x = layout.Scale.X(tick);
      painter.drawLine(QPointF(x, axis), QPointF(x, axis + 2));
    }

    // The pilots: solid as the generator holds them, dashed and open as the
    // window shows them while that is not (yet) what the generator holds.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ChartLayout::PilotMarker& marker : layout.Pilots) {
      const QColor colour = marker.Of.On ? BandColour(marker.Which) : OffGrey;
      const double top = MarkerTop(marker);
      painter.setPen(QPen(colour, marker.Held ? 2 : 1, marker.Held ? Qt::SolidLine : Qt::DashLine));
      painter.drawLine(QPointF(marker.X, axis), QPointF(marker.X, top));
      painter.setBrush(marker.Held ? QBrush(colour) : QBrush(Qt::white));
      painter.setPen(QPen(colour, 1));
      painter.drawEllipse(QPointF(marker.X, top), marker.Held ? 3 : 4, marker.Held ? 3 : 4);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    for (const ChartText& text : Texts(state, layout)) {
      QFont face = font();
      face.setItalic(text.Italic);
      painter.setFont(face);
      painter.setPen(text.Colour);
      painter.drawText(text.Box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.Text);
    }
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const QString tip = chart_.ToolTipAt(help->pos());
      if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
      } else {
        QToolTip::showText(help->globalPos(), tip, this);
      }
      return true;
    }
    return QWidget::event(event);
  }

  // A double click zooms to the band under the mouse, or back to both.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const std::optional<Band> band = chart_.BandAt(event->position().x());
    if (chart_.zoom_ != ChartZoom::BothBands || !band) {
      chart_.SetZoom(ChartZoom::BothBands);
    } else {
      chart_.SetZoom(*band == Band::Low ? ChartZoom::LowBand : ChartZoom::HighBand);
    }
  }

  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange) FitMinimumSize();
    QWidget::changeEvent(event);
  }

  // The wheel forward zooms to the band under the mouse, back to both bands.
  void wheelEvent(QWheelEvent* event) override {
    const int delta = event->angleDelta().y();
    if (delta < 0) {
      chart_.SetZoom(ChartZoom::BothBands);
    } else if (delta > 0) {
      if (const std::optional<Band> band = chart_.BandAt(event->position().x())) {
        chart_.SetZoom(*band == Band::Low ? ChartZoom::LowBand : ChartZoom::HighBand);
      }
    }
    event->accept();
  }

 private:
  BandChart& chart_;
};

BandChart::BandChart(const SettingsEditor& editor, QWidget* owner)
    : QWidget(owner, Qt::Window), editor_(editor), canvas_(new BandChartCanvas(*this)) {
  setObjectName(QStringLiteral("BandChart"));
  HearAsFrame(this);
  setWindowTitle(tr("Band chart"));
  setAccessibleName(tr("Band chart"));

  const auto zoomButton = [this](const char* name, const QString& text, const QString& key, ChartZoom zoom) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setToolTip(tr("Zoom: %1 (key %2)").arg(text, key));
    connect(button, &QPushButton::clicked, this, [this, zoom] { SetZoom(zoom); });
    return button;
  };
  bothButton_ = zoomButton("BothBandsButton", tr("Both bands"), QStringLiteral("B"), ChartZoom::BothBands);
  lowButton_ = zoomButton("LowBandButton", tr("Low band"), QStringLiteral("L"), ChartZoom::LowBand);
  highButton_ = zoomButton("HighBandButton", tr("High band"), QStringLiteral("H"), ChartZoom::HighBand);
  bothButton_->setChecked(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bothButton_);
  buttons->addWidget(lowButton_);
  buttons->addWidget(highButton_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(buttons);
  layout->addWidget(canvas_, 1);

  Refresh();
  RestorePlace(owner);
}

BandChart::~BandChart() {
  if (isVisible()) SavePlace();
}

QWidget* BandChart::Canvas() const { return canvas_; }

ChartLayout BandChart::Layout() const { return canvas_->Layout(State()); }

ChartState BandChart::State() const { return ChartStateOf(editor_, answering_); }

std::vector<ChartText> BandChart::Texts() const {
  const ChartState state = State();
  return canvas_->Texts(state, canvas_->Layout(state));
}

void BandChart::SetZoom(ChartZoom zoom) {
  zoom_ = zoom;
  QPushButton* const button = zoom == ChartZoom::LowBand    ? lowButton_
                              : zoom == ChartZoom::HighBand ? highButton_
                                                            : bothButton_;
  button->setChecked(true);
  canvas_->update();
}

void BandChart::SetGeneratorAnswering(bool answering) {
  answering_ = answering;
  Refresh();
}

void BandChart::Refresh() {
  // A screen reader hears of a description only when it changed.
  const QString description = Describe();
  if (canvas_->accessibleDescription() != description) canvas_->setAccessibleDescription(description);
  canvas_->update();
}

QString BandChart::Describe() const {
  const ChartState state = State();
  QStringList bands;
  for (const Band band : {Band::Low, Band::High}) {
    const ChartBand& shown = state.ShownBand(band);
    const std::optional<ChartBand>& held = state.HeldBand(band);
    QString text = (shown.On ? tr("%1 on, %2: %3, %4, %5") : tr("%1 off, %2: %3, %4, %5"))
                       .arg(OperatorText(BandName(band)), ChannelText(shown), PilotsText(shown), LevelText(shown),
                            WhoseText(held && *held == shown));
    bands << text;
  }
  return bands.join(QStringLiteral(". ")) + QLatin1Char('.');
}

QString BandChart::ToolTipAt(const QPoint& point) const {
  const ChartLayout layout = Layout();
  const ChartLayout::PilotMarker* marker = canvas_->MarkerAt(layout, point);
  if (marker == nullptr) return {};
  const ChartBand& band = marker->Of;
  const auto capital = [](QString text) {
    text[0] = text[0].toUpper();
    return text;
  };
  return (band.On ? tr("%1 Pilot%2: %3 MHz\n%4\n%5\nLevel %6, on\n%7")
                  : tr("%1 Pilot%2: %3 MHz\n%4\n%5\nLevel %6, off\n%7"))
      .arg(OperatorText(BandName(marker->Which)))
      .arg(marker->Pilot)
      .arg(MHzText(marker->MHz), capital(ChannelText(band)), PilotsText(band), LevelText(band),
           capital(WhoseText(marker->Held)));
}

std::optional<Band> BandChart::BandAt(double x) const {
  for (const ChartLayout::BandArea& area : Layout().Bands) {
    if (x >= area.Left && x <= area.Right) return area.Which;
  }
  return std::nullopt;
}

void BandChart::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_L: SetZoom(ChartZoom::LowBand); break;
    case Qt::Key_H: SetZoom(ChartZoom::HighBand); break;
    case Qt::Key_B: SetZoom(ChartZoom::BothBands); break;
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void BandChart::ShowGenerator(const QString& serial) {
  setWindowTitle(serial.isEmpty() ? tr("Band chart") : tr("Band chart: %1").arg(serial));
  setAccessibleName(windowTitle());
}

void BandChart::showEvent(QShowEvent* event) {
  Refresh();
  QWidget::showEvent(event);
}

void BandChart::hideEvent(QHideEvent* event) {
  SavePlace();
  QWidget::hideEvent(event);
}

// The stored place and size; the first time, on the screen of the main
// window: beside it (right, then left), else below or above it, narrowed to
// the room there down to its least size, and over it only where no side has
// room even for that. Either way the whole chart, frame included, lies in the
// screen's free area.
void BandChart::RestorePlace(QWidget* owner) {
  QSettings settings;
  settings.beginGroup(QString::fromLatin1(SettingsGroup));
  const bool restored = restoreGeometry(settings.value(QString::fromLatin1(GeometryKey)).toByteArray());
  QScreen* screen = restored ? QGuiApplication::screenAt(geometry().center()) : nullptr;
  if (screen == nullptr) screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // The window manager's frame is not known before the first showing.
  const QSize frame(8, 32);
  if (!restored) {
    resize(std::max(680, minimumSizeHint().width()), std::max(300, minimumSizeHint().height()));
  }
  resize(std::min(width(), area.width() - frame.width()), std::min(height(), area.height() - frame.height()));
  const QSize wanted = size() + frame;
  QPoint place = pos();
  if (!restored && owner != nullptr) {
    const QRect main = owner->frameGeometry();
    const int gap = 8;
    const QSize least = minimumSizeHint().expandedTo(minimumSize()) + frame;
    // The free area on each side of the main window, in the order tried.
    const QRect rooms[] = {
        QRect(QPoint(main.right() + 1 + gap, area.top()), area.bottomRight()),
        QRect(area.topLeft(), QPoint(main.left() - 1 - gap, area.bottom())),
        QRect(QPoint(area.left(), main.bottom() + 1 + gap), area.bottomRight()),
        QRect(area.topLeft(), QPoint(area.right(), main.top() - 1 - gap)),
    };
    place = main.topLeft();
    for (std::size_t side = 0; side < std::size(rooms); ++side) {
      const QRect& room = rooms[side];
      if (room.width() < least.width() || room.height() < least.height()) continue;
      const QSize fit = wanted.boundedTo(room.size());
      resize(fit - frame);
      // Level with the main window's top or left edge; the clamp below keeps it in the room.
      place = side == 0   ? QPoint(room.left(), main.top())
              : side == 1 ? QPoint(room.right() + 1 - fit.width(), main.top())
              : side == 2 ? QPoint(main.left(), room.top())
                          : QPoint(main.left(), room.bottom() + 1 - fit.height());
      break;
    }
  }
  const QSize whole = size() + frame;
  const QPoint inside(std::clamp(place.x(), area.left(), area.right() + 1 - whole.width()),
                      std::clamp(place.y(), area.top(), area.bottom() + 1 - whole.height()));
  // A restored place that lies whole on the screen is kept as it was.
  if (!restored || inside != place) move(inside);
}

void BandChart::SavePlace() const {
  QSettings settings;
  settings.beginGroup(QString::fromLatin1(SettingsGroup));
  settings.setValue(QString::fromLatin1(GeometryKey), saveGeometry());
}

}  // namespace tessaline

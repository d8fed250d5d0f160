// The band chart: its layout on the frequency axis, and the window that
// follows the main window's editing model, zooms, explains its markers and
// keeps its place.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "core/SettingsEditor.h"
#include "device/SimulatedGenerator.h"
#include "ui/BandChart.h"
#include "ui/BandChartLayout.h"
#include "ui/Dialogs.h"
#include "ui/uMain.h"
#include "SettingsFixtures.h"
#include "WindowFixture.h"

using namespace tessaline;

Q_DECLARE_METATYPE(std::vector<std::vector<TextBox>>)
Q_DECLARE_METATYPE(std::vector<TextBox>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

constexpr double Left = 0.0;
constexpr double Right = 1000.0;

// Names as wide as a fixed-pitch face would draw them.
double SevenPerCharacter(std::string_view name) { return 7.0 * static_cast<double>(name.size()); }

// The baseline with the low band on with code "3" (pilots 120.005 and
// 125.995 MHz) and the high band off.
TDeviceSettings Held() {
  TDeviceSettings s = testing::Baseline();
  s.LowOn = 1;
  s.LowCode = 2;
  s.LowPilot2Hz = 125995000;
  s.HighOn = 0;
  return s;
}

std::vector<ChartLayout::PilotMarker> Markers(const ChartLayout& layout, Band band, bool held) {
  std::vector<ChartLayout::PilotMarker> found;
  std::copy_if(layout.Pilots.begin(), layout.Pilots.end(), std::back_inserter(found),
               [&](const ChartLayout::PilotMarker& marker) { return marker.Which == band && marker.Held == held; });
  return found;
}

// A generator, the main window attached to it and read, messages recorded.
struct Bench : testing::WindowFixture {
  explicit Bench(const TDeviceSettings& settings = Held()) : WindowFixture(settings) {}
  BandChart* OpenChart() {
    Form->a_BandChart->trigger();
    BandChart* chart = Form->BandChartWindow();
    return chart != nullptr && QTest::qWaitForWindowExposed(chart) ? chart : nullptr;
  }
};

}  // namespace

class BandChartTest : public QObject {
  Q_OBJECT

 private slots:
  void frequencyToX_data();
  void frequencyToX();
  void channelNamesThinnedWithoutOverlap_data();
  void channelNamesThinnedWithoutOverlap();
  void pilotsAtTheirFrequencies();
  void openedOnlyFromTheMenu();
  void followsEveryChange();
  void pendingEditToldApart();
  void zoomByKeysAndMouse();
  void hoverNamesTheMarker();
  void keepsPlaceAndSize();
  void opensWholeOnScreen_data();
  void opensWholeOnScreen();
  void opensBesideTheMainWindow_data();
  void opensBesideTheMainWindow();
  void heldOnlyWhileTheGeneratorAnswers();
  void labelsTakeTheFirstFreePlace_data();
  void labelsTakeTheFirstFreePlace();
  void legendFlowsInWholeParts();
  void textsNeverCutOrOverlap_data();
  void textsNeverCutOrOverlap();
};

void BandChartTest::frequencyToX_data() {
  QTest::addColumn<int>("standard");
  QTest::addColumn<int>("zoom");
  QTest::addColumn<double>("mhz");
  QTest::addColumn<double>("x");
  // Each view spans its band's limits, widened by the 3.005 MHz a pilot may
  // lie beyond a channel centre, plus 2 % either side; the x are worked out
  // from the plans' limits: NTSC 123..1101, PAL B/G 122..1026, PAL D/K 114..1026
  // MHz, the split at 300.0 / 300.005.
  const auto row = [](const char* name, int standard, ChartZoom zoom, double mhz, double x) {
    QTest::newRow(name) << standard << static_cast<int>(zoom) << mhz << x;
  };
  row("NTSC both, low limit", 0, ChartZoom::BothBands, 123, 22.1671);
  row("NTSC both, split", 0, ChartZoom::BothBands, 300, 195.125);
  row("NTSC both, high limit", 0, ChartZoom::BothBands, 1101, 977.8329);
  row("NTSC low, low limit", 0, ChartZoom::LowBand, 123, 35.0191);
  row("NTSC low, 200", 0, ChartZoom::LowBand, 200, 439.5788);
  row("NTSC low, split", 0, ChartZoom::LowBand, 300, 964.9809);
  row("NTSC high, low limit", 0, ChartZoom::HighBand, 300.005, 22.8112);
  row("NTSC high, 600", 0, ChartZoom::HighBand, 600, 380.2523);
  row("NTSC high, high limit", 0, ChartZoom::HighBand, 1101, 977.1888);
  row("PAL B/G both, low limit", 1, ChartZoom::BothBands, 122, 22.4059);
  row("PAL B/G both, split", 1, ChartZoom::BothBands, 300, 210.485);
  row("PAL B/G both, high limit", 1, ChartZoom::BothBands, 1026, 977.5941);
  row("PAL B/G low, low limit", 1, ChartZoom::LowBand, 122, 34.9333);
  row("PAL B/G low, 200", 1, ChartZoom::LowBand, 200, 442.5198);
  row("PAL B/G high, 600", 1, ChartZoom::HighBand, 600, 417.2419);
  row("PAL B/G high, high limit", 1, ChartZoom::HighBand, 1026, 976.822);
  row("PAL D/K both, low limit", 2, ChartZoom::BothBands, 114, 22.3783);
  row("PAL D/K both, split", 2, ChartZoom::BothBands, 300, 217.1977);
  row("PAL D/K low, low limit", 2, ChartZoom::LowBand, 114, 34.2791);
  row("PAL D/K low, split", 2, ChartZoom::LowBand, 300, 965.7209);
  row("PAL D/K high, low limit", 2, ChartZoom::HighBand, 300.005, 23.178);
  row("PAL D/K high, high limit", 2, ChartZoom::HighBand, 1026, 976.822);
}

void BandChartTest::frequencyToX() {
  QFETCH(int, standard);
  QFETCH(int, zoom);
  QFETCH(double, mhz);
  QFETCH(double, x);
  SettingsEditor editor;
  editor.ChangeStandard(standard);
  const ChartState state = ChartStateOf(editor);
  QCOMPARE(state.Standard, standard);
  const FrequencyScale scale(ChartSpan(state.Limits, static_cast<ChartZoom>(zoom)), Left, Right);
  QVERIFY2(std::abs(scale.X(mhz) - x) < 0.001, qPrintable(QString::number(scale.X(mhz), 'f', 4)));
  QVERIFY(std::abs(scale.MHz(scale.X(mhz)) - mhz) < 1e-9);

  // The axis labels are round, inside the span and well apart.
  const std::vector<double> ticks = AxisTicks(scale, 60);
  QVERIFY(ticks.size() >= 2);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    QVERIFY(scale.Contains(ticks[i]));
    QCOMPARE(std::fmod(ticks[i], 10.0), 0.0);
    if (i > 0) QVERIFY(scale.X(ticks[i]) - scale.X(ticks[i - 1]) >= 60);
  }
}

void BandChartTest::channelNamesThinnedWithoutOverlap_data() {
  QTest::addColumn<int>("standard");
  QTest::addColumn<int>("zoom");
  QTest::addColumn<double>("width");
  for (const int standard : {0, 1, 2}) {
    for (const auto& [zoomName, zoom] : {std::pair{"both", ChartZoom::BothBands}, std::pair{"low", ChartZoom::LowBand},
                                         std::pair{"high", ChartZoom::HighBand}}) {
      for (const double width : {360.0, 1000.0, 4000.0}) {
        QTest::addRow("standard %d %s %g px", standard, zoomName, width) << standard << static_cast<int>(zoom) << width;
      }
    }
  }
}

void BandChartTest::channelNamesThinnedWithoutOverlap() {
  QFETCH(int, standard);
  QFETCH(int, zoom);
  QFETCH(double, width);
  SettingsEditor editor;
  editor.ChangeStandard(standard);
  // A selected channel keeps its name however crowded the axis.
  editor.SelectChannel(Band::High, 20);
  const std::string selected = editor.Items(Band::High)[20];
  const ChartLayout layout =
      LayOutChart(ChartStateOf(editor), static_cast<ChartZoom>(zoom), 0, width, SevenPerCharacter);
  QVERIFY(!layout.Channels.empty());

  const auto box = [](const ChartLayout::ChannelMark& mark) {
    const double half = SevenPerCharacter(mark.Name) / 2;
    return std::pair{mark.X - half, mark.X + half};
  };
  const auto collide = [](std::pair<double, double> a, std::pair<double, double> b) {
    return a.first < b.second + ChannelLabelGap && b.first < a.second + ChannelLabelGap;
  };
  std::vector<std::pair<double, double>> kept;
  for (const ChartLayout::ChannelMark& mark : layout.Channels) {
    QVERIFY(mark.X >= 0 && mark.X <= width);
    if (mark.Labelled) kept.push_back(box(mark));
    if (mark.Selected) QVERIFY2(mark.Labelled, mark.Name.c_str());
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    for (std::size_t j = i + 1; j < kept.size(); ++j) QVERIFY(!collide(kept[i], kept[j]));
  }
  // Only a name that would collide with a drawn one, or reach beyond the
  // axis's ends, is left out.
  for (const ChartLayout::ChannelMark& mark : layout.Channels) {
    if (mark.Labelled) {
      QVERIFY(box(mark).first >= 0 && box(mark).second <= width);
      continue;
    }
    const bool beyond = box(mark).first < 0 || box(mark).second > width;
    QVERIFY(beyond ||
            std::any_of(kept.begin(), kept.end(), [&](const auto& other) { return collide(box(mark), other); }));
  }
  const bool selectedShown = std::any_of(layout.Channels.begin(), layout.Channels.end(), [&](const auto& mark) {
    return mark.Selected && mark.Labelled && selected.rfind(mark.Name + "/", 0) == 0;
  });
  QCOMPARE(selectedShown, static_cast<ChartZoom>(zoom) != ChartZoom::LowBand);
}

void BandChartTest::pilotsAtTheirFrequencies() {
  SettingsEditor editor;
  // Before any read nothing is held: the shown pilots are all there is.
  editor.SelectCode(Band::Low, 0);
  ChartLayout layout = LayOutChart(ChartStateOf(editor), ChartZoom::BothBands, Left, Right, SevenPerCharacter);
  QCOMPARE(Markers(layout, Band::Low, true).size(), 0u);
  QCOMPARE(Markers(layout, Band::Low, false).size(), 2u);

  TDeviceSettings held = Held();
  held.HighPilot2Hz = 306005123;  // not on a whole kHz: drawn where it is
  editor.ShowDeviceSettings(held);
  layout = LayOutChart(ChartStateOf(editor), ChartZoom::BothBands, Left, Right, SevenPerCharacter);
  const FrequencyScale& scale = layout.Scale;
  const auto low = Markers(layout, Band::Low, true);
  const auto high = Markers(layout, Band::High, true);
  QCOMPARE(low.size(), 2u);
  QCOMPARE(high.size(), 2u);
  QVERIFY(Markers(layout, Band::Low, false).empty());  // the window shows what is held
  QCOMPARE(low[0].MHz, 120.005);
  QCOMPARE(low[0].X, scale.X(120.005));
  QCOMPARE(low[1].X, scale.X(125.995));
  QCOMPARE(high[1].X, scale.X(306.005123));
  QVERIFY(low[0].Of.On);
  QVERIFY(!high[0].Of.On);
  QCOMPARE(low[0].Of.Code, 2);
  QCOMPARE(low[0].Of.Channel, std::string("14/123MHz"));
  QCOMPARE(*low[0].Of.LevelDbmv, 20.0);
  // The band areas lie at the limits.
  QCOMPARE(layout.Bands[0].Left, scale.X(123));
  QCOMPARE(layout.Bands[1].Right, scale.X(1101));

  // Zoomed to the high band, the low pilots sit at the left end, marked off scale.
  layout = LayOutChart(ChartStateOf(editor), ChartZoom::HighBand, Left, Right, SevenPerCharacter);
  for (const auto& marker : Markers(layout, Band::Low, true)) {
    QVERIFY(marker.OffScale);
    QCOMPARE(marker.X, Left);
  }
  QVERIFY(!Markers(layout, Band::High, true)[0].OffScale);
}

void BandChartTest::openedOnlyFromTheMenu() {
  Bench bench;
  QVERIFY(bench.Open());
  QVERIFY(bench.Form->BandChartWindow() == nullptr);  // the window starts without it
  QCOMPARE(bench.Form->a_BandChart->text(), QStringLiteral("Band chart"));
  QVERIFY(bench.Form->ContextMenu->actions().contains(bench.Form->a_BandChart));
  QTest::keySequence(bench.Form.get(), QKeySequence(Qt::CTRL | Qt::Key_B));
  BandChart* chart = bench.Form->BandChartWindow();
  QVERIFY(chart != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(chart));
  QVERIFY(chart->isWindow());
  QCOMPARE(chart->windowTitle(), QStringLiteral("Band chart: SIM-0001"));  // the generator it shows
  // Resizable, and the main window keeps its fixed size.
  QVERIFY(chart->minimumSize() != chart->maximumSize());
  QCOMPARE(bench.Form->size(), QSize(411, 252));
  // Opened again: the same window, not another.
  chart->close();
  bench.Form->a_BandChart->trigger();
  QCOMPARE(bench.Form->BandChartWindow(), chart);
  QVERIFY(chart->isVisible());
}

void BandChartTest::followsEveryChange() {
  Bench bench;
  QVERIFY(bench.Open());
  BandChart* chart = bench.OpenChart();
  QVERIFY(chart != nullptr);
  QTRY_VERIFY(chart->State().HeldBand(Band::Low).has_value());
  QCOMPARE(*chart->State().HeldBand(Band::Low)->Pilot1MHz, 120.005);

  // A change in the window, written and confirmed.
  bench.Form->cb_PilotAeroCode->setCurrentIndex(1);
  emit bench.Form->cb_PilotAeroCode->activated(1);
  QCOMPARE(bench.Log.Texts(), QStringList());
  QTRY_COMPARE(*chart->State().HeldBand(Band::Low)->Pilot1MHz, 119.995);
  QCOMPARE(*chart->State().ShownBand(Band::Low).Pilot2MHz, 125.995);

  // The high band switched on.
  QTest::mouseClick(bench.Form->btn_HighOnOff, Qt::LeftButton);
  QTRY_VERIFY(chart->State().HeldBand(Band::High)->On);

  // Changed elsewhere and read again.
  TDeviceSettings elsewhere = bench.Generator.Settings();
  elsewhere.TvStandard = 1;
  elsewhere.LowPilot1Hz = 150005000;
  bench.Generator.SetSettings(elsewhere);
  bench.Form->a_ReadSettings->trigger();
  QTRY_COMPARE(chart->State().Standard, 1);
  QCOMPARE(*chart->State().HeldBand(Band::Low)->Pilot1MHz, 150.005);
  QCOMPARE(chart->State().Limits.HighMaxMHz, 1026.0);
  QVERIFY(chart->Canvas()->accessibleDescription().contains(QStringLiteral("150.005 MHz")));
}

void BandChartTest::pendingEditToldApart() {
  Bench bench;
  QVERIFY(bench.Open());
  BandChart* chart = bench.OpenChart();
  QVERIFY(chart != nullptr);
  // Customized pilots typed and not yet sent: the window shows them, the
  // generator still holds the channel's. Typing goes to the main window.
  bench.Form->activateWindow();
  bench.Form->cb_PilotAero->setCurrentIndex(0);
  emit bench.Form->cb_PilotAero->activated(0);
  bench.Form->ed_PilotAeroF1->setFocus();
  QTRY_VERIFY(bench.Form->ed_PilotAeroF1->hasFocus());
  bench.Form->ed_PilotAeroF1->selectAll();
  QTest::keyClicks(bench.Form->ed_PilotAeroF1, QStringLiteral("150.25"));
  QTRY_COMPARE(*chart->State().ShownBand(Band::Low).Pilot1MHz, 150.25);
  ChartLayout layout = chart->Layout();
  auto shown = Markers(layout, Band::Low, false);
  QCOMPARE(shown.size(), 2u);
  QCOMPARE(shown[0].X, layout.Scale.X(150.25));
  QCOMPARE(Markers(layout, Band::Low, true)[0].MHz, 120.005);
  QVERIFY(Markers(layout, Band::High, false).empty());

  // Enter sends them; once confirmed, held and shown are one again.
  QTest::keyClick(bench.Form->ed_PilotAeroF1, Qt::Key_Return);
  QCOMPARE(bench.Log.Texts(), QStringList());
  QTRY_COMPARE(*chart->State().HeldBand(Band::Low)->Pilot1MHz, 150.25);
  QTRY_VERIFY(Markers(chart->Layout(), Band::Low, false).empty());
}

void BandChartTest::zoomByKeysAndMouse() {
  Bench bench;
  QVERIFY(bench.Open());
  BandChart* chart = bench.OpenChart();
  QVERIFY(chart != nullptr);
  QCOMPARE(chart->Zoom(), ChartZoom::BothBands);
  QTest::keyClick(chart, Qt::Key_L);
  QCOMPARE(chart->Zoom(), ChartZoom::LowBand);
  QVERIFY(chart->findChild<QPushButton*>(QStringLiteral("LowBandButton"))->isChecked());
  QTest::keyClick(chart, Qt::Key_H);
  QCOMPARE(chart->Zoom(), ChartZoom::HighBand);
  QTest::keyClick(chart, Qt::Key_B);
  QCOMPARE(chart->Zoom(), ChartZoom::BothBands);

  // A double click on a band's area zooms to it, another goes back.
  QWidget* canvas = chart->Canvas();
  const ChartLayout layout = chart->Layout();
  const QPoint inHigh(static_cast<int>((layout.Bands[1].Left + layout.Bands[1].Right) / 2), canvas->height() / 2);
  QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, inHigh);
  QCOMPARE(chart->Zoom(), ChartZoom::HighBand);
  QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, inHigh);
  QCOMPARE(chart->Zoom(), ChartZoom::BothBands);

  // The wheel forward over the low band zooms to it, back shows both.
  const QPoint inLow(static_cast<int>((layout.Bands[0].Left + layout.Bands[0].Right) / 2), canvas->height() / 2);
  const auto wheel = [&](int delta) {
    QWheelEvent event(inLow, canvas->mapToGlobal(inLow), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &event);
  };
  wheel(120);
  QCOMPARE(chart->Zoom(), ChartZoom::LowBand);
  wheel(-120);
  QCOMPARE(chart->Zoom(), ChartZoom::BothBands);
  // Zoomed, the band fills the axis.
  chart->SetZoom(ChartZoom::LowBand);
  QVERIFY(chart->Layout().Bands[0].Right - chart->Layout().Bands[0].Left > 0.9 * (canvas->width() - 28));
}

void BandChartTest::hoverNamesTheMarker() {
  Bench bench;
  QVERIFY(bench.Open());
  BandChart* chart = bench.OpenChart();
  QVERIFY(chart != nullptr);
  QTRY_VERIFY(!Markers(chart->Layout(), Band::Low, true).empty());
  const ChartLayout layout = chart->Layout();
  const auto low = Markers(layout, Band::Low, true);
  const int y = chart->Canvas()->height() - 60;
  const QString tip = chart->ToolTipAt(QPoint(static_cast<int>(std::lround(low[0].X)) + 1, y));
  QVERIFY2(tip.startsWith(QStringLiteral("Low band Pilot1: 120.005 MHz\n")), qPrintable(tip));
  QVERIFY2(tip.contains(QStringLiteral("Channel 14/123MHz, code 3 (Pilot1 +5 kHz, Pilot2 -5 kHz)")), qPrintable(tip));
  QVERIFY2(tip.contains(QStringLiteral("Pilot1 120.005 MHz, Pilot2 125.995 MHz")), qPrintable(tip));
  QVERIFY2(tip.contains(QStringLiteral("Level 20.0 dBmV, on")), qPrintable(tip));
  QVERIFY2(tip.contains(QStringLiteral("Held by the generator")), qPrintable(tip));
  const auto high = Markers(layout, Band::High, true);
  const QString highTip = chart->ToolTipAt(QPoint(static_cast<int>(std::lround(high[1].X)), y));
  QVERIFY2(highTip.startsWith(QStringLiteral("High band Pilot2: 306.005 MHz")), qPrintable(highTip));
  QVERIFY2(highTip.contains(QStringLiteral("25.0 dBmV, off")), qPrintable(highTip));
  // Away from every marker: no tooltip.
  QVERIFY(chart->ToolTipAt(QPoint(static_cast<int>(layout.Bands[1].Right) - 3, y)).isEmpty());
}

void BandChartTest::keepsPlaceAndSize() {
  QRect placed;
  {
    Bench bench;
    QVERIFY(bench.Open());
    BandChart* chart = bench.OpenChart();
    QVERIFY(chart != nullptr);
    chart->setGeometry(60, 70, 720, 330);
    placed = chart->geometry();
    QVERIFY(chart->close());
  }
  QSettings settings;
  QVERIFY(settings.contains(QStringLiteral("BandChart/Geometry")));
  {
    Bench bench;
    QVERIFY(bench.Open());
    BandChart* chart = bench.OpenChart();
    QVERIFY(chart != nullptr);
    QCOMPARE(chart->geometry(), placed);
    chart->setGeometry(90, 40, 500, 250);
    placed = chart->geometry();
    // Still open when the main window goes: the place is kept too.
  }
  Bench bench;
  QVERIFY(bench.Open());
  BandChart* chart = bench.OpenChart();
  QVERIFY(chart != nullptr);
  QCOMPARE(chart->geometry(), placed);
}

// Opened the first time, the chart lies whole in the free area of the main
// window's screen, wherever the main window is and whatever the font DPI
// (ui.BandChart.144dpi runs this at 144).
void BandChartTest::opensWholeOnScreen_data() {
  QTest::addColumn<QPoint>("corner");  // of the main window, as a share of the screen in percent
  QTest::newRow("top left") << QPoint(0, 0);
  QTest::newRow("centre") << QPoint(40, 40);
  QTest::newRow("bottom right") << QPoint(100, 100);
}

void BandChartTest::opensWholeOnScreen() {
  QFETCH(QPoint, corner);
  QSettings().remove(QStringLiteral("BandChart"));
  Bench bench;
  QVERIFY(bench.Open());
  const QRect area = bench.Form->screen()->availableGeometry();
  const QSize form = bench.Form->frameGeometry().size();
  bench.Form->move(area.left() + (area.width() - form.width()) * corner.x() / 100,
                   area.top() + (area.height() - form.height()) * corner.y() / 100);
  BandChart* chart = bench.OpenChart();
  QVERIFY(chart != nullptr);
  QVERIFY2(area.contains(chart->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(chart->frameGeometry().x())
                                                                 .arg(chart->frameGeometry().y())
                                                                 .arg(chart->frameGeometry().width())
                                                                 .arg(chart->frameGeometry().height())));
  QVERIFY(chart->width() >= chart->minimumSizeHint().width());
}

// Opened the first time, the chart lies beside the main window, clear of it
// and level with it: on the right where there is room, narrowed to the room
// there where it must be (a centred main window on a laptop's screen), else
// on the left. Run on a laptop-sized screen (ui.BandChart.placement).
void BandChartTest::opensBesideTheMainWindow_data() {
  QTest::addColumn<int>("corner");  // the main window's left edge, as a share of the free width in percent
  QTest::addColumn<bool>("right");  // the chart is to lie to the right of it
  QTest::newRow("main window at the left edge") << 0 << true;
  QTest::newRow("main window centred") << 50 << true;
  QTest::newRow("main window at the right edge") << 100 << false;
}

void BandChartTest::opensBesideTheMainWindow() {
  QFETCH(int, corner);
  QFETCH(bool, right);
  QSettings().remove(QStringLiteral("BandChart"));
  Bench bench;
  QVERIFY(bench.Open());
  const QRect area = bench.Form->screen()->availableGeometry();
  if (area.width() < 1280) QSKIP("a screen too small to hold both windows side by side: see ui.BandChart.placement");
  const QSize form = bench.Form->frameGeometry().size();
  bench.Form->move(area.left() + (area.width() - form.width()) * corner / 100,
                   area.top() + (area.height() - form.height()) / 2);
  const QRect main = bench.Form->frameGeometry();
  BandChart* chart = bench.OpenChart();
  QVERIFY(chart != nullptr);
  const QRect placed = chart->frameGeometry();
  const QString where = QStringLiteral("main %1,%2 %3x%4; chart %5,%6 %7x%8")
                            .arg(main.x())
                            .arg(main.y())
                            .arg(main.width())
                            .arg(main.height())
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(placed.width())
                            .arg(placed.height());
  QVERIFY2(area.contains(placed), qPrintable(where));
  QVERIFY2(right ? placed.left() > main.right() : placed.right() < main.left(), qPrintable(where));
  QVERIFY2(placed.top() == main.top(), qPrintable(where));  // level with it
  QVERIFY(chart->width() >= chart->minimumSizeHint().width());
}

// Solid "held" markers only while the generator in use answers: not before
// its first answer, not while it is silent (the lamp amber), not after it
// was unplugged; its next answer brings them back.
void BandChartTest::heldOnlyWhileTheGeneratorAnswers() {
  Bench bench;
  bench.Generator.Unplug();
  QVERIFY(bench.Open());
  BandChart* chart = bench.OpenChart();
  QVERIFY(chart != nullptr);
  const auto heldMarkers = [chart] {
    const ChartLayout layout = chart->Layout();
    return Markers(layout, Band::Low, true).size() + Markers(layout, Band::High, true).size();
  };
  QVERIFY(!chart->State().HeldBand(Band::Low).has_value());
  QCOMPARE(heldMarkers(), 0u);

  bench.Generator.Plug();
  bench.Form->Service.Controller().DeviceNotice();
  QTRY_VERIFY(bench.Form->DeviceConnected());
  QTRY_COMPARE(heldMarkers(), 4u);

  // It stops answering: the settings it last gave are no longer drawn as held.
  SimulatedMisbehaviour silent;
  silent.NeverAnswer = true;
  bench.Generator.SetMisbehaviour(silent);
  bench.Form->Service.Link().SetTransferWait(std::chrono::milliseconds(50));
  bench.Form->a_ReadSettings->trigger();
  QCOMPARE(bench.Log.Texts(), QStringList{QStringLiteral("Time out operation.")});
  QVERIFY(!chart->State().HeldBand(Band::Low).has_value());
  QCOMPARE(heldMarkers(), 0u);
  // What the window shows is still drawn, as shown and not held.
  QCOMPARE(Markers(chart->Layout(), Band::Low, false).size(), 2u);

  // It answers again (after the link has settled): held once more.
  bench.Generator.SetMisbehaviour({});
  QTRY_VERIFY_WITH_TIMEOUT(chart->State().HeldBand(Band::Low).has_value(), 10000);
  QCOMPARE(heldMarkers(), 4u);

  // Unplugged: nothing is held by a generator that is gone.
  bench.Generator.Unplug();
  bench.Form->Service.Controller().DeviceNotice();
  QTRY_VERIFY(!bench.Form->DeviceConnected());
  QVERIFY(!chart->State().HeldBand(Band::High).has_value());
  QCOMPARE(heldMarkers(), 0u);
  QCOMPARE(chart->windowTitle(), QStringLiteral("Band chart"));  // it names no generator
}

void BandChartTest::labelsTakeTheFirstFreePlace_data() {
  using Places = std::vector<std::vector<TextBox>>;
  QTest::addColumn<Places>("candidates");
  QTest::addColumn<std::vector<TextBox>>("obstacles");
  QTest::addColumn<std::vector<int>>("taken");
  const TextBox a{10, 10, 30, 20};
  const TextBox b{40, 10, 60, 20};
  const TextBox out{90, 10, 120, 20};  // beyond the area's right edge
  const TextBox overA{25, 15, 45, 25};
  QTest::newRow("first free") << Places{{a, b}} << std::vector<TextBox>{} << std::vector<int>{0};
  QTest::newRow("past an obstacle") << Places{{a, b}} << std::vector<TextBox>{{29, 0, 31, 100}} << std::vector<int>{1};
  QTest::newRow("never cut by the area") << Places{{out, a}} << std::vector<TextBox>{} << std::vector<int>{1};
  QTest::newRow("earlier first") << Places{{a}, {overA, b}} << std::vector<TextBox>{} << std::vector<int>{0, 1};
  QTest::newRow("left out") << Places{{a}, {overA, out}} << std::vector<TextBox>{} << std::vector<int>{0, -1};
  QTest::newRow("edges may touch") << Places{{a}, {TextBox{30, 10, 50, 20}}} << std::vector<TextBox>{}
                                   << std::vector<int>{0, 0};
}

void BandChartTest::labelsTakeTheFirstFreePlace() {
  using Places = std::vector<std::vector<TextBox>>;
  QFETCH(Places, candidates);
  QFETCH(std::vector<TextBox>, obstacles);
  QFETCH(std::vector<int>, taken);
  QCOMPARE(PlaceLabels(candidates, TextBox{0, 0, 100, 100}, obstacles), taken);
}

void BandChartTest::legendFlowsInWholeParts() {
  QCOMPARE(FlowLines({40, 40, 40}, 100, 10), (std::vector<std::size_t>{0, 2}));
  QCOMPARE(FlowLines({40, 40, 40}, 140, 10), (std::vector<std::size_t>{0}));
  QCOMPARE(FlowLines({40, 40, 40}, 139, 10), (std::vector<std::size_t>{0, 2}));
  QCOMPARE(FlowLines({150, 40}, 100, 10), (std::vector<std::size_t>{0, 1}));  // too wide: a line of its own
  QCOMPARE(FlowLines({}, 100, 10), std::vector<std::size_t>{});
}

// Every text of the chart whole, apart from every other and from the
// pilots' markers, at the least size and the first size, in every zoom, in
// the window's font and a larger one (ui.BandChart.144dpi runs this at 144
// DPI too); crowded: both bands on, a
// level typed and not sent beside the one the generator holds.
void BandChartTest::textsNeverCutOrOverlap_data() {
  QTest::addColumn<int>("zoom");
  QTest::addColumn<bool>("least");
  QTest::addColumn<int>("pixels");  // the font's size: the window's 11, and half as large again as at 144 DPI
  for (const auto& [zoomName, zoom] : {std::pair{"both", ChartZoom::BothBands}, std::pair{"low", ChartZoom::LowBand},
                                       std::pair{"high", ChartZoom::HighBand}}) {
    for (const int pixels : {11, 17}) {
      QTest::addRow("%s, least size, %d px", zoomName, pixels) << static_cast<int>(zoom) << true << pixels;
      QTest::addRow("%s, first size, %d px", zoomName, pixels) << static_cast<int>(zoom) << false << pixels;
    }
  }
}

void BandChartTest::textsNeverCutOrOverlap() {
  QFETCH(int, zoom);
  QFETCH(bool, least);
  QFETCH(int, pixels);
  QSettings().remove(QStringLiteral("BandChart"));
  TDeviceSettings settings = Held();
  settings.HighOn = 1;
  settings.HighLevel = settings.LowLevel;
  Bench bench(settings);
  QVERIFY(bench.Open());
  BandChart* chart = bench.OpenChart();
  QVERIFY(chart != nullptr);
  bench.Form->activateWindow();
  bench.Form->ed_PilotMidLevel->setFocus();
  QTRY_VERIFY(bench.Form->ed_PilotMidLevel->hasFocus());
  bench.Form->ed_PilotMidLevel->selectAll();
  QTest::keyClicks(bench.Form->ed_PilotMidLevel, QStringLiteral("21"));
  QTRY_COMPARE(*chart->State().ShownBand(Band::High).LevelDbmv, 21.0);
  chart->SetZoom(static_cast<ChartZoom>(zoom));
  QFont larger = chart->font();
  larger.setPixelSize(pixels);
  chart->setFont(larger);
  if (least) chart->resize(chart->minimumSizeHint());
  QWidget* canvas = chart->Canvas();
  QTRY_VERIFY(!least || canvas->size() == canvas->minimumSize());

  const std::vector<ChartText> texts = chart->Texts();
  const auto where = [](const ChartText& text) {
    return QStringLiteral("'%1' at %2,%3 %4x%5")
        .arg(text.Text)
        .arg(text.Box.x())
        .arg(text.Box.y())
        .arg(text.Box.width())
        .arg(text.Box.height());
  };
  const QRectF inside = QRectF(canvas->rect()).adjusted(0, 0, 0.01, 0.01);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const ChartText& text = texts[i];
    QFont font = canvas->font();
    font.setItalic(text.Italic);
    const QFontMetricsF metrics(font);
    QVERIFY2(inside.contains(text.Box), qPrintable(where(text)));
    // Whole: its box holds all of it, nothing elided.
    QVERIFY2(text.Box.width() + 0.01 >= metrics.horizontalAdvance(text.Text), qPrintable(where(text)));
    QVERIFY2(text.Box.height() + 0.01 >= metrics.height(), qPrintable(where(text)));
    QVERIFY2(!text.Text.contains(QChar(0x2026)), qPrintable(where(text)));
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      QVERIFY2(!text.Box.intersects(texts[j].Box),
               qPrintable(where(text) + QStringLiteral(" over ") + where(texts[j])));
    }
  }
  // Thinned only where it must be: with room, the title of each band in
  // view, and the level held and the level typed.
  const auto drawn = [&texts](const QString& wanted) {
    return std::any_of(texts.begin(), texts.end(), [&](const ChartText& text) { return text.Text.startsWith(wanted); });
  };
  // (The narrow low band has room for its name in the window's font.)
  if (static_cast<ChartZoom>(zoom) != ChartZoom::HighBand && pixels == 11) QVERIFY(drawn(QStringLiteral("Low band")));
  if (static_cast<ChartZoom>(zoom) != ChartZoom::LowBand)
    QVERIFY(drawn(QStringLiteral("High band 300.005 - 1101 MHz")));
  if (!least) {
    for (const char* level : {"20.0 dBmV", "21.0 dBmV"}) {
      QVERIFY2(std::any_of(texts.begin(), texts.end(),
                           [&](const ChartText& text) { return text.Text == QLatin1String(level); }),
               level);
    }
  }
}

// The chart's place goes to a private settings folder, never the user's.
int main(int argc, char** argv) {
  return testing::RunWithPrivateSettings<BandChartTest>(argc, argv, "TessalineBandChartTest");
}

#include "BandChartTest.moc"

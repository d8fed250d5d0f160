#include "uMain.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "../core/ChannelPlans.h"
#include "../core/Numbers.h"
#include "../core/PilotMath.h"
#include "../core/uConst.h"
#include "Dialogs.h"
#include "SpinButton.h"
#include "StatusBar.h"
#include "WindowFont.h"

using namespace tessaline;

namespace {

const QColor Maroon(128, 0, 0);
const QColor Blue(0, 0, 255);
const QColor PilotEditGrey(235, 235, 235);
const QColor DisabledBandGrey(200, 200, 200);
const QColor LampRing(128, 128, 128);
const QColor LampOn(0, 255, 0);
const QColor LampOff(255, 0, 0);

// Without a notifier for device changes, the HID devices are listed again this often.
constexpr int RescanIntervalMs = 1000;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y, QWidget* buddy) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->adjustSize();
  label->move(x, y);
  label->setBuddy(buddy);
  return label;
}

template <typename W>
W* Place(W* widget, const char* name, int x, int y, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(x, y, width, height);
  return widget;
}

QComboBox* MakeList(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* list = Place(new QComboBox(parent), name, x, y, width, height);
  list->setEditable(false);
  return list;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* edit = Place(new QLineEdit(parent), name, x, y, width, height);
  edit->setReadOnly(true);
  return edit;
}

// The bold coloured font of a band box is for its caption only. The children
// get their own font and colour first, so the caption's never reach them: a
// list box builds its whole drop-down on every font change it is sent.
void StyleBandBox(QGroupBox* box, const QColor& captionColour) {
  const QPalette windowPalette = box->parentWidget()->palette();
  QFont regularFont = box->parentWidget()->font();
  regularFont.setBold(false);  // explicit, or the children would inherit the caption's weight
  for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->setFont(regularFont);
    QPalette palette = child->palette();
    palette.setColor(QPalette::WindowText, windowPalette.color(QPalette::WindowText));
    child->setPalette(palette);
  }
  QFont captionFont = regularFont;
  captionFont.setBold(true);
  box->setFont(captionFont);
  QPalette captionPalette = box->palette();
  captionPalette.setColor(QPalette::WindowText, captionColour);
  box->setPalette(captionPalette);
}

QPushButton* MakeOnOffButton(QFrame* panel, const char* name) {
  auto* button = Place(new QPushButton(QStringLiteral("Off"), panel), name, 0, 0, 177, 26);
  button->setCheckable(true);  // two-state; down means the band is on
  button->setFlat(true);
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, Qt::black);
  button->setPalette(palette);
  return button;
}

}  // namespace

T_frmMain::T_frmMain(HidBackend& backend, TMainWindowHooks hooks, QWidget* parent)
    : QWidget(parent),
      ClientArea(new QWidget(this)),
      HidCnt(backend),
      Link(*this),
      Discovery(HidCnt, Link),
      hooks_(std::move(hooks)) {
  CreateControls();
  ConnectControls();
  FormCreate();
}

T_frmMain::~T_frmMain() {
  // The notifier must let go of the descriptor before the monitor closes it.
  delete hotplugNotifier_;
}

void T_frmMain::CreateControls() {
  setObjectName(QStringLiteral("T_frmMain"));
  // A normal top-level window, so that desktops list it in the taskbar and
  // the window switcher; fixed in size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(WindowFont());
  setFixedSize(403 + 8, 244 + 8);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  ClientArea->setGeometry(4, 4, 403, 244);
  QWidget* const client = ClientArea;

  pn_Standard = Place(new QFrame(client), "pn_Standard", 0, 0, 403, 41);
  pn_Standard->setFrameStyle(QFrame::Panel | QFrame::Raised);
  cb_ChannelType = MakeList(pn_Standard, "cb_ChannelType", 85, 9, 120, 21);
  cb_ChannelType->addItems({QStringLiteral("NTSC"), QStringLiteral("PAL B/G"), QStringLiteral("PAL D/K")});
  cb_ChannelType->setCurrentIndex(0);
  Label10 = MakeLabel(pn_Standard, "Label10", "TV standard:", 10, 13, cb_ChannelType);
  st_Log = Place(new QLabel(pn_Standard), "st_Log", 213, 10, 180, 21);
  st_Log->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  st_Log->setAutoFillBackground(true);
  {
    QPalette palette = st_Log->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, Maroon);
    st_Log->setPalette(palette);
  }
  st_Log->hide();

  gb_Low = Place(new QGroupBox(QStringLiteral(" Low band < 300MHz "), client), "gb_Low", 0, 44, 200, 180);
  gb_High = Place(new QGroupBox(QStringLiteral(" High band > 300MHz "), client), "gb_High", 202, 44, 200, 180);

  cb_PilotAero = MakeList(gb_Low, "cb_PilotAero", 90, 52, 100, 21);
  cb_PilotMid = MakeList(gb_High, "cb_PilotMid", 90, 52, 100, 21);
  cb_PilotAeroCode = MakeList(gb_Low, "cb_PilotAeroCode", 90, 76, 100, 21);
  cb_PilotMidCode = MakeList(gb_High, "cb_PilotMidCode", 90, 76, 100, 21);
  for (QComboBox* codes : {cb_PilotAeroCode, cb_PilotMidCode}) {
    codes->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    codes->setCurrentIndex(-1);
  }
  ed_PilotAeroF1 = MakeEdit(gb_Low, "ed_PilotAeroF1", 90, 100, 100, 21);
  ed_PilotMidF1 = MakeEdit(gb_High, "ed_PilotMidF1", 90, 100, 100, 21);
  ed_PilotAeroF2 = MakeEdit(gb_Low, "ed_PilotAeroF2", 90, 124, 100, 21);
  ed_PilotMidF2 = MakeEdit(gb_High, "ed_PilotMidF2", 90, 124, 100, 21);
  ed_PilotAeroLevel = MakeEdit(gb_Low, "ed_PilotAeroLevel", 90, 148, 81, 22);
  ed_PilotMidLevel = MakeEdit(gb_High, "ed_PilotMidLevel", 90, 148, 81, 22);
  sb_PilotAeroLevel = Place(new SpinButton(gb_Low), "sb_PilotAeroLevel", 170, 149, 18, 20);
  sb_PilotMidLevel = Place(new SpinButton(gb_High), "sb_PilotMidLevel", 170, 149, 18, 20);
  sb_PilotAeroLevel->SetFocusControl(ed_PilotAeroLevel);
  sb_PilotMidLevel->SetFocusControl(ed_PilotMidLevel);

  Label3 = MakeLabel(gb_Low, "Label3", "Channel/Freq:", 12, 55, cb_PilotAero);
  Label4 = MakeLabel(gb_High, "Label4", "Channel/Freq:", 12, 55, cb_PilotMid);
  Label102 = MakeLabel(gb_Low, "Label102", "Code:", 12, 79, cb_PilotAeroCode);
  Label5 = MakeLabel(gb_High, "Label5", "Code:", 12, 79, cb_PilotMidCode);
  Label94 = MakeLabel(gb_Low, "Label94", "Pilot1, MHz:", 12, 103, ed_PilotAeroF1);
  Label6 = MakeLabel(gb_High, "Label6", "Pilot1, MHz:", 12, 103, ed_PilotMidF1);
  Label96 = MakeLabel(gb_Low, "Label96", "Pilot2, MHz:", 12, 127, ed_PilotAeroF2);
  Label7 = MakeLabel(gb_High, "Label7", "Pilot2, MHz:", 12, 127, ed_PilotMidF2);
  Label1 = MakeLabel(gb_Low, "Label1", "Level, dBmV:", 12, 153, ed_PilotAeroLevel);
  Label8 = MakeLabel(gb_High, "Label8", "Level, dBmV:", 12, 153, ed_PilotMidLevel);

  StyleBandBox(gb_Low, Maroon);
  StyleBandBox(gb_High, Blue);
  for (QLineEdit* pilot : {ed_PilotAeroF1, ed_PilotAeroF2, ed_PilotMidF1, ed_PilotMidF2}) {
    pilot->setFocusPolicy(Qt::ClickFocus);  // the Tab key skips the pilot edits
  }
  for (QLineEdit* level : {ed_PilotAeroLevel, ed_PilotMidLevel}) {
    QPalette palette = level->palette();
    palette.setColor(QPalette::Text, Maroon);
    level->setPalette(palette);
  }

  // The on/off panels lie over the top strip of the band boxes.
  Panel1 = Place(new QFrame(client), "Panel1", 12, 64, 177, 26);
  Panel2 = Place(new QFrame(client), "Panel2", 214, 64, 177, 26);
  btn_LowOnOff = MakeOnOffButton(Panel1, "btn_LowOnOff");
  btn_HighOnOff = MakeOnOffButton(Panel2, "btn_HighOnOff");

  SB1 = Place(new StatusBar({{120, Qt::AlignHCenter, false, {}}, {19, Qt::AlignLeft, true, {}},
                             {250, Qt::AlignLeft, false, {}}},
                            client),
              "SB1", 0, 244 - 19, 403, 19);
  SB1->setFont(WindowFont());
  SB1->OnDrawPanel = [this](QPainter& painter, int panel, const QRect& rect) { SB1DrawPanel(painter, panel, rect); };

  // The action list's two actions are bound to nothing and never run.
  AL1 = new QActionGroup(this);
  AL1->setObjectName(QStringLiteral("AL1"));
  AL1->setExclusive(false);
  a_GetDeviceIPPort = AL1->addAction(QStringLiteral("Get device IP/Port"));
  a_GetDeviceIPPort->setObjectName(QStringLiteral("a_GetDeviceIPPort"));
  a_SetDeviceIPPort = AL1->addAction(QStringLiteral("Set device IP/Port"));
  a_SetDeviceIPPort->setObjectName(QStringLiteral("a_SetDeviceIPPort"));
  a_SetDeviceIPPort->setEnabled(false);

  // The classic style matches the look the window imitates and draws its
  // boxes without loading image plugins. A widget's style does not pass on
  // to its children.
  if (QStyle* classic = QStyleFactory::create(QStringLiteral("windows"))) {
    classic->setParent(this);
    setStyle(classic);
    for (QWidget* child : findChildren<QWidget*>()) child->setStyle(classic);
  }
  // Every drop-down shows a scroll bar when it holds more items than it
  // shows, so the mouse reaches them all; left to itself, a drop-down may
  // scroll by arrows at its ends, which show only while the mouse is on them.
  for (QComboBox* list : findChildren<QComboBox*>())
    list->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  CreateContextMenu();
  SetTabOrder();
}

// Tab goes through the TV standard, then the low band from top to bottom,
// then the high band. Controls that take no Tab focus (the pilot edits of a
// band in channel mode, a disabled code list) are passed over.
void T_frmMain::SetTabOrder() {
  QWidget* const order[] = {cb_ChannelType,    btn_LowOnOff,   cb_PilotAero,     cb_PilotAeroCode, ed_PilotAeroF1,
                            ed_PilotAeroF2,    ed_PilotAeroLevel, btn_HighOnOff, cb_PilotMid,      cb_PilotMidCode,
                            ed_PilotMidF1,     ed_PilotMidF2,  ed_PilotMidLevel};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void T_frmMain::CreateContextMenu() {
  ContextMenu = new QMenu(this);
  ContextMenu->setObjectName(QStringLiteral("ContextMenu"));
  a_ReadSettings = ContextMenu->addAction(QStringLiteral("Read settings again"), this, [this] { ReadSettingsAgain(); });
  a_ReadSettings->setObjectName(QStringLiteral("a_ReadSettings"));
  a_ReadSettings->setShortcut(QKeySequence(Qt::Key_F5));
  ContextMenu->addSeparator();
  a_About = ContextMenu->addAction(QStringLiteral("About Tessaline"), this, [this] { ShowAbout(); });
  a_About->setObjectName(QStringLiteral("a_About"));
  for (QAction* action : ContextMenu->actions()) {
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);  // the keys work while the menu is closed
  }

  // Shift+F10 and the Menu key open the menu from any control, lists and
  // edits included, beside the focused control.
  auto* openMenu = new QAction(this);
  openMenu->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  openMenu->setShortcutContext(Qt::WindowShortcut);
  connect(openMenu, &QAction::triggered, this, [this] {
    QWidget* anchor = focusWidget() != nullptr ? focusWidget() : ClientArea;
    ContextMenu->popup(anchor->mapToGlobal(anchor->rect().center()));
  });
  addAction(openMenu);
}

void T_frmMain::contextMenuEvent(QContextMenuEvent* event) {
  ContextMenu->popup(event->globalPos());
  event->accept();
}

void T_frmMain::ConnectControls() {
  // Handlers run on the operator's actions only: `activated` and `clicked`
  // are not emitted when code sets a selection or a button state.
  connect(cb_ChannelType, &QComboBox::activated, this, [this] { cb_ChannelTypeChange(); });
  connect(cb_PilotAero, &QComboBox::activated, this, [this] { cb_PilotAeroChange(); });
  connect(cb_PilotMid, &QComboBox::activated, this, [this] { cb_PilotMidChange(); });
  connect(cb_PilotAeroCode, &QComboBox::activated, this, [this] { cb_PilotAeroCodeChange(); });
  connect(cb_PilotMidCode, &QComboBox::activated, this, [this] { cb_PilotMidCodeChange(); });
  for (QPushButton* button : {btn_LowOnOff, btn_HighOnOff}) {
    connect(button, &QPushButton::clicked, this, [this, button] { btn_LowOnOffClick(button); });
  }
  sb_PilotAeroLevel->UpButton->OnStep = [this] { sb_PilotAeroLevelUpClick(); };
  sb_PilotAeroLevel->DownButton->OnStep = [this] { sb_PilotAeroLevelDownClick(); };
  sb_PilotMidLevel->UpButton->OnStep = [this] { sb_PilotMidLevelUpClick(); };
  sb_PilotMidLevel->DownButton->OnStep = [this] { sb_PilotMidLevelDownClick(); };
  for (QLineEdit* pilot : {ed_PilotAeroF1, ed_PilotAeroF2, ed_PilotMidF1, ed_PilotMidF2}) {
    connect(pilot, &QLineEdit::textChanged, this, [this, pilot] { ed_PilotAeroF1Change(pilot); });
    pilot->installEventFilter(this);
  }
  for (QLineEdit* level : {ed_PilotAeroLevel, ed_PilotMidLevel}) level->installEventFilter(this);

  HidCnt.OnArrival = [this](const HidDeviceRef& device) { HidCntArrival(device); };
  HidCnt.OnRemoval = [this](const HidDeviceRef& device) { HidCntRemoval(device); };
  HidCnt.OnDeviceChange = [this] { HidCntDeviceChange(); };
  HidCnt.OnEnumerate = [this](const HidDeviceRef& device, int index) { return HidCntEnumerate(device, index); };
  HidCnt.OnDeviceDataError = [this](const HidDeviceRef& device, const std::string& message) {
    HidCntDeviceDataError(device, message);
  };
  Discovery.OnConnectionChanged = [this] { SB1->update(); };
  // A device with the generator's IDs that cannot be used: one line, once.
  Discovery.OnNotice = [this](const std::string& message) { SB1->SetPanelText(2, Text(message)); };
  Discovery.ProcessMessages = [] { QCoreApplication::processEvents(); };
}

void T_frmMain::FormCreate() {
  setWindowTitle(hooks_.Simulated ? QStringLiteral("Tessaline (simulated generator)") : QStringLiteral("Tessaline"));
  {
    QPalette palette = ed_PilotAeroF1->palette();
    palette.setColor(QPalette::Base, PilotEditGrey);
    for (QLineEdit* pilot : {ed_PilotAeroF1, ed_PilotAeroF2, ed_PilotMidF1, ed_PilotMidF2}) pilot->setPalette(palette);
  }
  if (hooks_.InitAppGlobals) hooks_.InitAppGlobals();
  Link.StartWorker();
  LoadFrequencyCharts();
  LevelStep = 1.0;
  CurrentStandard = 0;
  FillChannelLists();

  // The first device scan is posted once the window's first frame is painted
  // (see event()): a slow or silent device must not keep the window unseen.
  if (hooks_.WatchHotplug) WatchHotplug();
}

void T_frmMain::WatchHotplug() {
  hotplugMonitor_ = std::make_unique<HotplugMonitor>();
  const int fd = hotplugMonitor_->FileDescriptor();
  if (fd >= 0) {
    hotplugNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(hotplugNotifier_, &QSocketNotifier::activated, this, [this] {
      if (hotplugMonitor_->TakeNotices()) HidCnt.DeviceNotice();
    });
  } else {
    auto* rescan = new QTimer(this);
    connect(rescan, &QTimer::timeout, this, [this] { HidCnt.DeviceNotice(); });
    rescan->start(RescanIntervalMs);
  }
}

void T_frmMain::FormShow() {
  if (hooks_.LoadMainFormPosition) hooks_.LoadMainFormPosition(*this);
  SB1->SetPanelText(0, QStringLiteral("App.ver.: ") + hooks_.VersionText);
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessaline ") + hooks_.VersionText);
  EditPending = false;
  UpdateBandColors();
  setFocus();
}

void T_frmMain::FormCloseQuery() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  struct CursorRestore {
    ~CursorRestore() { QGuiApplication::restoreOverrideCursor(); }
  } restore;
  Link.StopWorker([] { QCoreApplication::processEvents(); });
}

void T_frmMain::showEvent(QShowEvent* event) {
  closed_ = false;
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
  QWidget::showEvent(event);
}

void T_frmMain::closeEvent(QCloseEvent* event) {
  closed_ = true;
  FormCloseQuery();
  if (hooks_.SaveMainFormPosition) {
    try {
      hooks_.SaveMainFormPosition(*this);
    } catch (const std::exception& error) {
      ShowMessage(this, MessageKind::Error, QStringLiteral("Error"), QString::fromUtf8(error.what()));
    }
  }
  event->accept();
}

void T_frmMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) SB1->update();
  QWidget::changeEvent(event);
}

bool T_frmMain::event(QEvent* event) {
  if (event->type() == QEvent::Paint && !firstScanPosted_) {
    // Painting the window comes before its controls' and the frame's hand-over
    // to the screen; the posted scan runs after both.
    firstScanPosted_ = true;
    QTimer::singleShot(0, this, [this] { HidCnt.DeviceNotice(); });
  }
  if (event->type() == QEvent::StatusTip) {
    ShowAppHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QWidget::event(event);
}

void T_frmMain::ShowAppHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  SB1->SetPanelText(2, bar < 0 ? hint : hint.mid(bar + 1));
}

// --- drawing -----------------------------------------------------------

void T_frmMain::SB1DrawPanel(QPainter& painter, int panel, const QRect& rect) {
  if (panel != 1) return;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));
  // QPainter's outline covers one pixel more than the rectangle; keep it inside.
  painter.setBrush(LampRing);
  painter.drawEllipse(rect.adjusted(0, 0, -1, -1));
  painter.setBrush(DeviceConnected() ? LampOn : LampOff);
  painter.drawEllipse(rect.adjusted(2, 2, -3, -3));
}

void T_frmMain::UpdateBandColors() {
  for (QGroupBox* box : {gb_Low, gb_High}) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window,
                     box->isEnabled() ? QGuiApplication::palette().color(QPalette::Button) : DisabledBandGrey);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
  }
}

// --- band lists and arithmetic -------------------------------------------

T_frmMain::BandControls T_frmMain::Controls(Band band) const {
  if (band == LowBand) {
    return {gb_Low, btn_LowOnOff, cb_PilotAero, cb_PilotAeroCode, ed_PilotAeroF1, ed_PilotAeroF2, ed_PilotAeroLevel};
  }
  return {gb_High, btn_HighOnOff, cb_PilotMid, cb_PilotMidCode, ed_PilotMidF1, ed_PilotMidF2, ed_PilotMidLevel};
}

void T_frmMain::FillChannelLists() {
  static const std::vector<TChannelEntry> noPlan;
  const auto* plan = PlanForStandard(FrequencyCharts, CurrentStandard);
  const TBandLists lists = BuildBandLists(plan != nullptr ? *plan : noPlan, Limits);
  const auto fill = [](QComboBox* list, const std::vector<std::string>& items) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) texts.append(Text(item));
    list->clear();
    list->addItems(texts);  // one insertion, not one per item
    list->setCurrentIndex(list->count() > 1 ? 1 : -1);
  };
  fill(cb_PilotAero, lists.Low);
  fill(cb_PilotMid, lists.High);
  for (QPushButton* button : {btn_LowOnOff, btn_HighOnOff}) {
    button->setChecked(false);
    button->setText(QStringLiteral("Off"));
  }
  st_Log->setText(QString::fromLatin1(TextLoadFrequencyList));
}

std::int64_t T_frmMain::ChannelCentreHz(Band band) {
  bool failed = false;
  const std::int64_t hz = ChannelTextToHz(Controls(band).Channel->currentText().toStdString(), Limits, failed);
  if (failed) ShowErrorBox(this, QString::fromLatin1(TextErrorSetFrequency));
  return hz;
}

void T_frmMain::UpdatePilots(Band band) {
  const BandControls controls = Controls(band);
  const TPilotTexts texts = PilotTexts(ChannelCentreHz(band), controls.Code->currentIndex());
  controls.Pilot1->setText(Text(texts.Pilot1));
  controls.Pilot2->setText(Text(texts.Pilot2));
}

void T_frmMain::UpdateLowPilots() { UpdatePilots(LowBand); }
void T_frmMain::UpdateHighPilots() { UpdatePilots(HighBand); }

// The level conversions' tilt for the channel now selected in the band's list.
std::int32_t T_frmMain::LevelTilt(Band band) { return TiltTerm(ChannelCentreHz(band), Limits.TopChannelMHz); }

void T_frmMain::ApplyBandMode(Band band) {
  const BandControls controls = Controls(band);
  const bool channelMode = controls.Channel->currentIndex() > 0;
  for (QLineEdit* pilot : {controls.Pilot1, controls.Pilot2}) {
    pilot->setReadOnly(channelMode);
    // Tab reaches a pilot edit while it takes typing.
    pilot->setFocusPolicy(channelMode ? Qt::ClickFocus : Qt::StrongFocus);
  }
  controls.Code->setEnabled(channelMode);
}

// --- settings to controls and back -----------------------------------------

// The link has copied the answer into CurrentSettings already.
void T_frmMain::ShowDeviceSettings(const TReportBuffer&) {
  const TDeviceSettings& settings = Link.CurrentSettings;
  SB1->SetPanelText(2, QStringLiteral("Hardware: %1").arg(settings.Hardware));
  LevelStep = settings.Hardware == 1 ? 1.0 : 0.5;
  const bool knownStandard = PlanForStandard(FrequencyCharts, settings.TvStandard) != nullptr;
  cb_ChannelType->setCurrentIndex(knownStandard ? settings.TvStandard : -1);
  if (knownStandard) CurrentStandard = settings.TvStandard;
  FillChannelLists();
  ShowBand(LowBand, settings.LowOn, settings.LowChannel, settings.LowCode, settings.LowLevel, settings.LowPilot1Hz,
           settings.LowPilot2Hz);
  ShowBand(HighBand, settings.HighOn, settings.HighChannel, settings.HighCode, settings.HighLevel,
           settings.HighPilot1Hz, settings.HighPilot2Hz);
  ApplyBandMode(LowBand);
  ApplyBandMode(HighBand);
  UpdateBandColors();
}

void T_frmMain::ShowBand(Band band, std::uint8_t on, std::uint8_t channel, std::uint8_t code, std::uint8_t level,
                         std::uint32_t pilot1Hz, std::uint32_t pilot2Hz) {
  const BandControls controls = Controls(band);
  controls.OnOff->setChecked(on == 1);
  controls.OnOff->setText(on == 1 ? QStringLiteral("On") : QStringLiteral("Off"));
  const auto select = [](QComboBox* list, int index) { list->setCurrentIndex(index < list->count() ? index : -1); };
  select(controls.Channel, channel);
  select(controls.Code, code);
  const std::int32_t tilt = Link.CurrentSettings.Hardware == 1 ? 0 : LevelTilt(band);
  controls.Level->setText(Text(FormatFixed(LevelByteToDbmv(Link.CurrentSettings.Hardware, level, tilt), 1)));
  controls.Pilot1->setText(Text(PilotTextFromHz(pilot1Hz)));
  controls.Pilot2->setText(Text(PilotTextFromHz(pilot2Hz)));
}

void T_frmMain::CommitSettings() {
  if (!EditPending || cb_PilotAero->currentIndex() < 0 || cb_PilotMid->currentIndex() < 0) return;
  try {
    CollectSettings();
  } catch (const RangeError& error) {
    // The fields written before the one out of range keep their new values.
    ShowMessage(this, MessageKind::Error, QStringLiteral("Error"), QString::fromUtf8(error.what()));
    return;
  }
  Link.SendDeviceSettings();
}

void T_frmMain::CollectSettings() {
  TDeviceSettings& settings = Link.CurrentSettings;
  settings.TvStandard = CheckedByte(cb_ChannelType->currentIndex(), "TvStandard");
  struct Fields {
    Band Which;
    const char* Prefix;
    std::uint8_t& On;
    std::uint8_t& Channel;
    std::uint8_t& Code;
    std::uint8_t& Level;
    std::uint32_t& Pilot1Hz;
    std::uint32_t& Pilot2Hz;
  };
  const Fields bands[] = {
      {LowBand, "Low", settings.LowOn, settings.LowChannel, settings.LowCode, settings.LowLevel, settings.LowPilot1Hz,
       settings.LowPilot2Hz},
      {HighBand, "High", settings.HighOn, settings.HighChannel, settings.HighCode, settings.HighLevel,
       settings.HighPilot1Hz, settings.HighPilot2Hz},
  };
  for (const Fields& band : bands) {
    const BandControls controls = Controls(band.Which);
    const std::string prefix = band.Prefix;
    band.On = controls.OnOff->isChecked() ? 1 : 0;
    band.Channel = CheckedByte(controls.Channel->currentIndex(), prefix + "Channel");
    if (controls.Code->currentIndex() >= 0) band.Code = CheckedByte(controls.Code->currentIndex(), prefix + "Code");
    // A level outside 10..30 dBmV leaves the field as it was.
    const std::int32_t tilt = settings.Hardware == 1 ? 0 : LevelTilt(band.Which);
    const auto level = LevelFieldFromText(settings.Hardware, controls.Level->text().toStdString(), tilt);
    if (level) band.Level = CheckedByte(*level, prefix + "Level");
    band.Pilot1Hz = CheckedHertz(HertzFromMHzText(controls.Pilot1->text().toStdString()), prefix + "Pilot1Hz");
    band.Pilot2Hz = CheckedHertz(HertzFromMHzText(controls.Pilot2->text().toStdString()), prefix + "Pilot2Hz");
  }
}

// --- operator actions ------------------------------------------------------

void T_frmMain::cb_ChannelTypeChange() {
  const int index = cb_ChannelType->currentIndex();
  if (PlanForStandard(FrequencyCharts, index) != nullptr) CurrentStandard = static_cast<std::uint8_t>(index);
  FillChannelLists();
  UpdateLowPilots();
  UpdateHighPilots();
  EditPending = true;
  CommitSettings();
}

void T_frmMain::btn_LowOnOffClick(QPushButton* sender) {
  sender->setText(sender->isChecked() ? QStringLiteral("On") : QStringLiteral("Off"));
  UpdateBandColors();
  EditPending = true;
  CommitSettings();
}

void T_frmMain::ChannelChange(Band band) {
  ApplyBandMode(band);
  if (Controls(band).Channel->currentIndex() <= 0) return;
  UpdatePilots(band);
  EditPending = true;
  CommitSettings();
}

void T_frmMain::cb_PilotAeroChange() { ChannelChange(LowBand); }
void T_frmMain::cb_PilotMidChange() { ChannelChange(HighBand); }

void T_frmMain::CodeChange(Band band) {
  UpdatePilots(band);
  EditPending = true;
  CommitSettings();
}

void T_frmMain::cb_PilotAeroCodeChange() { CodeChange(LowBand); }
void T_frmMain::cb_PilotMidCodeChange() { CodeChange(HighBand); }

void T_frmMain::StepLevel(Band band, double delta) {
  QLineEdit* level = Controls(band).Level;
  const double dbmv = ParseDecimal(level->text().toStdString()).value_or(0.0) + delta;
  level->setText(Text(FormatFixed(std::clamp(dbmv, MinLevelDbmv, MaxLevelDbmv), 1)));
  EditPending = true;
  CommitSettings();
}

void T_frmMain::sb_PilotAeroLevelUpClick() { StepLevel(LowBand, LevelStep); }
void T_frmMain::sb_PilotAeroLevelDownClick() { StepLevel(LowBand, -LevelStep); }
void T_frmMain::sb_PilotMidLevelUpClick() { StepLevel(HighBand, LevelStep); }
void T_frmMain::sb_PilotMidLevelDownClick() { StepLevel(HighBand, -LevelStep); }

void T_frmMain::ed_PilotAeroF1Change(QLineEdit* sender) {
  if (sender->hasFocus() && !sender->text().isEmpty()) EditPending = true;
}

// Up and Down in a level edit are its spin button's arrows: one press, one step.
bool T_frmMain::LevelEditKeyPress(QObject* watched, const QKeyEvent& key) {
  if (key.modifiers() != Qt::NoModifier && key.modifiers() != Qt::KeypadModifier) return false;
  const SpinButton* spin = watched == ed_PilotAeroLevel ? sb_PilotAeroLevel : sb_PilotMidLevel;
  if (key.key() == Qt::Key_Up) {
    spin->UpButton->OnStep();
    return true;
  }
  if (key.key() == Qt::Key_Down) {
    spin->DownButton->OnStep();
    return true;
  }
  return false;
}

bool T_frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (watched == ed_PilotAeroLevel || watched == ed_PilotMidLevel) return LevelEditKeyPress(watched, *key);
  // Keys that move the cursor, change the focus or delete are no characters.
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return false;
    default:
      break;
  }
  if (key->text().isEmpty()) return false;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
  return !ed_PilotAeroF1KeyPress(key->text());
}

bool T_frmMain::ed_PilotAeroF1KeyPress(const QString& key) {
  if (key.size() != 1) return false;
  const QChar c = key.front();
  const bool enter = c == QLatin1Char('\r');
  const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
  if (!(c == QLatin1Char('\b') || enter || digit || c == QLatin1Char('.'))) return false;
  if (enter && EditPending) CommitTypedPilots();
  return true;
}

void T_frmMain::CommitTypedPilots() {
  struct Pilot {
    QLineEdit* Edit;
    const char* Message;
    double Min;
    double Max;
  };
  const Pilot pilots[] = {
      {ed_PilotAeroF1, "Error Low band Pilot1 freq.", Limits.LowMinMHz, Limits.LowMaxMHz},
      {ed_PilotAeroF2, "Error Low band Pilot2 freq.", Limits.LowMinMHz, Limits.LowMaxMHz},
      {ed_PilotMidF1, "Error High band Pilot1 freq.", Limits.HighMinMHz, Limits.HighMaxMHz},
      {ed_PilotMidF2, "Error High band Pilot2 freq.", Limits.HighMinMHz, Limits.HighMaxMHz},
  };
  for (const Pilot& pilot : pilots) {
    double mhz = ParseDecimal(pilot.Edit->text().toStdString()).value_or(-1.0);
    if (mhz == -1.0) {
      ShowMessage(this, MessageKind::Error, QStringLiteral("Error"), QString::fromLatin1(pilot.Message));
      return;
    }
    if (mhz < pilot.Min) mhz = pilot.Min;
    if (mhz > pilot.Max) mhz = pilot.Max;
    pilot.Edit->setText(Text(FormatFixed(mhz, 3)));
  }
  CommitSettings();
}

// --- the context menu --------------------------------------------------------

void T_frmMain::ReadSettingsAgain() {
  if (Link.CurrentDevice() == nullptr) return;
  Link.RequestDeviceSettings();
}

void T_frmMain::ShowAbout() {
  const HidDeviceRef device = Link.CurrentDevice();
  QString generator = QStringLiteral("No generator connected");
  if (hooks_.Simulated) {
    generator = QStringLiteral("Simulated generator");
  } else if (device != nullptr) {
    generator = QStringLiteral("Generator serial: ") + Text(device->Info().SerialNumber);
  }
  ShowMessage(this, MessageKind::Information, QStringLiteral("About Tessaline"),
              QStringLiteral("Tessaline %1\nQt %2\nhidapi %3\n%4")
                  .arg(hooks_.VersionText, QString::fromLatin1(qVersion()), Text(HidapiVersionText()), generator));
}

// --- the device link's reports and the HID controller's events -------------

void T_frmMain::ShowStatus(const std::string& text) { st_Log->setText(Text(text)); }

void T_frmMain::ShowErrorDialog(const std::string& text) {
  // An exchange cut short by closing the window (its messages are processed
  // while it runs) ends quietly: the operator has left, and a box would
  // stand alone on the screen.
  if (closed_) return;
  ShowMessage(this, MessageKind::Error, QStringLiteral("Error"), Text(text));
}

// Discovery repaints the lamp through OnConnectionChanged.
void T_frmMain::HidCntArrival(const HidDeviceRef& device) { Discovery.Arrival(device); }

void T_frmMain::HidCntRemoval(const HidDeviceRef& device) { Discovery.Removal(device); }

void T_frmMain::HidCntDeviceChange() { Discovery.DeviceChange(); }

bool T_frmMain::HidCntEnumerate(const HidDeviceRef& device, int index) { return Discovery.Enumerate(device, index); }

// Discovery tells the operator through OnNotice, once per device: a box at
// every scan would stand in the way on a bench with such a device.
void T_frmMain::HidCntDeviceDataError(const HidDeviceRef& device, const std::string& message) {
  Discovery.DeviceDataError(device, message);
}

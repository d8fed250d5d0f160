#include "ui/uMain.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "core/ChannelPlans.h"
#include "core/PilotMath.h"
#include "core/Standards.h"
#include "core/uConst.h"
#include "device/GeneratorDiagnosis.h"
#include "ui/BandBox.h"
#include "ui/BandChart.h"
#include "ui/DeviceNotices.h"
#include "ui/Dialogs.h"
#include "ui/EditAccessible.h"
#include "ui/EditLook.h"
#include "ui/FrameAccessible.h"
#include "ui/HelpWindow.h"
#include "ui/Language.h"
#include "ui/LevelMark.h"
#include "ui/LiveRead.h"
#include "ui/NamedListAccessible.h"
#include "ui/OutcomeNotice.h"
#include "ui/ProductionLineMode.h"
#include "ui/ProfileCompare.h"
#include "ui/ProfileFiles.h"
#include "ui/RecentProfiles.h"
#include "ui/SettingsSheet.h"
#include "ui/ShownChildrenAccessible.h"
#include "ui/SpinButton.h"
#include "ui/StatusBar.h"
#include "ui/WindowFont.h"

namespace tessaline {

namespace {

const QColor Maroon(128, 0, 0);
const QColor Blue(0, 0, 255);
const QColor PilotEditGrey(235, 235, 235);
const QColor LevelOutsideRed(200, 0, 0);
// An edit whose typing has not been sent.
const QColor TypedNotSentFill(255, 246, 200);
const QColor DisabledBandGrey(200, 200, 200);
const QColor LampRing(128, 128, 128);
const QColor LampOn(0, 255, 0);
const QColor LampSilent(255, 191, 0);
const QColor LampOff(255, 0, 0);
// The status bar: the version, the lamp, the generator in use (serial and
// hardware), and what the last action or event came to.
constexpr int GeneratorPanel = 2;
constexpr int OutcomePanel = 3;
constexpr int GeneratorPanelWidth = 128;
constexpr int OutcomePanelWidth = 136;

// After a write that was not confirmed, the generator is read again this often until it answers.
constexpr int RereadIntervalMs = 500;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A label's box reaches up to its control. Its text is drawn from the left,
// so it looks as a label sized to its text does, and the text is not laid
// out an extra time, to be measured, before the first frame.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(x, y, buddy->x() - x, label->fontMetrics().height());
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
  NameListByPurpose(list);
  list->setEditable(false);
  return list;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* edit = Place(new QLineEdit(parent), name, x, y, width, height);
  ExposeEdit(edit);
  edit->setReadOnly(true);
  return edit;
}

// The classic look the window imitates, the classic style and the window
// font, becomes the application's before any control exists. The dialogs and
// menus then share it, and no control is restyled or given another font once
// made: a drop-down list would build its whole pop-up at once, and an edit
// lays out its text in the application's font as it is made. The classic
// style draws its boxes without loading image plugins and lets a drop-down
// show a scroll bar when it holds more items than it shows, so the mouse
// reaches them all (other styles scroll by arrows at the ends, which show
// only under the mouse).
void UseClassicLook() {
  if (QApplication::style()->name() != QLatin1String("windows")) QApplication::setStyle(QStringLiteral("windows"));
  if (QApplication::font() != WindowFont()) QApplication::setFont(WindowFont());
}

// Gives `widget` its own colour for `role` while it is enabled; disabled, it
// keeps the style's grey, so that it looks as unavailable as it is.
void SetEnabledColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) palette.setColor(group, role, colour);
  widget->setPalette(palette);
}

QPushButton* MakeOnOffButton(QFrame* panel, const char* name) {
  auto* button = Place(new QPushButton(T_frmMain::tr("Off"), panel), name, 0, 0, 177, 26);
  button->setCheckable(true);  // two-state; down means the band is on
  // Raised while off and pressed in while on: both states look like a button.
  button->setFlat(false);
  SetEnabledColour(button, QPalette::ButtonText, Qt::black);
  return button;
}

}  // namespace

T_frmMain::T_frmMain(HidBackend& backend, MainWindowHooks hooks, QWidget* parent)
    : QWidget(parent),
      ClientArea(new QWidget(this)),
      Service(backend),
      Editor(Service.Model()),
      Comparison(new ProfileCompare(*this)),
      ProductionLine(new ProductionLineMode(*this)),
      backend_(backend),
      hooks_(std::move(hooks)),
      liveRead_(new LiveRead(
          this, [this] { return LiveReadAllowed(); }, [this] { return ReadLive(); })) {
  CreateControls();
  ConnectControls();
  FormCreate();
}

void T_frmMain::CreateControls() {
  UseClassicLook();
  setObjectName(QStringLiteral("T_frmMain"));
  // A normal top-level window, so that desktops list it in the taskbar and
  // the window switcher; fixed in size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  HearAsFrame(this);
  setFont(WindowFont());
  setFixedSize(403 + 8, 244 + 8);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  ClientArea->setGeometry(4, 4, 403, 244);
  QWidget* const client = ClientArea;

  pn_Standard = Place(new QFrame(client), "pn_Standard", 0, 0, 403, 41);
  pn_Standard->setFrameStyle(QFrame::Panel | QFrame::Raised);
  ListShownChildrenOnly(pn_Standard);  // st_Log below is never shown
  cb_ChannelType = MakeList(pn_Standard, "cb_ChannelType", 85, 9, 120, 21);
  for (const Standard& standard : Standards()) {
    if (standard.ListText != nullptr) cb_ChannelType->addItem(QString::fromLatin1(standard.ListText));
  }
  cb_ChannelType->setCurrentIndex(0);
  Label10 = MakeLabel(pn_Standard, "Label10", tr("TV standard:"), 10, 13, cb_ChannelType);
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

  gb_Low = Place(new BandBox(tr(" Low band < 300MHz "), Maroon, client), "gb_Low", 0, 44, 200, 180);
  gb_High = Place(new BandBox(tr(" High band > 300MHz "), Blue, client), "gb_High", 202, 44, 200, 180);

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
  // A level may be typed; Enter commits it.
  ed_PilotAeroLevel->setReadOnly(false);
  ed_PilotMidLevel->setReadOnly(false);
  sb_PilotAeroLevel = Place(new SpinButton(gb_Low), "sb_PilotAeroLevel", 170, 149, 18, 20);
  sb_PilotMidLevel = Place(new SpinButton(gb_High), "sb_PilotMidLevel", 170, 149, 18, 20);
  sb_PilotAeroLevel->SetFocusControl(ed_PilotAeroLevel);
  sb_PilotMidLevel->SetFocusControl(ed_PilotMidLevel);

  Label3 = MakeLabel(gb_Low, "Label3", tr("Channel/Freq:"), 12, 55, cb_PilotAero);
  Label4 = MakeLabel(gb_High, "Label4", tr("Channel/Freq:"), 12, 55, cb_PilotMid);
  Label102 = MakeLabel(gb_Low, "Label102", tr("Code:"), 12, 79, cb_PilotAeroCode);
  Label5 = MakeLabel(gb_High, "Label5", tr("Code:"), 12, 79, cb_PilotMidCode);
  Label94 = MakeLabel(gb_Low, "Label94", tr("Pilot1, MHz:"), 12, 103, ed_PilotAeroF1);
  Label6 = MakeLabel(gb_High, "Label6", tr("Pilot1, MHz:"), 12, 103, ed_PilotMidF1);
  Label96 = MakeLabel(gb_Low, "Label96", tr("Pilot2, MHz:"), 12, 127, ed_PilotAeroF2);
  Label7 = MakeLabel(gb_High, "Label7", tr("Pilot2, MHz:"), 12, 127, ed_PilotMidF2);
  Label1 = MakeLabel(gb_Low, "Label1", tr("Level, dBmV:"), 12, 153, ed_PilotAeroLevel);
  Label8 = MakeLabel(gb_High, "Label8", tr("Level, dBmV:"), 12, 153, ed_PilotMidLevel);

  for (QLineEdit* pilot : {ed_PilotAeroF1, ed_PilotAeroF2, ed_PilotMidF1, ed_PilotMidF2}) {
    pilot->setFocusPolicy(Qt::ClickFocus);  // the Tab key skips the pilot edits
  }
  for (QLineEdit* level : {ed_PilotAeroLevel, ed_PilotMidLevel}) SetEnabledColour(level, QPalette::Text, Maroon);
  // Grey while read-only or disabled, white while they take typing.
  for (QLineEdit* edit :
       {ed_PilotAeroF1, ed_PilotAeroF2, ed_PilotMidF1, ed_PilotMidF2, ed_PilotAeroLevel, ed_PilotMidLevel}) {
    new EditLook(edit, PilotEditGrey);
  }

  // The on/off panels lie over the top strip of the band boxes.
  Panel1 = Place(new QFrame(client), "Panel1", 12, 64, 177, 26);
  Panel2 = Place(new QFrame(client), "Panel2", 214, 64, 177, 26);
  btn_LowOnOff = MakeOnOffButton(Panel1, "btn_LowOnOff");
  btn_HighOnOff = MakeOnOffButton(Panel2, "btn_HighOnOff");

  SB1 = Place(new StatusBar({{120, Qt::AlignHCenter, false, {}},
                             {19, Qt::AlignLeft, true, {}},
                             {GeneratorPanelWidth, Qt::AlignLeft, false, {}},
                             {OutcomePanelWidth, Qt::AlignLeft, false, {}}},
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

  CreateContextMenu();
  SetTabOrder();
  NameControls();
}

// What assistive technology says of each control: its band and what it is.
void T_frmMain::NameControls() {
  cb_ChannelType->setAccessibleName(tr("TV standard"));
  cb_ChannelType->setAccessibleDescription(tr("Changing the standard switches both bands off"));
  QStringList offsets;
  for (int code = 0; code < SettingsEditor::CodeCount; ++code) {
    offsets << tr("code %1: %2").arg(code + 1).arg(ShownNumber(Text(CodeOffsetText(code))));
  }
  for (const Band band : {Band::Low, Band::High}) {
    const BandControls controls = Controls(band);
    const QString name = OperatorText(BandName(band));
    controls.OnOff->setAccessibleName(tr("%1 on/off").arg(name));
    controls.Channel->setAccessibleName(tr("%1 channel").arg(name));
    controls.Code->setAccessibleName(tr("%1 code").arg(name));
    controls.Code->setAccessibleDescription(
        tr("Offsets of the two pilots from the channel: %1").arg(offsets.join(QStringLiteral("; "))));
    for (int code = 0; code < controls.Code->count(); ++code) {
      controls.Code->setItemData(code, ShownNumber(Text(CodeOffsetText(code))), Qt::ToolTipRole);
    }
    controls.Pilot1->setAccessibleName(tr("%1 pilot 1, MHz").arg(name));
    controls.Pilot2->setAccessibleName(tr("%1 pilot 2, MHz").arg(name));
    controls.Level->setAccessibleName(tr("%1 level, dBmV").arg(name));
    // The level edit with its arrows is one spin button.
    ExposeAsSpinButton(controls.Level, [this, band] {
      SpinValue value{std::nullopt, MinLevelDbmv, MaxLevelDbmv, Editor.LevelStep()};
      if (Editor.HasValues()) value.Current = Editor.View(band).LevelDbmv;
      return value;
    });
    SpinButton* spin = band == Band::Low ? sb_PilotAeroLevel : sb_PilotMidLevel;
    // Unnamed, the arrows' holder would be heard by its group's caption, blanks and all.
    spin->setAccessibleName(name);
    spin->UpButton->setAccessibleName(tr("%1 level up").arg(name));
    spin->DownButton->setAccessibleName(tr("%1 level down").arg(name));
    // The frame that holds the band's on/off button.
    (band == Band::Low ? Panel1 : Panel2)->setAccessibleName(name);
  }
  SB1->setAccessibleName(tr("Status bar"));
  SB1->SetPanelAccessibleText(1, LampText());
}

QString T_frmMain::LampText() const {
  switch (liveRead_->State(DeviceConnected())) {
    case LampState::Answering: return tr("Lamp: generator connected");
    case LampState::Silent:
      return tr("Lamp: the generator has not answered since %1")
          .arg(liveRead_->SilentSince()->toString(QStringLiteral("HH:mm:ss")));
    case LampState::None: break;
  }
  return tr("Lamp: no generator connected");
}

// Tab goes through the TV standard, then the low band from top to bottom,
// then the high band. Controls that take no Tab focus (the pilot edits of a
// band in channel mode, a disabled code list) are passed over.
void T_frmMain::SetTabOrder() {
  QWidget* const order[] = {cb_ChannelType, btn_LowOnOff,      cb_PilotAero,    cb_PilotAeroCode, ed_PilotAeroF1,
                            ed_PilotAeroF2, ed_PilotAeroLevel, btn_HighOnOff,   cb_PilotMid,      cb_PilotMidCode,
                            ed_PilotMidF1,  ed_PilotMidF2,     ed_PilotMidLevel};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void T_frmMain::CreateContextMenu() {
  ContextMenu = new QMenu(this);
  ContextMenu->setObjectName(QStringLiteral("ContextMenu"));
  a_ReadSettings = ContextMenu->addAction(tr("Read settings again"), this, [this] { ReadSettingsAgain(); });
  a_ReadSettings->setObjectName(QStringLiteral("a_ReadSettings"));
  a_ReadSettings->setShortcut(QKeySequence(Qt::Key_F5));
  a_SaveSettings = ContextMenu->addAction(tr("Save settings to file..."), this, [this] { SaveSettings(); });
  a_SaveSettings->setObjectName(QStringLiteral("a_SaveSettings"));
  a_SaveSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  a_ApplySettings = ContextMenu->addAction(tr("Apply settings from file..."), this, [this] { ApplySettings(); });
  a_ApplySettings->setObjectName(QStringLiteral("a_ApplySettings"));
  a_ApplySettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  RecentProfilesMenu = ContextMenu->addMenu(tr("Recent profiles"));
  RecentProfilesMenu->setObjectName(QStringLiteral("RecentProfilesMenu"));
  connect(RecentProfilesMenu, &QMenu::aboutToShow, this,
          [this] { FillRecentProfilesMenu(*RecentProfilesMenu, [this](const QString& path) { OpenProfile(path); }); });
  a_SaveSheet = ContextMenu->addAction(tr("Save settings sheet..."), this, [this] { SaveSettingsSheet(*this); });
  a_SaveSheet->setObjectName(QStringLiteral("a_SaveSheet"));
  a_CompareProfile = ContextMenu->addAction(tr("Compare with profile..."), this, [this] {
    // What is compared is shown first: the window may show something older.
    if (DeviceConnected()) Comparison->Compare([this] { return ReadGenerator(); });
  });
  a_CompareProfile->setObjectName(QStringLiteral("a_CompareProfile"));
  a_Undo = ContextMenu->addAction(tr("Undo last write"), this, [this] { UndoLastWrite(); });
  a_Undo->setObjectName(QStringLiteral("a_Undo"));
  a_Undo->setShortcut(QKeySequence::Undo);
  ContextMenu->addSeparator();
  a_BandChart = ContextMenu->addAction(tr("Band chart"), this, [this] { ShowBandChart(); });
  a_BandChart->setObjectName(QStringLiteral("a_BandChart"));
  a_BandChart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  a_ProductionLine = ContextMenu->addAction(tr("Production line..."), this, [this] { ProductionLine->StartOrStop(); });
  a_ProductionLine->setObjectName(QStringLiteral("a_ProductionLine"));
  a_ProductionLine->setCheckable(true);
  a_WhyNoGenerator = ContextMenu->addAction(tr("Why is no generator found?"), this, [this] { ShowWhyNoGenerator(); });
  a_WhyNoGenerator->setObjectName(QStringLiteral("a_WhyNoGenerator"));
  GeneratorMenu = ContextMenu->addMenu(tr("Generator"));
  GeneratorMenu->setObjectName(QStringLiteral("GeneratorMenu"));
  connect(ContextMenu, &QMenu::aboutToShow, this, [this] { FillGeneratorMenu(); });
  ContextMenu->addSeparator();
  AddLanguageMenu(*ContextMenu, this);
  AddHelpEntry(*ContextMenu, *this);
  a_About = ContextMenu->addAction(tr("About Tessaline"), this, [this] { ShowAbout(); });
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
  // The controls show the model: every change of it, and nothing else,
  // refreshes them.
  Service.OnModelChanged = [this] { ShowModel(); };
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
  // Typing and pasting alike, read whole as it is typed; only the
  // operator's input reaches the model, never a text set from it.
  for (QLineEdit* edit :
       {ed_PilotAeroF1, ed_PilotAeroF2, ed_PilotMidF1, ed_PilotMidF2, ed_PilotAeroLevel, ed_PilotMidLevel}) {
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { ed_PilotAeroF1Change(edit); });
    edit->installEventFilter(this);
  }
  for (QComboBox* list : {cb_ChannelType, cb_PilotAero, cb_PilotMid, cb_PilotAeroCode, cb_PilotMidCode}) {
    list->setFocusPolicy(Qt::StrongFocus);  // the wheel must not take the focus for it
    list->installEventFilter(this);
  }

  // The service follows the HID controller's events; the window follows
  // the service's: the generator in use (title, panels, lamp), the devices
  // (the production line's list), and what it tells unasked.
  liveRead_->OnLampChanged = [this] { ShowLamp(); };
  Service.OnGeneratorChanged = [this] {
    liveRead_->Reset();  // another generator in use, or none: no silence of it is known
    ShowTitle();
    ClearOutcome();  // what was told belonged to the generator in use before
  };
  Service.OnDevicesChanged = [this] {
    liveRead_->SetActive(DeviceConnected());
    ProductionLine->GeneratorsChanged();
    ShowGeneratorPanel();
    EnableGeneratorControls();
    ShowLamp();
  };
  Service.OnSettingsFound = [this] {
    liveRead_->Reset();
    ShowGeneratorPanel();
    st_Log->setText(QString::fromLatin1(TextDataReceiveComplete));
  };
  Service.OnNotice = [this](const ServiceNotice& notice) { ShowNotice(notice); };
  rereadTimer_ = new QTimer(this);
  rereadTimer_->setInterval(RereadIntervalMs);
  connect(rereadTimer_, &QTimer::timeout, this, [this] { ReadAfterUnconfirmedWrite(); });
  Service.Discovery().ProcessMessages = [] { QCoreApplication::processEvents(); };
  Service.Discovery().OnReprobeDue = [this](std::chrono::milliseconds after) {
    QTimer::singleShot(after, this, [this] { Service.Discovery().Reprobe(); });
  };
  // A status too long for its panel: its tooltip holds it, and a click shows it.
  // While no generator is in use, a click on the lamp or its text tells why.
  SB1->OnPanelClicked = [this](int panel) {
    if (SB1->PanelElided(panel)) {
      ShowMessage(this, MessageKind::Information, tr("Status"), SB1->PanelText(panel));
    } else if (panel > 0 && !DeviceConnected() && !ProductionLine->Running()) {
      ShowWhyNoGenerator();
    }
  };
}

void T_frmMain::FormCreate() {
  ShowTitle();
  {
    QPalette palette = ed_PilotAeroF1->palette();
    palette.setColor(QPalette::Base, PilotEditGrey);
    for (QLineEdit* pilot : {ed_PilotAeroF1, ed_PilotAeroF2, ed_PilotMidF1, ed_PilotMidF2}) pilot->setPalette(palette);
  }
  if (hooks_.InitAppGlobals) hooks_.InitAppGlobals();
  Service.Link().StartWorker();
  FrequencyCharts();
  ShowModel();
  EnableGeneratorControls();

  // The first device scan is posted once the window's first frame is painted
  // (see event()): a slow or silent device must not keep the window unseen.
  if (hooks_.WatchHotplug) {
    deviceWatcher_ = WatchDeviceChanges(*this, hooks_.PollDevices ? DeviceWatch::Poll : DeviceWatch::System,
                                        [this] { Service.Controller().DeviceNotice(); });
  }
}

void T_frmMain::FormShow() {
  if (hooks_.LoadMainFormPosition) hooks_.LoadMainFormPosition(*this);
  const QString version = tr("App.ver.: %1").arg(hooks_.VersionText);
  SB1->SetPanelText(0, version);
  // On a fresh profile the version's panel names the menu, which the fixed
  // layout has no room to show, until it is first opened.
  if (hooks_.FirstStart && hooks_.FirstStart()) {
    SB1->SetPanelText(0, tr("Right-click: menu"));
    connect(
        ContextMenu, &QMenu::aboutToShow, this, [this, version] { SB1->SetPanelText(0, version); },
        Qt::SingleShotConnection);
  }
  Service.ClearEditPending();
  UpdateBandColors();
  ShowGeneratorPanel();
  ClearOutcome();
  setFocus();
}

void T_frmMain::FormCloseQuery() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  struct CursorRestore {
    ~CursorRestore() { QGuiApplication::restoreOverrideCursor(); }
  } restore;
  // Messages in the turns the link gives, so that the close keeps to its bound.
  Service.Link().StopWorker([](std::chrono::milliseconds most) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(most.count()));
  });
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
      ShowMessage(this, MessageKind::Error, tr("Error"), QString::fromUtf8(error.what()));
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
    QTimer::singleShot(0, this, [this] {
      Service.Controller().DeviceNotice();
      ShowGeneratorCount();
    });
  }
  if (event->type() == QEvent::StatusTip) {
    ShowAppHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QWidget::event(event);
}

void T_frmMain::ShowAppHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  SB1->SetPanelText(OutcomePanel, bar < 0 ? hint : hint.mid(bar + 1));
}

// --- drawing -----------------------------------------------------------

void T_frmMain::SB1DrawPanel(QPainter& painter, int panel, const QRect& rect) {
  if (panel != 1) return;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));
  // QPainter's outline covers one pixel more than the rectangle; keep it inside.
  painter.setBrush(LampRing);
  painter.drawEllipse(rect.adjusted(0, 0, -1, -1));
  const LampState state = liveRead_->State(DeviceConnected());
  painter.setBrush(state == LampState::Answering ? LampOn : state == LampState::Silent ? LampSilent : LampOff);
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

// --- the model in the controls ---------------------------------------------

T_frmMain::BandControls T_frmMain::Controls(Band band) const {
  if (band == Band::Low) {
    return {gb_Low,         btn_LowOnOff,   cb_PilotAero,      cb_PilotAeroCode,
            ed_PilotAeroF1, ed_PilotAeroF2, ed_PilotAeroLevel, sb_PilotAeroLevel};
  }
  return {gb_High,       btn_HighOnOff, cb_PilotMid,      cb_PilotMidCode,
          ed_PilotMidF1, ed_PilotMidF2, ed_PilotMidLevel, sb_PilotMidLevel};
}

void T_frmMain::ShowModel() {
  cb_ChannelType->setCurrentIndex(Editor.StandardIndex());
  if (listsStandard_ != Editor.ListsStandard()) {
    listsStandard_ = Editor.ListsStandard();
    for (const Band band : {Band::Low, Band::High}) {
      QStringList texts;
      for (const std::string& item : Editor.Items(band)) texts.append(Text(item));
      QComboBox* list = Controls(band).Channel;
      list->clear();
      list->addItems(texts);  // one insertion, not one per item
    }
    st_Log->setText(QString::fromLatin1(TextLoadFrequencyList));
  }
  ShowBand(Band::Low);
  ShowBand(Band::High);
  UpdateBandColors();
  emit ModelChanged();
}

void T_frmMain::ShowBand(Band band) {
  const BandControls controls = Controls(band);
  const BandView& view = Editor.View(band);
  controls.OnOff->setChecked(view.On);
  controls.OnOff->setText(view.On ? tr("On") : tr("Off"));
  controls.Channel->setCurrentIndex(view.Channel);
  controls.Code->setCurrentIndex(view.Code);
  ShowEdit(controls.Level, {band, 0});
  // A level the generator holds outside the settable range is shown as it
  // is, in red with a warning sign, and says so.
  const bool outside = Editor.HasValues() && view.LevelOutside() && view.EntryOf(0).State == EntryState::Held;
  SetEnabledColour(controls.Level, QPalette::Text, outside ? LevelOutsideRed : Maroon);
  MarkLevelOutside(*controls.Level, outside, tr("Outside 10.0 to 30.0 dBmV: the level the generator holds"));
  ShowEdit(controls.Pilot1, {band, 1});
  ShowEdit(controls.Pilot2, {band, 2});
  for (QLineEdit* pilot : {controls.Pilot1, controls.Pilot2}) {
    pilot->setReadOnly(!view.Custom);
    // Tab reaches a pilot edit while it takes typing.
    pilot->setFocusPolicy(view.Custom ? Qt::StrongFocus : Qt::ClickFocus);
  }
  controls.Code->setEnabled(!view.Custom && DeviceConnected() && !ProductionLine->Running());
}

// An edit shows the model's text for it, set only when it differs so that
// the operator's cursor stays; typing not yet sent is marked, to the eye
// and to a screen reader.
void T_frmMain::ShowEdit(QLineEdit* edit, EditRef ref) {
  const QString text = Text(Editor.Text(ref));
  if (edit->text() != text) edit->setText(text);
  const bool notSent = Editor.View(ref.BandOf).EntryOf(ref.Field).State != EntryState::Held;
  if (edit->property("notSent").toBool() == notSent) return;
  edit->setProperty("notSent", notSent);
  QPalette palette = edit->palette();
  const QColor fill = notSent ? TypedNotSentFill : QApplication::palette(edit).color(QPalette::Base);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::Base, fill);
  edit->setPalette(palette);
  edit->setAccessibleDescription(notSent ? tr("not sent, Enter sends it") : QString());
}

// A refusal of what the operator typed puts the focus in that edit with its
// text selected; an offered limit is sent by the next Enter.
void T_frmMain::ShowRefusal(const CommitOutcome& outcome) {
  QString message = OperatorText(outcome.Message);
  if (outcome.Edit) {
    const BandControls controls = Controls(outcome.Edit->BandOf);
    QLineEdit* edit = outcome.Edit->Field == 0   ? controls.Level
                      : outcome.Edit->Field == 1 ? controls.Pilot1
                                                 : controls.Pilot2;
    edit->setFocus();
    edit->selectAll();
    if (outcome.Offered) message = tr("%1 Press Enter to send it.").arg(message);
  }
  const OutcomeNotice notice = NoticeFor(SessionOutcome::Refused);
  ShowMessage(this, notice.Kind, notice.Title, message);
}

// --- settings to controls and back -----------------------------------------

QString T_frmMain::NoLongerInUse(const GeneratorId& about) {
  return tr("Generator %1 is no longer in use: what was decided for it was not done.").arg(Text(about.Serial));
}

void T_frmMain::Act(const Action& action) { ShowActionResult(Service.Do(action)); }

void T_frmMain::ShowActionResult(const ActionResult& result) {
  using Kind = ActionResult::Kind;
  switch (result.What) {
    case Kind::Taken:
    case Kind::AskFirst:
    case Kind::NoGenerator: return;  // the controls are disabled without a generator; their keys are not
    case Kind::NoChange:
      ShowModel();  // a control the operator moved to no effect shows what is held again
      return;
    case Kind::Waiting: return AskForCode();
    case Kind::Refused:
      ClearOutcome();  // the last action's status ends with this one
      if (result.Refusal.Edit) return ShowRefusal(result.Refusal);
      ShowMessage(this, MessageKind::Error, tr("Error"), OperatorText(result.Refusal.Message));
      return;
    case Kind::Ended:
      ClearOutcome();
      // What the model refused: the edit says why, and shows an offered
      // limit that the next Enter sends.
      if (result.Session.Outcome == SessionOutcome::Refused) return ShowRefusal(result.Session.Refusal);
      return ShowResult(result.Session);
    case Kind::Dropped: {
      ShowModel();
      ClearOutcome();
      const OutcomeNotice notice = NoticeFor(SessionOutcome::Refused);
      ShowMessage(this, notice.Kind, notice.Title, NoLongerInUse(result.About));
      return;
    }
    case Kind::NothingToUndo: SB1->SetPanelText(OutcomePanel, tr("Nothing more to undo on this generator")); return;
    case Kind::UndoRefused: {
      ClearOutcome();
      QStringList fields;
      for (const FieldDifference& field : result.Changed) {
        fields << tr("%1: %2 (the write put %3 there)")
                      .arg(OperatorText(field.Field), ShownNumber(Text(field.Held)), ShownNumber(Text(field.Sent)));
      }
      const OutcomeNotice notice = NoticeFor(SessionOutcome::Refused);
      ShowMessage(this, notice.Kind, notice.Title,
                  tr("The generator no longer holds what the last write put there; nothing was sent. Changed "
                     "elsewhere since:\n%1")
                      .arg(fields.join(QLatin1Char('\n'))));
      return;
    }
    case Kind::NotAnswering:
      ShowMessage(this, MessageKind::Error, tr("Error"),
                  tr("The generator at %1 did not answer; the one in use stays.").arg(Text(result.About.Path)));
      return;
  }
}

void T_frmMain::ShowNotice(const ServiceNotice& notice) {
  switch (notice.What) {
    // A device with the generator's IDs that cannot be used: one line, once.
    // While the production line runs, its panel keeps the line's count and
    // the notice goes to the line's list.
    case ServiceNotice::Kind::DeviceProblem:
      if (ProductionLine->Running()) return ProductionLine->Notice(OperatorText(notice.Text));
      SB1->SetPanelText(OutcomePanel, OperatorText(notice.Text));
      return;
    // Told whole, in a box, once the scan that found it is over; not while
    // the production line, which takes each generator itself, runs.
    case ServiceNotice::Kind::TakeOver:
      QTimer::singleShot(0, this, [this, text = OperatorText(notice.Text)] {
        if (!closed_ && !ProductionLine->Running())
          ShowMessage(this, MessageKind::Information, tr("Another generator in use"), text);
      });
      return;
    case ServiceNotice::Kind::TypingDropped:
      SB1->SetPanelText(
          OutcomePanel,
          tr("Generator %1 is in use now: what was typed and not sent was put back").arg(Text(notice.About.Serial)));
      return;
    case ServiceNotice::Kind::PilotsDropped:
      SB1->SetPanelText(OutcomePanel,
                        tr("%1 is on a channel on the generator: the pilots typed and not sent were put back")
                            .arg(OperatorText(BandName(notice.BandOf))));
      return;
  }
}

void T_frmMain::UndoLastWrite() {
  // The entry, and so its key, is disabled while the production line runs.
  if (!DeviceConnected()) return;
  Act(Action::UndoLast());
}

void T_frmMain::ShowResult(const SessionResult& result) {
  liveRead_->Note(result);
  const OperatorWords words = WordsFor(result);
  if (!words.Log.empty()) st_Log->setText(OperatorText(words.Log));
  if (result.Outcome == SessionOutcome::Confirmed) {
    // The session's "Written and confirmed", in the words the panel has room for.
    SB1->SetPanelText(OutcomePanel, tr("Confirmed %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
  } else if (!words.Status.empty()) {
    const bool known = Editor.SettingsRead();
    SB1->SetPanelText(OutcomePanel, (known ? tr("%1; what the generator holds is shown")
                                           : tr("%1; waiting for the generator's settings"))
                                        .arg(OperatorText(words.Status)));
    if (!known) rereadTimer_->start();
  } else if (result.Outcome == SessionOutcome::NotConfirmedBefore) {
    rereadTimer_->stop();
  }
  // A message of an exchange cut short by closing the window (its messages
  // are processed while it stops) is left out: the operator has left, and a
  // box would stand alone on the screen.
  if (!words.Message.empty() && !closed_) {
    const OutcomeNotice notice = NoticeFor(result.Outcome);
    ShowMessage(this, notice.Kind, notice.Title, OperatorText(words.Message));
  }
}

void T_frmMain::ReadAfterUnconfirmedWrite() {
  if (Editor.SettingsRead()) {
    rereadTimer_->stop();  // read meanwhile, by discovery or an action
    return;
  }
  if (!DeviceConnected() || closed_) return;  // discovery reads it when it is back
  const SessionResult result = Service.Read();
  liveRead_->Note(result);
  if (result.Outcome != SessionOutcome::Read) return;  // the status bar says it waits
  rereadTimer_->stop();
  st_Log->setText(OperatorText(WordsFor(result).Log));
  SB1->SetPanelText(OutcomePanel, tr("The last change was not confirmed; what the generator holds is shown"));
}

std::optional<TDeviceSettings> T_frmMain::ReadGenerator() {
  const SessionResult result = Service.Read();
  ShowResult(result);
  return result.Held;
}

// The boxes themselves stay enabled: their captions and colours do not change.
void T_frmMain::EnableGeneratorControls() {
  const bool inUse = DeviceConnected() && !ProductionLine->Running();
  cb_ChannelType->setEnabled(inUse);
  for (const Band band : {Band::Low, Band::High}) {
    const BandControls controls = Controls(band);
    for (QWidget* control : {static_cast<QWidget*>(controls.OnOff), static_cast<QWidget*>(controls.Channel),
                             static_cast<QWidget*>(controls.Pilot1), static_cast<QWidget*>(controls.Pilot2),
                             static_cast<QWidget*>(controls.Level), static_cast<QWidget*>(controls.Spin)}) {
      control->setEnabled(inUse);
    }
    controls.Code->setEnabled(inUse && !Editor.View(band).Custom);
  }
  for (QAction* action :
       {a_SaveSettings, a_ApplySettings, a_SaveSheet, a_CompareProfile, a_Undo, RecentProfilesMenu->menuAction()}) {
    action->setEnabled(inUse);
  }
  // Reading again also looks for a generator, so it needs none in use; the
  // production line does its own reading.
  a_ReadSettings->setEnabled(!ProductionLine->Running());
  a_WhyNoGenerator->setVisible(!DeviceConnected());
}

// --- operator actions ------------------------------------------------------

// A new standard switches both pilot pairs off: the service has the
// operator asked first, unless told not to ask again while the window is
// open. The answer is for the generator it was asked about.
void T_frmMain::cb_ChannelTypeChange() {
  const int index = cb_ChannelType->currentIndex();
  const ActionResult first = Service.Do(Action::StandardOf(index));
  if (first.What != ActionResult::Kind::AskFirst) return ShowActionResult(first);
  const QuestionAnswer answer =
      AskQuestion(this, tr("Change the TV standard"),
                  tr("Both pilot pairs will be switched off: the generator takes the new standard with both bands "
                     "off, each on its first channel. Change the standard?"),
                  tr("Do not ask again"));
  if (!answer.Yes) {
    ShowModel();  // the list shows the standard the generator holds again
    return;
  }
  Action answered = Action::StandardOf(index);
  answered.Answered = true;
  answered.AskAgain = answer.AskAgain;
  answered.About = first.About;
  Act(answered);
}

void T_frmMain::btn_LowOnOffClick(QPushButton* sender) {
  Act(Action::Switch(sender == btn_LowOnOff ? Band::Low : Band::High, sender->isChecked()));
}

void T_frmMain::ChannelChange(Band band) { Act(Action::ChannelOf(band, Controls(band).Channel->currentIndex())); }

// The code list shows none selected; the change goes with the code chosen.
void T_frmMain::AskForCode() {
  for (const Band band : {Band::Low, Band::High}) {
    if (!Editor.View(band).CodeWanted) continue;
    SB1->SetPanelText(
        OutcomePanel,
        tr("%1: choose a code for the new channel; nothing was sent yet").arg(OperatorText(BandName(band))));
    return;
  }
}

void T_frmMain::cb_PilotAeroChange() { ChannelChange(Band::Low); }
void T_frmMain::cb_PilotMidChange() { ChannelChange(Band::High); }

void T_frmMain::CodeChange(Band band) { Act(Action::CodeOf(band, Controls(band).Code->currentIndex())); }

void T_frmMain::cb_PilotAeroCodeChange() { CodeChange(Band::Low); }
void T_frmMain::cb_PilotMidCodeChange() { CodeChange(Band::High); }

// A step goes from the level shown or a valid typed one; typing that cannot
// be sent is not stepped from, and the operator is told why.
void T_frmMain::StepLevel(Band band, bool up) { Act(Action::Step(band, up)); }

void T_frmMain::sb_PilotAeroLevelUpClick() { StepLevel(Band::Low, true); }
void T_frmMain::sb_PilotAeroLevelDownClick() { StepLevel(Band::Low, false); }
void T_frmMain::sb_PilotMidLevelUpClick() { StepLevel(Band::High, true); }
void T_frmMain::sb_PilotMidLevelDownClick() { StepLevel(Band::High, false); }

EditRef T_frmMain::RefOf(const QObject* edit) const {
  for (const Band band : {Band::Low, Band::High}) {
    const BandControls controls = Controls(band);
    if (edit == controls.Pilot1) return {band, 1};
    if (edit == controls.Pilot2) return {band, 2};
    if (edit == controls.Level) return {band, 0};
  }
  return {};
}

void T_frmMain::ed_PilotAeroF1Change(QLineEdit* sender) {
  const EditRef ref = RefOf(sender);
  Service.Do(Action::TypeInto(ref, sender->text().toStdString()));
}

void T_frmMain::EnterIn(EditRef edit) { Act(Action::EnterIn(edit)); }

// Up and Down in a level edit are its spin button's arrows: one press, one
// step. Enter sends a typed level.
bool T_frmMain::LevelEditKeyPress(QObject* watched, const QKeyEvent& key) {
  if (key.modifiers() != Qt::NoModifier && key.modifiers() != Qt::KeypadModifier) return false;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    EnterIn(RefOf(watched));
    return true;
  }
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
  // A list follows the wheel only while it has the keyboard focus: scrolling
  // over the window must never change a setting.
  if (event->type() == QEvent::Wheel) {
    auto* list = qobject_cast<QComboBox*>(watched);
    if (list != nullptr && !list->hasFocus()) {
      event->ignore();
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }
  // Ctrl+Z in an edit that holds no typing is the window's undo of the
  // last write: the edit has nothing of the operator's to take back.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) && qobject_cast<QLineEdit*>(watched) != nullptr) {
      const EditRef ref = RefOf(watched);
      if (Editor.View(ref.BandOf).EntryOf(ref.Field).State == EntryState::Held) {
        event->ignore();
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() == QEvent::FocusOut) {
    EditLeft(watched, static_cast<const QFocusEvent&>(*event));
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Esc puts back what the generator holds.
  if (key->key() == Qt::Key_Escape && qobject_cast<QLineEdit*>(watched) != nullptr) {
    Service.Do(Action::RevertEdit(RefOf(watched)));
    return true;
  }
  if (watched == ed_PilotAeroLevel || watched == ed_PilotMidLevel) return LevelEditKeyPress(watched, *key);
  // Select all, copy and paste; a paste is read as typing is.
  if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) {
    return false;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    EnterIn(RefOf(watched));
    return true;
  }
  // Keys that move the cursor, change the focus or delete are no characters.
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return false;
    default: break;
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
  // "." and "," are both the decimal separator, whatever the locale.
  return c == QLatin1Char('\b') || enter || digit || c == QLatin1Char('.') || c == QLatin1Char(',');
}

// Leaving an edit (Tab, a click on another control) puts back what the
// generator holds; the window losing the focus, or a menu or message over
// it, keeps the typing, and so does moving between the two pilot edits of a
// customized band, which are one group.
void T_frmMain::EditLeft(QObject* edit, const QFocusEvent& event) {
  if (qobject_cast<QLineEdit*>(edit) == nullptr) return;
  switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return;
    default: break;
  }
  const EditRef ref = RefOf(edit);
  const QWidget* next = QApplication::focusWidget();
  if (ref.Field != 0 && next != nullptr && qobject_cast<const QLineEdit*>(next) != nullptr) {
    const EditRef to = RefOf(next);
    if (to.BandOf == ref.BandOf && to.Field != 0) return;
  }
  if (Editor.View(ref.BandOf).EntryOf(ref.Field).State == EntryState::Held &&
      (ref.Field == 0 || Editor.View(ref.BandOf).EntryOf(3 - ref.Field).State == EntryState::Held)) {
    return;
  }
  Service.Do(Action::RevertEdit(ref));
}

// --- the context menu --------------------------------------------------------

// With no generator in use, the devices with its IDs are probed again.
void T_frmMain::ReadSettingsAgain() {
  ClearOutcome();  // the last action's status ends with this one
  const ActionResult result = Service.Do(Action::ReadAgain());
  if (result.What == ActionResult::Kind::Ended) return ShowResult(result.Session);
  if (result.What == ActionResult::Kind::NoGenerator) {
    const OutcomeNotice notice = NoticeFor(SessionOutcome::NoGenerator);
    ShowMessage(this, notice.Kind, notice.Title, tr("No generator connected."));
  }
  ShowGeneratorCount();
}

void T_frmMain::SaveSettings() {
  if (!DeviceConnected()) return;  // the entry is disabled then; its key is not
  // What is saved is read afresh and shown first: the window may show
  // something older. It is the generator the file was asked for.
  const GeneratorId about = Service.Current();
  SaveSettingsToFile(this, [this, about]() -> std::optional<TDeviceSettings> {
    if (Service.Current() != about) {
      ShowMessage(this, MessageKind::Error, tr("Error"), NoLongerInUse(about));
      return std::nullopt;
    }
    return ReadGenerator();
  });
}

// The file's settings are committed as any change is: the generator is read
// first, and its own bytes are kept; only to the generator the file was
// chosen for.
void T_frmMain::ApplySettings() {
  if (!DeviceConnected()) return;  // the entry is disabled then; its key is not
  TakeProfileFor(Service.Current(), [this](const ApplyProfile& apply) { ApplySettingsFromFile(this, apply); });
}

void T_frmMain::TakeProfileFor(const GeneratorId& about, const std::function<void(const ApplyProfile&)>& offer) {
  std::optional<ActionResult> applied;
  offer([this, &about, &applied](const TDeviceSettings& wanted) -> Expected<void> {
    Action action = Action::ProfileOf(wanted);
    action.About = about;
    ActionResult result = Service.Do(action);
    if (result.What == ActionResult::Kind::Refused) return Failure{result.Refusal.Message};
    applied = std::move(result);
    return {};
  });
  if (applied) ShowActionResult(*applied);
}

void T_frmMain::OpenProfile(const QString& path) {
  // A profile handed over while a message or question is open waits for it.
  if (DialogOpen()) {
    QTimer::singleShot(250, this, [this, path] { OpenProfile(path); });
    return;
  }
  const QString name = QDir::toNativeSeparators(path);
  if (ProductionLine->Running()) {
    ShowMessage(this, MessageKind::Warning, tr("Open profile"),
                tr("The production line is running: the profile %1 was not opened.").arg(name));
    return;
  }
  if (!DeviceConnected()) {
    ShowMessage(this, MessageKind::Warning, tr("Open profile"),
                tr("No generator is in use: the profile %1 was not opened.").arg(name));
    return;
  }
  // Compared with what the generator holds now, not what the window shows;
  // written only to the generator it was compared with.
  const GeneratorId about = Service.Current();
  const auto held = ReadGenerator();
  if (!held) return;
  TakeProfileFor(
      about, [this, &held, &path](const ApplyProfile& apply) { ApplyProfileAfterAsking(this, apply, *held, path); });
}

void T_frmMain::ShowWhyNoGenerator() {
  QStringList lines;
  const GeneratorDiagnosis diagnosis = DiagnoseGenerators(backend_);
  // The simulated bench has no cables or hubs: it is set up with the tool.
  if (hooks_.Simulated) lines << tr("The window works on your simulated bench, not on USB devices.");
  for (std::size_t i = 0; i < diagnosis.Lines.size(); ++i) {
    lines << (hooks_.Simulated && diagnosis.Cases[i] == GeneratorCase::NotSeen
                  ? tr("No generator is plugged in there: tessaline-cli simulator show shows the bench, "
                       "tessaline-cli simulator plug plugs a generator in.")
                  : OperatorText(diagnosis.Lines[i]));
  }
  // Nothing with the generator's IDs at all: the window can still be tried.
  if (!hooks_.Simulated && diagnosis.Cases == std::vector{GeneratorCase::NotSeen})
    lines << tr("To try the window without a generator, start it on the simulated bench: tessaline --simulate");
  ShowMessage(this, MessageKind::Information, tr("Why is no generator found?"), lines.join(QLatin1Char('\n')));
}

// Made on first use, so that the window starts without it.
void T_frmMain::ShowBandChart() {
  if (bandChart_ == nullptr) {
    bandChart_ = new BandChart(Editor, this);
    bandChart_->SetGeneratorAnswering(GeneratorAnswering());
    bandChart_->ShowGenerator(GeneratorSerial());
    connect(this, &T_frmMain::ModelChanged, bandChart_, &BandChart::Refresh);
  }
  bandChart_->show();
  bandChart_->raise();
  bandChart_->activateWindow();
}

void T_frmMain::FillGeneratorMenu() {
  GeneratorMenu->clear();
  const std::vector<HidDeviceRef> generators = Service.Generators();
  // The production line chooses the generator itself while it runs.
  GeneratorMenu->menuAction()->setVisible(generators.size() > 1 && !ProductionLine->Running());
  const HidDeviceRef current = Service.Link().CurrentDevice();
  for (const HidDeviceRef& generator : generators) {
    const HidDeviceInfo& info = generator->Info();
    QAction* entry = GeneratorMenu->addAction(Text(info.SerialNumber) + QStringLiteral("  ") + Text(info.Path));
    entry->setCheckable(true);
    entry->setChecked(generator == current);
    const std::string path = info.Path;
    connect(entry, &QAction::triggered, this, [this, path] { Act(Action::Choose(path)); });
  }
}

// The serial leads, where a narrow title bar still shows it. The platform
// adds the application's display name to every title that does not end with
// it; made the program's own name, it is said once here and named in the
// other windows' titles.
void T_frmMain::ShowTitle() {
  const QString application = hooks_.Simulated ? tr("Tessaline (simulated)") : QStringLiteral("Tessaline");
  QGuiApplication::setApplicationDisplayName(application);
  const QString serial = GeneratorSerial();
  setWindowTitle(serial.isEmpty() ? application : QStringLiteral("%1 \u2014 %2").arg(serial, application));
  if (bandChart_ != nullptr) bandChart_->ShowGenerator(serial);
}

bool T_frmMain::LiveReadAllowed() const {
  return Service.LiveReadAllowed() && !closed_ && !rereadTimer_->isActive() && !ProductionLine->Running() &&
         !DialogOpen() && QApplication::activeModalWidget() == nullptr &&
         QApplication::activePopupWidget() == nullptr && isVisible() && !isMinimized();
}

SessionResult T_frmMain::ReadLive() {
  const TDeviceSettings before = Editor.Settings();
  const SessionResult result = Service.ReadLive();
  if (result.Outcome == SessionOutcome::Read && *result.Held != before)
    st_Log->setText(OperatorText(WordsFor(result).Log));
  return result;
}

// While the production line runs, its count and last result take the room
// of both panels: the line chooses each generator itself and tells each
// outcome in its own list.
void T_frmMain::ShowGeneratorPanel() {
  const bool line = ProductionLine->Running();
  SB1->SetPanelWidth(GeneratorPanel, line ? GeneratorPanelWidth + OutcomePanelWidth : GeneratorPanelWidth);
  SB1->SetPanelWidth(OutcomePanel, line ? 0 : OutcomePanelWidth);
  QString text = tr("No generator connected");
  if (line) {
    text = ProductionLine->StatusText();
  } else if (DeviceConnected()) {
    text = tr("%1  Hardware: %2").arg(GeneratorSerial(), QString::number(Editor.Settings().Hardware));
  }
  SB1->SetPanelText(GeneratorPanel, text);
}

void T_frmMain::ClearOutcome() { SB1->SetPanelText(OutcomePanel, QString()); }

// A scan found several generators and took the latest: the operator learns
// that there is a choice, unless something more pressing is told already.
void T_frmMain::ShowGeneratorCount() {
  const std::size_t present = Service.Generators().size();
  if (present < 2 || ProductionLine->Running() || !SB1->PanelText(OutcomePanel).isEmpty()) return;
  SB1->SetPanelText(OutcomePanel,
                    tr("%1 generators present; the Generator submenu chooses").arg(static_cast<qulonglong>(present)));
}

void T_frmMain::ShowLamp() {
  SB1->SetPanelAccessibleText(1, LampText());
  SB1->update();
  if (bandChart_ != nullptr) bandChart_->SetGeneratorAnswering(GeneratorAnswering());
}

bool T_frmMain::GeneratorAnswering() const { return liveRead_->State(DeviceConnected()) == LampState::Answering; }

void T_frmMain::ProductionLineChanged() {
  a_ProductionLine->setChecked(ProductionLine->Running());
  EnableGeneratorControls();
  ShowGeneratorPanel();
  ClearOutcome();
}

QString T_frmMain::GeneratorSerial() const { return Text(Service.Current().Serial); }

void T_frmMain::ShowAbout() {
  QString generator = tr("No generator connected");
  if (DeviceConnected()) {
    generator =
        (hooks_.Simulated ? tr("Generator serial: %1 (simulated)") : tr("Generator serial: %1")).arg(GeneratorSerial());
  }
  ShowMessage(this, MessageKind::Information, tr("About Tessaline"),
              QStringLiteral("Tessaline %1\nQt %2\nhidapi %3\n%4\n%5")
                  .arg(hooks_.VersionText, QString::fromLatin1(qVersion()), Text(HidapiVersionText()),
                       hooks_.LicenceNotes, generator));
}

}  // namespace tessaline

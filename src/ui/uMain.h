#pragma once
// The main window: its controls, the connection lamp, and a view over the
// editing model that carries the generator's settings into the controls and
// the operator's changes back to the generator through the device link.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/SettingsEditor.h"
#include "core/SettingsReport.h"
#include "service/GeneratorService.h"
#include "ui/ProfileFiles.h"

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QFocusEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QTimer;

namespace tessaline {

class BandBox;
class BandChart;
class LiveRead;
class ProductionLineMode;
class ProfileCompare;
class SpinButton;
class StatusBar;

// What the application shell lends the window; every member may stay empty.
struct MainWindowHooks {
  std::function<void()> InitAppGlobals;                      // at creation, before the worker starts
  std::function<void(QWidget&)> LoadMainFormPosition;        // at the first showing
  std::function<void(const QWidget&)> SaveMainFormPosition;  // at close; a failure is shown, the close goes on
  QString VersionText;                                       // status panel 0 and the application title
  std::function<bool()> FirstStart;                          // at the first showing: true on a fresh profile
  bool Simulated = false;                                    // caption says that a simulated generator is used
  bool WatchHotplug = false;                                 // follow plug-in and plug-out of HID devices
  bool PollDevices = false;  // with WatchHotplug: the devices send no system notices (the simulated bench), look often
  QString LicenceNotes;      // the About box's lines on the licence and the notices
};

class T_frmMain : public QWidget {
  Q_OBJECT

 public:
  explicit T_frmMain(HidBackend& backend, MainWindowHooks hooks = {}, QWidget* parent = nullptr);

  // The 403 x 244 area inside the window's 4-pixel border; parent of the
  // controls that lie on the window itself.
  QWidget* const ClientArea;

  QFrame* pn_Standard;
  QLabel* Label10;
  QComboBox* cb_ChannelType;
  QLabel* st_Log;
  BandBox* gb_Low;
  BandBox* gb_High;
  QFrame* Panel1;
  QPushButton* btn_LowOnOff;
  QFrame* Panel2;
  QPushButton* btn_HighOnOff;
  QLabel* Label3;
  QLabel* Label4;
  QComboBox* cb_PilotAero;
  QComboBox* cb_PilotMid;
  QLabel* Label102;
  QLabel* Label5;
  QComboBox* cb_PilotAeroCode;
  QComboBox* cb_PilotMidCode;
  QLabel* Label94;
  QLabel* Label6;
  QLineEdit* ed_PilotAeroF1;
  QLineEdit* ed_PilotMidF1;
  QLabel* Label96;
  QLabel* Label7;
  QLineEdit* ed_PilotAeroF2;
  QLineEdit* ed_PilotMidF2;
  QLabel* Label1;
  QLabel* Label8;
  QLineEdit* ed_PilotAeroLevel;
  QLineEdit* ed_PilotMidLevel;
  SpinButton* sb_PilotAeroLevel;
  SpinButton* sb_PilotMidLevel;
  StatusBar* SB1;
  QActionGroup* AL1;
  QAction* a_GetDeviceIPPort;
  QAction* a_SetDeviceIPPort;
  // The window's context menu: right click, Shift+F10 or the Menu key.
  QMenu* ContextMenu;
  QAction* a_ReadSettings;
  QAction* a_SaveSettings;
  QAction* a_ApplySettings;
  QAction* a_BandChart;
  QAction* a_ProductionLine;  // starts and stops the production line
  QAction* a_SaveSheet;       // "Save settings sheet..."
  QAction* a_CompareProfile;  // "Compare with profile...": marks and lists what differs, sends nothing
  QAction* a_Undo;            // writes back what the generator held before the last confirmed write
  QAction* a_WhyNoGenerator;  // shown while no generator is in use
  QMenu* GeneratorMenu;       // one entry per generator, shown when there are two or more
  QMenu* RecentProfilesMenu;  // the last profiles opened or applied
  QAction* a_About;

  // The generator in use and all that is known of it: the window hands it
  // the operator's actions and shows what it holds and tells.
  GeneratorService Service;

  // The service's editing model, read only: what the controls show and the
  // operator's changes to it (the standard, band lists and limits, per band
  // its state, dB per level step), with the generator's settings as last
  // read or confirmed. Every change of it the controls and the band chart
  // follow.
  const SettingsEditor& Editor;

  bool DeviceConnected() const { return Service.InUse(); }

  // Window operations.
  // A profile from the desktop or the recent list: shows how the generator
  // in use differs from it and asks before writing it.
  void OpenProfile(const QString& path);
  void UndoLastWrite();
  void UpdateBandColors();
  void ShowAppHint(const QString& hint);
  // Fills the context menu's "Generator" entries, shown with two or more.
  void FillGeneratorMenu();
  QString GeneratorSerial() const;  // of the generator in use; empty without one
  // The band chart's window, made when it is first opened; nullptr before.
  BandChart* BandChartWindow() const { return bandChart_; }
  // Why something decided for `about` was not done: it is no longer in use.
  static QString NoLongerInUse(const GeneratorId& about);
  // The generator in use set against a profile file.
  ProfileCompare* const Comparison;
  // The production line: a profile given to each generator plugged in.
  ProductionLineMode* const ProductionLine;
  // The production line started, stopped or did a generator: editing is
  // off while it runs, and the status bar follows it.
  void ProductionLineChanged();

  // Handlers of the operator's actions.
  void cb_ChannelTypeChange();
  void btn_LowOnOffClick(QPushButton* sender);
  void cb_PilotAeroChange();
  void cb_PilotMidChange();
  void cb_PilotAeroCodeChange();
  void cb_PilotMidCodeChange();
  void sb_PilotAeroLevelUpClick();
  void sb_PilotAeroLevelDownClick();
  void sb_PilotMidLevelUpClick();
  void sb_PilotMidLevelDownClick();
  // The operator typed or pasted into an edit (pilot or level).
  void ed_PilotAeroF1Change(QLineEdit* sender);
  // False when the key is to be discarded before the edit sees it.
  bool ed_PilotAeroF1KeyPress(const QString& key);

  void SB1DrawPanel(QPainter& painter, int panel, const QRect& rect);

 signals:
  // The editing model changed and the controls show it: what else shows
  // the model (the band chart) follows.
  void ModelChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The controls of one band.
  struct BandControls {
    QGroupBox* Box;
    QPushButton* OnOff;
    QComboBox* Channel;
    QComboBox* Code;
    QLineEdit* Pilot1;
    QLineEdit* Pilot2;
    QLineEdit* Level;
    SpinButton* Spin;
  };

  void FormCreate();
  void FormShow();
  void FormCloseQuery();
  void CreateControls();
  void ConnectControls();
  void CreateContextMenu();
  void SetTabOrder();
  void NameControls();
  QString LampText() const;  // the connection lamp in words
  // The caption: the application, and the serial of the generator in use.
  void ShowTitle();
  // A periodic read may go out: a generator is in use and the operator is
  // in the middle of nothing (no typing or wanted code, no dialog, menu or
  // production line), the window is seen, and no unconfirmed write waits
  // for its own read again.
  bool LiveReadAllowed() const;
  // Reads the generator in use without a word on success or failure, and
  // shows what it holds when that changed.
  SessionResult ReadLive();
  bool LevelEditKeyPress(QObject* watched, const QKeyEvent& key);
  void ReadSettingsAgain();
  void SaveSettings();
  void ApplySettings();
  // `offer` hands a profile's settings, once the operator has chosen them,
  // to the service as one action on the generator `about`; how it ended is
  // shown.
  void TakeProfileFor(const GeneratorId& about, const std::function<void(const ApplyProfile&)>& offer);
  // Reads the generator and shows what it holds; nullopt when it did not
  // answer with its settings (the operator has been told why).
  std::optional<TDeviceSettings> ReadGenerator();
  // Hands an operator's action to the service and tells how it ended.
  void Act(const Action& action);
  // Every action's end told: a refusal at its edit or in a box, an
  // exchange's outcome in the status bar and, where it needs the operator's
  // attention, in a box.
  void ShowActionResult(const ActionResult& result);
  // What the service tells unasked.
  void ShowNotice(const ServiceNotice& notice);
  // Shows how an exchange of the session ended: the log line, the status
  // bar, the controls (the model knows the outcome) and the message.
  void ShowResult(const SessionResult& result);
  // After a write that was not confirmed: reads the generator again until
  // it answers, and shows what it holds.
  void ReadAfterUnconfirmedWrite();
  // The band controls, the standard list and the menu entries that need a
  // generator are enabled only while one is in use.
  void EnableGeneratorControls();
  void ShowAbout();
  void ShowBandChart();
  // Why no generator is found, in the operator's words.
  void ShowWhyNoGenerator();
  // The generator panel: which generator is in use, and its hardware; or
  // the production line's status while it runs.
  void ShowGeneratorPanel();
  void ClearOutcome();  // the outcome panel says nothing
  void ShowGeneratorCount();
  // The lamp follows the live read; the band chart's "held" follows the lamp.
  void ShowLamp();
  // The generator in use answered the last exchange with it.
  bool GeneratorAnswering() const;

  BandControls Controls(Band band) const;
  // Shows the model in the controls: at every change of it, and to put a
  // control back that the operator moved to no effect (a declined change).
  void ShowModel();
  void ShowBand(Band band);
  void ShowEdit(QLineEdit* edit, EditRef ref);
  void ShowRefusal(const CommitOutcome& outcome);
  // Which edit of the model a line edit is.
  EditRef RefOf(const QObject* edit) const;
  // Enter in an edit: sends what was typed there, or says why not.
  void EnterIn(EditRef edit);
  void StepLevel(Band band, bool up);
  void EditLeft(QObject* edit, const QFocusEvent& event);
  void ChannelChange(Band band);
  // A band's new channel waits for a code: the status bar says so.
  void AskForCode();
  void CodeChange(Band band);

  HidBackend& backend_;  // for the diagnosis when no generator is found
  MainWindowHooks hooks_;
  int listsStandard_ = -1;  // the plan the band lists were last filled from
  // Reads the generator again after a write that was not confirmed.
  QTimer* rereadTimer_ = nullptr;
  // Reads the generator in use now and then; knows whether it answers.
  LiveRead* const liveRead_;
  bool shown_ = false;
  bool firstScanPosted_ = false;
  bool closed_ = false;
  // Tells HidCnt when the devices may have changed (see DeviceNotices.h).
  std::unique_ptr<QObject> deviceWatcher_;
  BandChart* bandChart_ = nullptr;
};

}  // namespace tessaline

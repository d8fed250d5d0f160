/*
 * Sets what a generator holds against a profile file and shows the result as frames in the window
 * and as a message. Data runs one way: the file is parsed, the generator is read, the settings the
 * profile would leave are derived, and the two records are compared. The frames are kept in
 * marks_, which is emptied when the form's model changes and again before a new result is shown.
 */
#include "ui/ProfileCompare.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "core/Describe.h"
#include "core/ProfileComparison.h"
#include "ui/Dialogs.h"
#include "ui/Language.h"
#include "ui/ProfileFiles.h"
#include "ui/uMain.h"

namespace tessaline {

namespace {

const QColor MarkColour(200, 0, 0);

}  // namespace

ProfileCompare::ProfileCompare(T_frmMain& form) : QObject(&form), form_(form) {
  // A mark tells of the settings it was made for: any change to what the
  // window shows takes it away.
  connect(&form_, &T_frmMain::ModelChanged, this, [this] { ClearMarks(); });
}

void ProfileCompare::Compare(const std::function<std::optional<TDeviceSettings>()>& readGenerator) {
  const QString path = AskFileName(&form_, FileDialogKind::Open, tr("Compare with profile"));
  if (path.isEmpty()) return;
  const auto refuse = [this, &path](const QString& why) {
    ShowMessage(&form_, MessageKind::Error, tr("Error"),
                tr("The generator was not compared with %1: %2").arg(QDir::toNativeSeparators(path), why));
  };
  // The file is parsed before the generator is read, so an unreadable profile ends the comparison
  // without a read.
  const Expected<TDeviceSettings> profile = ReadProfileFile(path);
  if (!profile) return refuse(QString::fromStdString(profile.Reason()));
  const std::optional<TDeviceSettings> held = readGenerator();
  if (!held) return;
  // The profile is not compared directly: the record to compare with is built from what the
  // generator holds and the profile together, and that step can refuse too.
  const Expected<TDeviceSettings> wanted = SettingsAfterProfile(*held, *profile);
  if (!wanted) return refuse(OperatorText(wanted.Reason()));
  // The returns above do not touch the earlier frames. They must go before the equal case below,
  // or old frames would stand beside a message that nothing differs.
  ClearMarks();
  const std::vector<FieldDifference> differences = DifferingFields(*held, *wanted);
  const QString name = QDir::toNativeSeparators(path);
  if (differences.empty()) {
    ShowMessage(&form_, MessageKind::Information, tr("Compare with profile"),
                tr("The generator holds the profile %1.").arg(name));
    return;
  }
  Mark(*held, *wanted);
  QStringList lines;
  for (const FieldDifference& difference : differences) lines << OperatorText(DifferenceLine(difference));
  ShowMessage(
      &form_, MessageKind::Information, tr("Compare with profile"),
      tr("The generator differs from the profile %1; nothing was sent:\n%2").arg(name, lines.join(QLatin1Char('\n'))));
}

// A red frame around each control whose field differs; the on/off button
// fills its panel, so the panel is framed.
void ProfileCompare::Mark(const TDeviceSettings& held, const TDeviceSettings& wanted) {
  std::vector<QWidget*> differing;
  if (held.TvStandard != wanted.TvStandard) differing.push_back(form_.cb_ChannelType);
  struct BandControls {
    Band Of;
    QWidget* OnOff;
    QWidget* Channel;
    QWidget* Code;
    QWidget* Pilot1;
    QWidget* Pilot2;
    QWidget* Level;
  };
  // The low band is shown by Panel1 and the PilotAero controls, the high band by Panel2 and the
  // PilotMid controls; a mix-up here would frame the wrong band.
  const BandControls bands[] = {{Band::Low, form_.Panel1, form_.cb_PilotAero, form_.cb_PilotAeroCode,
                                 form_.ed_PilotAeroF1, form_.ed_PilotAeroF2, form_.ed_PilotAeroLevel},
                                {Band::High, form_.Panel2, form_.cb_PilotMid, form_.cb_PilotMidCode,
                                 form_.ed_PilotMidF1, form_.ed_PilotMidF2, form_.ed_PilotMidLevel}};
  for (const BandControls& controls : bands) {
    const BandSettings h = GetBand(held, controls.Of);
    const BandSettings w = GetBand(wanted, controls.Of);
    if (h.On != w.On) differing.push_back(controls.OnOff);
    if (h.Channel != w.Channel) differing.push_back(controls.Channel);
    if (h.Code != w.Code) differing.push_back(controls.Code);
    if (h.Pilot1Hz != w.Pilot1Hz) differing.push_back(controls.Pilot1);
    if (h.Pilot2Hz != w.Pilot2Hz) differing.push_back(controls.Pilot2);
    if (h.Level != w.Level) differing.push_back(controls.Level);
  }
  for (QWidget* control : differing) {
    // The frame is a sibling of the control, not its child, so the control's geometry can be used
    // as it is and the frame can reach beyond the control's edges.
    auto* mark = new QFrame(control->parentWidget());
    mark->setObjectName(QStringLiteral("ProfileDifferenceMark"));
    mark->setFrameStyle(QFrame::Box | QFrame::Plain);
    mark->setLineWidth(2);
    // A plain box is drawn in the palette's WindowText colour.
    QPalette palette = mark->palette();
    palette.setColor(QPalette::WindowText, MarkColour);
    mark->setPalette(palette);
    // The frame covers the whole control, so without this it would take the clicks meant for it.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Two pixels on each side match the line width, so the line runs just outside: a control at x
    // 10, 100 wide, gets a frame at x 8, 104 wide.
    mark->setGeometry(control->geometry().adjusted(-2, -2, 2, 2));
    // A child added to a window already on screen stays hidden until shown.
    mark->show();
    mark->raise();
    marks_.emplace_back(control, mark);
  }
}

void ProfileCompare::ClearMarks() {
  // The frame's parent widget may have deleted it already; the QPointer is then null, and deleting
  // null does nothing.
  for (const auto& [control, mark] : marks_) delete mark.data();
  marks_.clear();
}

std::vector<QWidget*> ProfileCompare::MarkedControls() const {
  std::vector<QWidget*> controls;
  for (const auto& [control, mark] : marks_) {
    if (mark) controls.push_back(control);
  }
  return controls;
}

}  // namespace tessaline

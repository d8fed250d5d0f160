#pragma once
// "Compare with profile...": the generator in use, read afresh, set against
// a profile file as applying it would take it. The controls whose fields
// differ are marked with a frame until the shown settings change, and a
// message lists each difference. Nothing is sent to the generator.

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "core/SettingsReport.h"

class QFrame;
class QWidget;

namespace tessaline {

class T_frmMain;

class ProfileCompare : public QObject {
  Q_OBJECT

 public:
  explicit ProfileCompare(T_frmMain& form);

  // Asks for a profile, reads the generator through `readGenerator`
  // (nullopt when it did not answer; the operator has been told why) and
  // shows how it compares.
  void Compare(const std::function<std::optional<TDeviceSettings>()>& readGenerator);

  // The controls marked as differing from the profile last compared.
  std::vector<QWidget*> MarkedControls() const;

 private:
  void Mark(const TDeviceSettings& held, const TDeviceSettings& wanted);
  void ClearMarks();

  T_frmMain& form_;
  std::vector<std::pair<QWidget*, QPointer<QFrame>>> marks_;
};

}  // namespace tessaline

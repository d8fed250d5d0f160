#include "app/uInit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <clocale>

#include "app/Platform.h"

namespace tessaline {

namespace {

const char* const PositionGroup = "MainForm";
const char* const LeftKey = "Left";
const char* const TopKey = "Top";
const char* const MenuHintShownKey = "MenuHintShown";

void applyDecimalPoint() {
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_NUMERIC, "C");
}

// The system may switch the process to the user's regional format while it
// runs; put the "." back whenever that is announced.
class DecimalPointKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) applyDecimalPoint();
    return QObject::eventFilter(watched, event);
  }
};

// Only text counts; a value of any other type reads as 0, like a missing one.
int readPosition(const QSettings& settings, const char* key) {
  const QVariant value = settings.value(key);
  if (value.typeId() != QMetaType::QString) return 0;
  bool ok = false;
  const int position = value.toString().toInt(&ok, 10);
  return ok ? position : 0;
}

// The window counts as on a screen when enough of its top strip is visible
// there to take hold of it.
bool liesOnScreen(const QRect& frame) {
  const int grip = std::min(frame.height(), 32);
  const QRect topStrip(frame.left(), frame.top(), frame.width(), grip);
  const int needed = std::min(frame.width(), 64);
  const auto screens = QGuiApplication::screens();
  return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
    const QRect visible = screen->geometry().intersected(topStrip);
    return visible.width() >= needed && visible.height() > 0;
  });
}

// The corner that puts the frame wholly inside the work area of the screen
// holding most of it (not under a taskbar or past an edge), as far as it fits.
QPoint insideWorkArea(const QRect& frame) {
  const QScreen* best = nullptr;
  qint64 bestArea = -1;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->geometry().intersected(frame);
    const qint64 area = qint64(common.width()) * common.height();
    if (area > bestArea) {
      best = screen;
      bestArea = area;
    }
  }
  if (best == nullptr) return frame.topLeft();
  const QRect area = best->availableGeometry();
  return {std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
          std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()))};
}

// The stored corner is the frame's, as the window reports it at close. A
// window manager frames the window only once it is mapped; a plain move
// before that places the inner corner there, and the window would creep by
// the frame on every start. The native window is asked to put its frame's
// corner there instead, which holds with and without a manager. The widget
// is moved first so that its showing does not place the window again.
void placeFrame(QWidget& form, const QPoint& corner) {
  form.move(corner);
  if (QWindow* native = form.windowHandle()) native->setFramePosition(corner);
}

// A path is never broken across lines of a message box ("Program Files").
QString OnOneLine(QString path) { return path.replace(QLatin1Char(' '), QChar::Nbsp); }

}  // namespace

void InitAppGlobals() {
  applyDecimalPoint();
  static DecimalPointKeeper* keeper = nullptr;
  if (keeper == nullptr && QCoreApplication::instance() != nullptr) {
    keeper = new DecimalPointKeeper(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keeper);
  }
}

QString VersionText() { return QStringLiteral(TESSALINE_VERSION); }

QString LicenceNotes() {
  QString notes = QStringLiteral("Copyright \u00a9 2026 Kestravon LLC\n") +
                  QCoreApplication::translate("tessaline::uInit", "Licence: MIT\nThird-party notices: %1")
                      .arg(OnOneLine(NoticesFilePath()));
  const QString log = LogFilePath();
  if (!log.isEmpty())
    notes +=
        QLatin1Char('\n') +
        QCoreApplication::translate("tessaline::uInit", "Log of --verbose without a console: %1").arg(OnOneLine(log));
  return notes;
}

void LoadMainFormPosition(QWidget& form) {
  QSettings settings;
  settings.beginGroup(PositionGroup);
  const bool anyStored = settings.contains(LeftKey) || settings.contains(TopKey);
  const QPoint stored(readPosition(settings, LeftKey), readPosition(settings, TopKey));
  settings.endGroup();

  // Nothing stored yet (first start): centred, not in the corner.
  const QRect frame(stored, form.frameGeometry().size());
  if (anyStored && liesOnScreen(frame)) {
    placeFrame(form, insideWorkArea(frame));
    return;
  }
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary == nullptr) return;
  const QRect area = primary->availableGeometry();
  placeFrame(form, QPoint(area.left() + std::max(0, (area.width() - frame.width()) / 2),
                          area.top() + std::max(0, (area.height() - frame.height()) / 2)));
}

bool TakeFirstStart() {
  QSettings settings;
  if (settings.value(MenuHintShownKey).toBool()) return false;
  settings.setValue(MenuHintShownKey, true);
  return true;
}

void SaveMainFormPosition(const QWidget& form) {
  QSettings settings;
  settings.beginGroup(PositionGroup);
  const QPoint corner = form.frameGeometry().topLeft();
  settings.setValue(LeftKey, QString::number(corner.x()));
  settings.setValue(TopKey, QString::number(corner.y()));
  settings.endGroup();
  settings.sync();
  if (settings.status() != QSettings::NoError)
    qWarning("Tessaline: the window position could not be stored in %s", qPrintable(settings.fileName()));
}

}  // namespace tessaline

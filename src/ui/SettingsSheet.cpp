#include "ui/SettingsSheet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <ctime>

#include "ui/Dialogs.h"
#include "ui/Language.h"
#include "ui/uMain.h"

namespace tessaline {

namespace {

constexpr double Margin = 56.0;  // points, about 2 cm
constexpr double ValueColumn = 210.0;
constexpr double TitleHeight = 40.0;
constexpr double RowHeight = 17.0;
constexpr double BandGap = 8.0;  // before each band's first row

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The label of a record field: "low_level_dbmv" reads "Low band level (dBmV)".
QString Label(const std::string& name) {
  static const std::pair<const char*, const char*> names[] = {
      {"time", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Date and time")},
      {"serial", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Serial")},
      {"path", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Path")},
      {"hardware", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Hardware")},
      {"standard", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "TV standard")},
      {"result", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Echo")},
      {"on", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "on/off")},
      {"channel", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "channel")},
      {"code", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "code")},
      {"level_dbmv", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "level (dBmV)")},
      {"pilot1_mhz", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Pilot1 (MHz)")},
      {"pilot2_mhz", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Pilot2 (MHz)")},
      {"message", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Message")}};
  std::string field = name;
  const char* band = nullptr;
  for (const auto& [prefix, words] :
       {std::pair{"low_", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Low band %1")},
        std::pair{"high_", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "High band %1")}}) {
    if (field.rfind(prefix, 0) == 0) {
      field.erase(0, std::string(prefix).size());
      band = words;
    }
  }
  for (const auto& [key, words] : names) {
    if (field != key) continue;
    const QString label = QCoreApplication::translate("tessaline::SettingsSheet", words);
    return band == nullptr ? label : QCoreApplication::translate("tessaline::SettingsSheet", band).arg(label);
  }
  return Text(name);
}

}  // namespace

QList<SheetRow> SettingsSheetRows(const ProductionEntry& entry) {
  QList<SheetRow> rows;
  for (const auto& [name, text] : RecordFields(entry)) {
    if (name == "message" && text.empty()) continue;
    QString value = Text(text);
    if (name == "result") {
      value = entry.Confirmed
                  ? QCoreApplication::translate("tessaline::SettingsSheet",
                                                "confirmed: the generator's echo carried every field written")
                  : QCoreApplication::translate("tessaline::SettingsSheet",
                                                "not confirmed: read from the generator; no write of these "
                                                "settings was confirmed by its echo");
    }
    rows.append({Label(name), value});
  }
  return rows;
}

QList<SheetText> LayOutSettingsSheet(const QList<SheetRow>& rows) {
  QList<SheetText> page;
  const double right = SheetWidth - Margin;
  page.append({QRectF(Margin, Margin, right - Margin, TitleHeight),
               QCoreApplication::translate("tessaline::SettingsSheet", "Tessaline settings sheet"), true});
  double y = Margin + TitleHeight;
  for (const SheetRow& row : rows) {
    const bool bandStart = row.Label == Label("low_on") || row.Label == Label("high_on");
    if (bandStart) y += BandGap;
    page.append({QRectF(Margin, y, ValueColumn - Margin, RowHeight), row.Label, false});
    page.append({QRectF(ValueColumn, y, right - ValueColumn, RowHeight), row.Value, false});
    y += RowHeight;
  }
  return page;
}

QString WriteSettingsSheet(const QList<SheetText>& page, const QString& path) {
  QPdfWriter pdf(path);
  pdf.setTitle(QCoreApplication::translate("tessaline::SettingsSheet", "Tessaline settings sheet"));
  pdf.setCreator(QStringLiteral("Tessaline"));
  pdf.setResolution(72);  // one device unit a point, as the layout is
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&pdf))
    return QCoreApplication::translate("tessaline::SettingsSheet", "%1 cannot be written")
        .arg(QDir::toNativeSeparators(path));
  for (const SheetText& text : page) {
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(text.Heading ? 18.0 : 10.0);
    font.setBold(text.Heading);
    painter.setFont(font);
    painter.drawText(text.Box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text.Text);
  }
  if (!painter.end())
    return QCoreApplication::translate("tessaline::SettingsSheet", "%1 could not be completed")
        .arg(QDir::toNativeSeparators(path));
  return {};
}

QList<SheetRow> SaveSettingsSheet(T_frmMain& form) {
  if (!form.DeviceConnected()) return {};  // the entry is disabled then
  const QString path = AskFileName(&form, FileDialogKind::Sheet,
                                   QCoreApplication::translate("tessaline::SettingsSheet", "Save settings sheet"));
  if (path.isEmpty()) return {};
  const SessionResult read = form.Session.Read();
  if (read.Outcome != SessionOutcome::Read) {
    ShowMessage(&form, MessageKind::Error, QCoreApplication::translate("tessaline::SettingsSheet", "Error"),
                QCoreApplication::translate("tessaline::SettingsSheet", "No settings sheet was saved: %1")
                    .arg(OperatorText(WordsFor(read).Message)));
    return {};
  }
  // The sheet records what the window's model now holds of the generator.
  form.ShowDeviceSettings(*read.Held);
  const TDeviceSettings& held = form.Editor.Settings();
  ProductionEntry entry;
  entry.Time = LocalIsoTime(std::time(nullptr));
  const HidDeviceRef current = form.Link.CurrentDevice();
  if (current) {
    entry.Serial = current->Info().SerialNumber;
    entry.Path = current->Info().Path;
  }
  entry.Settings = held;
  // Confirmed only when the generator still holds what its echo last confirmed.
  const std::optional<TDeviceSettings> confirmed = form.LastConfirmed();
  entry.Confirmed = confirmed && SameEditableSettings(*confirmed, held);
  const QList<SheetRow> rows = SettingsSheetRows(entry);
  const QString error = WriteSettingsSheet(LayOutSettingsSheet(rows), path);
  if (error.isEmpty()) return rows;
  ShowMessage(&form, MessageKind::Error, QCoreApplication::translate("tessaline::SettingsSheet", "Error"),
              QCoreApplication::translate("tessaline::SettingsSheet", "No settings sheet was saved: %1").arg(error));
  return {};
}

}  // namespace tessaline

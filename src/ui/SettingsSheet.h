#pragma once
// The settings sheet: one PDF page that records what a generator holds,
// for the papers that go with it. Its rows are the production record's
// fields (the same words), laid out before they are painted, so that the
// page can be checked without reading the PDF back.

#include <QList>
#include <QRectF>
#include <QString>

#include "core/ProductionRecord.h"

namespace tessaline {

class T_frmMain;

struct SheetRow {
  QString Label;
  QString Value;
};

// The rows for `entry`: date and time, serial, hardware, TV standard, per
// band the settings as the window shows them, and whether the echo of a
// write confirmed them.
QList<SheetRow> SettingsSheetRows(const ProductionEntry& entry);

// One text placed on the page, in points from the page's top left.
struct SheetText {
  QRectF Box;
  QString Text;
  bool Heading = false;
};

// The page: A4 in points.
inline constexpr double SheetWidth = 595.0;
inline constexpr double SheetHeight = 842.0;

// Where the title and each row's label and value go on the one page.
QList<SheetText> LayOutSettingsSheet(const QList<SheetRow>& rows);

// Writes the laid-out sheet as a one-page PDF; the reason when it cannot.
QString WriteSettingsSheet(const QList<SheetText>& page, const QString& path);

// "Save settings sheet...": reads the generator in use afresh and writes its
// sheet to a file the operator chooses. The rows written; none when nothing
// was (the operator has been told why, or cancelled).
QList<SheetRow> SaveSettingsSheet(T_frmMain& form);

}  // namespace tessaline

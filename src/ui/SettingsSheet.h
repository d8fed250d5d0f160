#pragma once
// The settings sheet: a PDF page that records what a generator holds, for
// the papers that go with the job: where and by whom, the generator and the
// program, its settings in the window's words, whether an echo confirmed
// them, and a line to sign on. Laid out before it is painted, with the PDF's
// own font measures, so that the page can be checked without reading the PDF
// back.

#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>

#include "core/ProductionRecord.h"

class QWidget;

namespace tessaline {

class T_frmMain;

// The job a sheet is filed with, asked before each sheet. Site, node and
// technician are remembered for the next one; the notes belong to one unit
// and start empty each time. Its lengths are bounded, so that no row
// outgrows a page.
struct SheetJob {
  QString Site;
  QString Node;
  QString Technician;
  QString Notes;  // several lines
};

inline constexpr int SheetFieldMaxLength = 80;   // site, node, technician
inline constexpr int SheetNotesMaxLength = 600;  // characters of the notes
inline constexpr int SheetNotesMaxLines = 8;

// The notes cut to their bounds.
QString BoundedSheetNotes(const QString& notes);

SheetJob RememberedSheetJob();
void RememberSheetJob(const SheetJob& job);

// Asks for the job in a dialog that starts from `job`; false when cancelled.
bool AskSheetJob(QWidget* parent, SheetJob& job);

struct SheetRow {
  QString Label;
  QString Value;           // in a row of the bands' table: the low band's
  bool GapBefore = false;  // the first row of a group: the generator, the bands, the echo
  bool Banded = false;     // a row of the bands' table, with a column per band
  QString High{};          // the high band's value in such a row
};

// The rows for `entry`: the job, date and time, serial, path, hardware, the
// program's version, the TV standard by its name, the bands' settings as the
// window shows them in one table (a column per band, under a row that names
// them), and whether the echo of a write confirmed them.
QList<SheetRow> SettingsSheetRows(const ProductionEntry& entry, const SheetJob& job, const QString& version);

// A record's time ("2026-12-18T10:42:07+01:00") as the sheet shows it: the
// date and time in the window's language, with the time zone named.
QString SheetDateTime(const std::string& isoTime);

// The file name offered for a sheet: "settings-sheet-SIM-0001-2026-12-18.pdf";
// what a file name cannot hold in the serial becomes "_".
QString SettingsSheetFileName(const std::string& serial, const QDate& date);

// One text placed on a page, in points from the page's top left. A rule is
// a line to sign on, drawn along the bottom of its box.
struct SheetText {
  QRectF Box;
  QString Text;
  bool Heading = false;
  bool Rule = false;
  int Page = 0;  // from 0
};

// The page: A4 in points.
inline constexpr double SheetWidth = 595.0;
inline constexpr double SheetHeight = 842.0;
inline constexpr double SheetMargin = 56.0;  // about 2 cm
// The labels' column: as wide as the longest label on one line, within these.
inline constexpr double SheetLabelMinWidth = 148.0;
inline constexpr double SheetLabelMaxWidth = 230.0;

// Where the title, each row's label and value, and the signature lines go:
// each box as tall as its text wrapped to its width, all within the margins.
// A job's usual texts fit one page; a row that would cross the foot of the
// page starts another, so that nothing is cut.
QList<SheetText> LayOutSettingsSheet(const QList<SheetRow>& rows);

// The height `text` needs when drawn in its box's width on the sheet.
double SheetTextHeight(const SheetText& text);

// Writes the laid-out sheet as a PDF; the reason when it cannot.
QString WriteSettingsSheet(const QList<SheetText>& page, const QString& path);

// "Save settings sheet...": asks for the job and a file, reads the generator
// in use afresh, writes its sheet and says where. The rows written; none
// when nothing was (the operator has been told why, or cancelled).
QList<SheetRow> SaveSettingsSheet(T_frmMain& form);

}  // namespace tessaline

/*
 * Turns what a generator holds into a signed-off PDF in four stages: ask for the job and a file
 * name, read the generator, build a list of rows, then place and paint them. SaveSettingsSheet
 * drives the stages in that order, and each hands the next plain data: rows carry words without
 * positions, placed texts carry boxes and page numbers. Measuring and painting both break lines
 * through LayOutLines and set the page up through SetUpPage. A change to font, wrapping or
 * resolution made in only one of the two would leave text drawn outside the boxes reserved for it.
 */
#include "ui/SettingsSheet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTextLayout>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "core/Describe.h"
#include "ui/Dialogs.h"
#include "ui/Language.h"
#include "ui/uMain.h"

namespace tessaline {

namespace {

constexpr double ColumnGap = 6.0;
constexpr double TitleGap = 12.0;      // below the title
constexpr double RowGap = 3.0;         // between rows
constexpr double GroupGap = 9.0;       // before the generator, each band and the echo
constexpr double SignatureGap = 28.0;  // before the lines to sign on
constexpr double RuleHeight = 26.0;    // room to sign above a line
constexpr double HeadingPoints = 18.0;
constexpr double BodyPoints = 10.0;

// Prefix for the stored keys. Changing it loses the job details already saved under it.
const QString JobKey = QStringLiteral("SettingsSheet/");

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Tr(const char* source) { return QCoreApplication::translate("tessaline::SettingsSheet", source); }

// The only source of the sheet's fonts, so a text is measured and drawn at the same size and
// weight.
QFont SheetFont(bool heading) {
  QFont font(QStringLiteral("Helvetica"));
  font.setPointSizeF(heading ? HeadingPoints : BodyPoints);
  font.setBold(heading);
  return font;
}

// The PDF's own measures: one device unit a point, as the layout is.
void SetUpPage(QPdfWriter& pdf) {
  // At 72 units an inch one unit is one point, so boxes computed in points go to the painter
  // unscaled. The page margins are zero because the layout adds SheetMargin itself; a margin here
  // as well would shift every text twice.
  pdf.setResolution(72);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

// `text` broken into lines of its box's width: between words, or within a
// word too long for a line (a path, a serial). Returns the height taken.
double LayOutLines(QTextLayout& layout, const SheetText& text) {
  // QTextLayout does not break at a newline character, so each one becomes a line separator, which
  // it does honour. Without this, notes of several lines would run together.
  QString lines = text.Text;
  lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
  layout.setText(lines);
  layout.setFont(SheetFont(text.Heading));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  double height = 0.0;
  layout.beginLayout();
  // createLine() gives an invalid line once the text is used up, which ends the loop. Each line
  // gets its width before its height is read, since the width decides what falls on it. Positions
  // count from 0, so the caller chooses where the whole text goes when it draws.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(text.Box.width());
    line.setPosition(QPointF(0.0, height));
    height += line.height();
  }
  layout.endLayout();
  return height;
}

double TextHeight(const SheetText& text, QPaintDevice* device) {
  // A rule has no text to measure; its box is the room left for a signature, 26 points whatever
  // its width.
  if (text.Rule) return RuleHeight;
  QTextLayout layout(QString(), QFont(), device);
  return LayOutLines(layout, text);
}

// A PDF written nowhere, for its measures.
class MeasuringPage {
 public:
  MeasuringPage() : pdf_(&sink_) { SetUpPage(pdf_); }
  QPaintDevice* Device() { return &pdf_; }

 private:
  // Declared before pdf_, which keeps a pointer to it: members are built in this order and
  // destroyed in reverse, so the buffer outlives the writer.
  QBuffer sink_;
  QPdfWriter pdf_;
};

}  // namespace

QString BoundedSheetNotes(const QString& notes) {
  // Length is cut first, then lines, so both bounds hold in the result: 700 characters over ten
  // lines become at most 600, of which the first eight lines stay. Text within the bounds comes
  // back unchanged, and the dialog's change handler relies on that to come to rest.
  QStringList lines = notes.left(SheetNotesMaxLength).split(QLatin1Char('\n'));
  if (lines.size() > SheetNotesMaxLines) lines.resize(SheetNotesMaxLines);
  return lines.join(QLatin1Char('\n'));
}

SheetJob RememberedSheetJob() {
  // A key never stored reads as an empty string, so the first sheet starts with blank fields. The
  // last member, the notes, is left empty here.
  const QSettings settings;
  return {settings.value(JobKey + QStringLiteral("Site")).toString(),
          settings.value(JobKey + QStringLiteral("Node")).toString(),
          settings.value(JobKey + QStringLiteral("Technician")).toString(),
          {}};
}

void RememberSheetJob(const SheetJob& job) {
  QSettings settings;
  settings.setValue(JobKey + QStringLiteral("Site"), job.Site);
  settings.setValue(JobKey + QStringLiteral("Node"), job.Node);
  settings.setValue(JobKey + QStringLiteral("Technician"), job.Technician);
  // Notes an earlier version kept would reach the next unit's sheet.
  settings.remove(JobKey + QStringLiteral("Notes"));
}

bool AskSheetJob(QWidget* parent, SheetJob& job) {
  // The dialog lives on the stack and owns every widget made below, so their texts must be copied
  // out before this function returns.
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("SheetJobDialog"));
  dialog.setWindowTitle(Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Settings sheet: the job")));
  auto* form = new QFormLayout(&dialog);
  // Makes one line edit and its form row. setMaxLength bounds what is typed, while left() cuts a
  // stored value that is longer. The label arrives untranslated: QT_TRANSLATE_NOOP only marks it
  // for the translation tools, and Tr looks it up here.
  const auto field = [&dialog, form](const char* name, const char* label, const QString& value) {
    auto* edit = new QLineEdit(value.left(SheetFieldMaxLength), &dialog);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(SheetFieldMaxLength);
    form->addRow(Tr(label), edit);
    return edit;
  };
  QLineEdit* site = field("SheetSite", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Site"), job.Site);
  QLineEdit* node = field("SheetNode", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Node"), job.Node);
  QLineEdit* technician =
      field("SheetTechnician", QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Technician"), job.Technician);
  auto* notes = new QPlainTextEdit(BoundedSheetNotes(job.Notes), &dialog);
  notes->setObjectName(QStringLiteral("SheetNotes"));
  // Tab moves on to the buttons instead of entering a tab character, so the dialog can be worked
  // by keyboard alone.
  notes->setTabChangesFocus(true);
  // Bounded as typed, as the line edits are: no row outgrows a page.
  QObject::connect(notes, &QPlainTextEdit::textChanged, notes, [notes] {
    const QString bounded = BoundedSheetNotes(notes->toPlainText());
    // setPlainText below emits textChanged again and re-enters this handler. The second pass finds
    // the text already within its bounds and returns here, which ends the recursion.
    if (bounded == notes->toPlainText()) return;
    notes->setPlainText(bounded);
    // setPlainText puts the cursor at the start; without this, typing on after a cut would insert
    // before the first character.
    notes->moveCursor(QTextCursor::End);
  });
  form->addRow(Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Notes")), notes);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  dialog.setMinimumWidth(420);  // room for a site's name as typed
  if (dialog.exec() != QDialog::Accepted) return false;
  // Assigned only after OK, so a cancelled dialog leaves the caller's job as it was.
  job = {site->text(), node->text(), technician->text(), notes->toPlainText()};
  return true;
}

QList<SheetRow> SettingsSheetRows(const ProductionEntry& entry, const SheetJob& job, const QString& version) {
  // These rows appear for every entry, with or without settings. The `true` after the date and
  // time sets GapBefore and so parts the job from the generator's details.
  QList<SheetRow> rows = {
      {Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Site")), job.Site},
      {Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Node")), job.Node},
      {Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Technician")), job.Technician},
      {Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Notes")), job.Notes},
      {Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Date and time")), SheetDateTime(entry.Time), true},
      {Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Serial")), Text(entry.Serial)},
      {Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Path")), Text(entry.Path)},
      {Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Program")), QStringLiteral("Tessaline ") + version}};
  // An entry without settings skips the hardware, the TV standard and the bands' table, but still
  // gets its echo row.
  if (entry.Settings) {
    const TDeviceSettings& settings = *entry.Settings;
    const SettingsDescription shown = Describe(settings);
    const Standard* standard = shown.StandardOf;
    rows.append({Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Hardware")), QString::number(settings.Hardware)});
    // A standard with no description or no list text still prints its raw number: 7 would appear
    // as "unknown (7)", so the sheet does not hide what was read.
    rows.append({Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "TV standard")),
                 standard != nullptr && standard->ListText != nullptr
                     ? QString::fromLatin1(standard->ListText)
                     : Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "unknown (%1)")).arg(settings.TvStandard)});
    // One row per field, a column per band.
    const BandDescription& low = shown.Of(Band::Low);
    const BandDescription& high = shown.Of(Band::High);
    // Applies one formatting function to both bands, so the two columns cannot differ in wording
    // or number format. The `false, true` are GapBefore and Banded.
    const auto banded = [&rows, &low, &high](const char* label, const auto& value) {
      rows.append({Tr(label), value(low), false, true, value(high)});
    };
    // The table's heading is itself a banded row, which lines its two names up with the columns
    // below. Its label is empty.
    rows.append({QString(), Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Low band")), true, true,
                 Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "High band"))});
    banded(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "On/off"), [](const BandDescription& band) {
      return band.On == 1 ? Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "on"))
                          : Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "off"));
    });
    banded(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Channel"),
           [](const BandDescription& band) { return Text(band.Channel.value_or("")); });
    // A custom band, or one without a code, gives an empty string, and the layout then places no
    // text in that cell.
    banded(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Code"), [](const BandDescription& band) {
      return !band.Custom && band.Code ? QString::number(*band.Code) : QString();
    });
    banded(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Level (dBmV)"),
           [](const BandDescription& band) { return ShownNumber(Text(band.Level)); });
    banded(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Pilot1 (MHz)"),
           [](const BandDescription& band) { return ShownNumber(Text(band.Pilot1)); });
    banded(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Pilot2 (MHz)"),
           [](const BandDescription& band) { return ShownNumber(Text(band.Pilot2)); });
  }
  rows.append({Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Echo")),
               entry.Confirmed ? Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet",
                                                      "confirmed: the generator's echo carried every field written"))
                               : Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet",
                                                      "not confirmed: read from the generator; no write of these "
                                                      "settings was confirmed by its echo")),
               true});
  if (!entry.Message.empty())
    rows.append({Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Message")), Text(entry.Message)});
  return rows;
}

QString SheetDateTime(const std::string& isoTime) {
  // A time with an offset suffix keeps that offset, so the sheet shows the clock time of the
  // record and not one converted to this computer's zone.
  const QDateTime time = QDateTime::fromString(Text(isoTime), Qt::ISODate);
  // A time that cannot be parsed is shown as it was recorded rather than left out.
  if (!time.isValid()) return Text(isoTime);
  const QLocale locale(LanguageInUse());
  const int offset = time.offsetFromUtc();
  QString zone = QStringLiteral("UTC");
  if (offset != 0) {
    // The sign comes from the offset itself and the digits from its absolute value. An offset of
    // -1800 seconds has 0 whole hours, so a sign taken from the hours would be lost; here it gives
    // "UTC-00:30". An offset of 3600 gives "UTC+01:00".
    zone += QStringLiteral("%1%2:%3")
                .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
  }
  // The zone's name where the record's offset is the system zone's then.
  const QTimeZone system = QTimeZone::systemTimeZone();
  // The system zone is asked for its offset at the record's moment, not now, so a summer record
  // still matches when the sheet is made in winter. Where the offsets differ, the name would be
  // that of another zone and is left empty.
  const QString name =
      system.offsetFromUtc(time) == offset ? system.displayName(time, QTimeZone::LongName, locale) : QString();
  // The comparison with `zone` avoids a doubled "UTC (UTC)".
  if (!name.isEmpty() && name != zone) zone = QStringLiteral("%1 (%2)").arg(name, zone);
  return Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "%1, %2 %3"))
      .arg(locale.toString(time.date(), QLocale::LongFormat), time.time().toString(QStringLiteral("HH:mm:ss")), zone);
}

QString SettingsSheetFileName(const std::string& serial, const QDate& date) {
  QString name = Text(serial);
  // Letters, digits, "-" and "." are safe in a file name on every system.
  name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")), QStringLiteral("_"));
  // Without a serial the separator goes too, giving "settings-sheet-2026-12-18.pdf" with no double
  // dash. For a serial "SIM 01/A" the name part is "SIM_01_A".
  if (name.isEmpty()) return QStringLiteral("settings-sheet-%1.pdf").arg(date.toString(Qt::ISODate));
  return QStringLiteral("settings-sheet-%1-%2.pdf").arg(name, date.toString(Qt::ISODate));
}

double SheetTextHeight(const SheetText& text) {
  MeasuringPage page;
  return TextHeight(text, page.Device());
}

QList<SheetText> LayOutSettingsSheet(const QList<SheetRow>& rows) {
  // One measuring page serves the whole layout. Boxes get their left edge and width from the code
  // below, and `measured` fills in the height that follows from that width.
  MeasuringPage measuring;
  const auto measured = [&measuring](SheetText text) {
    text.Box.setHeight(TextHeight(text, measuring.Device()));
    return text;
  };
  const double right = SheetWidth - SheetMargin;
  const double bottom = SheetHeight - SheetMargin;
  // Labels on one line where the page allows: a language with long labels
  // would otherwise wrap every one of them and need a second page.
  double labelWidth = SheetLabelMinWidth;
  for (const SheetRow& row : rows) {
    QTextLayout layout(QString(), QFont(), measuring.Device());
    // Measured at the full page width, so a label shows its natural length before any column
    // narrows it. The widest line is rounded up and given one point more: 151.3 becomes 153.
    LayOutLines(layout, {QRectF(0.0, 0.0, SheetWidth, 0.0), row.Label});
    for (int line = 0; line < layout.lineCount(); ++line)
      labelWidth =
          std::max(labelWidth, std::ceil(layout.lineAt(line).naturalTextWidth()) + 1.0);  // no break at the edge
  }
  // A label wider than the cap wraps within 230 points, which keeps at least 247 points for the
  // values.
  labelWidth = std::min(labelWidth, SheetLabelMaxWidth);
  // With the narrowest label column this is 56 + 148 + 6 = 210, which leaves 539 - 210 = 329
  // points for a value.
  const double valueColumn = SheetMargin + labelWidth + ColumnGap;
  QList<SheetText> page;
  int pageIndex = 0;
  double y = SheetMargin;
  // Places a block of texts laid out from the top 0, after `gap`; a block
  // that does not fit below what is placed starts the next page.
  const auto place = [&](QList<SheetText> block, double gap) {
    double height = 0.0;
    // The block's tops count from 0, so the lowest bottom edge is its height, and the tallest of
    // label and values decides the room a row takes.
    for (const SheetText& text : block) height = std::max(height, text.Box.bottom());
    // Checked for the block as a whole, so a label never parts from its value. With the foot at
    // 786, a row 24 high at y = 770 would end at 794, so it moves to y = 56 on the next page. The
    // gap is dropped there, as nothing stands above it.
    if (y + gap + height > bottom) {
      ++pageIndex;
      y = SheetMargin;
      gap = 0.0;
    }
    y += gap;
    for (SheetText& text : block) {
      text.Box.translate(0.0, y);
      text.Page = pageIndex;
      page.append(text);
    }
    y += height;
  };
  place({measured({QRectF(SheetMargin, 0.0, right - SheetMargin, 0.0),
                   Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Tessaline settings sheet")), true})},
        0.0);
  y += TitleGap;
  // The bands' table splits the values' column in two.
  const double bandWidth = (right - valueColumn - ColumnGap) / 2.0;
  // With valueColumn at 210 each band gets (539 - 210 - 6) / 2 = 161.5 points, so the high band
  // starts at 377.5 and ends on the right margin.
  const double highColumn = valueColumn + bandWidth + ColumnGap;
  for (const SheetRow& row : rows) {
    QList<SheetText> block = {measured({QRectF(SheetMargin, 0.0, labelWidth, 0.0), row.Label})};
    if (row.Banded) {
      // Both cells start at the top of the same block, so they stay level with the label even when
      // one wraps to more lines than the other. An empty cell adds no text.
      for (const auto& [left, value] : {std::pair{valueColumn, row.Value}, std::pair{highColumn, row.High}}) {
        if (!value.isEmpty()) block.append(measured({QRectF(left, 0.0, bandWidth, 0.0), value}));
      }
    } else if (!row.Value.isEmpty()) {
      block.append(measured({QRectF(valueColumn, 0.0, right - valueColumn, 0.0), row.Value}));
    }
    place(block, row.GapBefore ? GroupGap : 0.0);
    // Added after placing, so the space between rows counts in the next row's check against the
    // foot of the page.
    y += RowGap;
  }
  // The lines to sign on, together, each with its label at its foot.
  QList<SheetText> signature;
  double top = 0.0;
  for (const char* line : {QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Signature"),
                           QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Date")}) {
    // The empty text with Rule set takes the fixed rule height, and the line is drawn only across
    // the values' column.
    signature.append(measured({QRectF(valueColumn, top, right - valueColumn, 0.0), QString(), false, true}));
    SheetText label = measured({QRectF(SheetMargin, 0.0, labelWidth, 0.0), Tr(line)});
    // The label is moved so that its bottom meets the rule: one 12 points high in the first
    // 26-point box starts at 14. The second pair starts at 29, so the block is 55 high.
    label.Box.moveTop(top + RuleHeight - label.Box.height());
    signature.append(label);
    top += RuleHeight + RowGap;
  }
  // Placed as a single block, so the signature and its date cannot fall on different pages.
  place(signature, SignatureGap);
  return page;
}

QString WriteSettingsSheet(const QList<SheetText>& page, const QString& path) {
  QPdfWriter pdf(path);
  pdf.setTitle(Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Tessaline settings sheet")));
  pdf.setCreator(QStringLiteral("Tessaline"));
  // Set before the painter begins, so the first page already has the measures the boxes were
  // computed for.
  SetUpPage(pdf);
  QPainter painter;
  if (!painter.begin(&pdf))
    return Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "%1 cannot be written"))
        .arg(QDir::toNativeSeparators(path));
  int pageIndex = 0;
  for (const SheetText& text : page) {
    // The writer starts with page 0 open, and a new page is added when the number changes. This
    // needs texts sorted by page with no number skipped, which is the order the layout appends
    // them in.
    if (text.Page != pageIndex) {
      pdf.newPage();
      pageIndex = text.Page;
    }
    if (text.Rule) {
      painter.drawLine(text.Box.bottomLeft(), text.Box.bottomRight());
      continue;
    }
    // Broken into lines as the layout measured them.
    QTextLayout layout(QString(), QFont(), &pdf);
    LayOutLines(layout, text);
    layout.draw(&painter, text.Box.topLeft());
  }
  // Ending the painter finishes the document, so a failure at this point is reported too. An empty
  // string is the sign of success, which the caller tests.
  if (!painter.end())
    return Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "%1 could not be completed"))
        .arg(QDir::toNativeSeparators(path));
  return {};
}

QList<SheetRow> SaveSettingsSheet(T_frmMain& form) {
  if (!form.DeviceConnected()) return {};  // the entry is disabled then
  SheetJob job = RememberedSheetJob();
  if (!AskSheetJob(&form, job)) return {};
  // Stored as soon as the dialog is accepted, so the details survive even when the file dialog is
  // cancelled or the read fails.
  RememberSheetJob(job);
  // The sheet is of the generator the file was named for.
  const GeneratorId chosen = form.Service.Current();
  const QString path = AskFileName(&form, FileDialogKind::Sheet,
                                   Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Save settings sheet")),
                                   SettingsSheetFileName(chosen.Serial, QDate::currentDate()));
  if (path.isEmpty()) return {};
  // Shows the reason and returns the empty list, so each failing step can leave with one
  // statement. Cancelling either dialog returns the same empty list without a message.
  const auto fail = [&form](const QString& why) {
    ShowMessage(&form, MessageKind::Error, Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "Error")),
                Tr(QT_TRANSLATE_NOOP("tessaline::SettingsSheet", "No settings sheet was saved: %1")).arg(why));
    return QList<SheetRow>();
  };
  // Events are still handled while the file dialog is open, so the generator in use may have
  // changed. The sheet would then carry one unit's serial and another's settings.
  if (form.Service.Current() != chosen) return fail(T_frmMain::NoLongerInUse(chosen));
  // The sheet records what the model now holds of the generator, read afresh.
  const SessionResult read = form.Service.Read();
  // Stops before the settings are fetched, so a failed read cannot put values from an earlier one
  // on the sheet.
  if (read.Outcome != SessionOutcome::Read) return fail(OperatorText(WordsFor(read).Message));
  const TDeviceSettings& held = form.Editor.Settings();
  ProductionEntry entry;
  entry.Time = LocalIsoTime(std::time(nullptr));
  entry.Serial = chosen.Serial;
  entry.Path = chosen.Path;
  entry.Settings = held;
  // Confirmed only when the generator still holds what its echo last confirmed.
  const std::optional<TDeviceSettings> confirmed = form.Service.LastConfirmed();
  // False when nothing was confirmed yet, and also when the settings read now differ from the
  // confirmed ones.
  entry.Confirmed = confirmed && SameEditableSettings(*confirmed, held);
  const QList<SheetRow> rows = SettingsSheetRows(entry, job, QCoreApplication::applicationVersion());
  const QString error = WriteSettingsSheet(LayOutSettingsSheet(rows), path);
  // The rows go back to the caller only once the file is complete.
  if (error.isEmpty()) {
    ShowSaved(&form, path);
    return rows;
  }
  return fail(error);
}

}  // namespace tessaline

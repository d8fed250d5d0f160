/*
 * Draws a row of panels side by side and presents each one to assistive technology as a static
 * text, although the panels are not widgets. PanelRect is the shared geometry: painting, clicks,
 * tooltips and the accessible positions all come from it. A changed text is stored first, then
 * repainted or announced, because the listener reads it back through PanelWords. The accessible
 * panels are made on first need and removed with the bar.
 */
#include "ui/StatusBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QToolTip>
#include <cstddef>
#include <utility>

namespace tessaline {

namespace {

// One panel as assistive technology sees it: a static text.
class PanelAccessible : public QAccessibleInterface {
 public:
  PanelAccessible(StatusBar* bar, int index) : bar_(bar), index_(index) {}

  // The guarded pointer turns null when the bar is destroyed, so an interface still held elsewhere
  // reports itself invalid instead of reaching into freed memory.
  bool isValid() const override { return !bar_.isNull(); }
  // A panel has no QObject of its own, so it is tied to the window through its parent interface.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return bar_ ? QAccessible::queryAccessibleInterface(bar_) : nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    return bar_ && kind == QAccessible::Name ? bar_->PanelWords(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!bar_) return {};
    const QRect panel = bar_->PanelRect(index_);
    // Accessibility positions are in screen coordinates, so the panel's corner is mapped from the
    // bar's own.
    return QRect(bar_->mapToGlobal(panel.topLeft()), panel.size());
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !bar_ || !bar_->isVisible();
    return state;
  }

 private:
  QPointer<StatusBar> bar_;
  int index_;
};

}  // namespace

// The bar with its panels as children.
class StatusBarAccessible : public QAccessibleWidget {
 public:
  explicit StatusBarAccessible(StatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

  int childCount() const override { return Bar()->PanelCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return QAccessible::accessibleInterface(PanelId(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i) {
      // Comparing pointers works because the cache gives back the same interface for an id each
      // time.
      if (QAccessible::accessibleInterface(PanelId(i)) == child) return i;
    }
    return -1;
  }
  QString text(QAccessible::Text kind) const override {
    // A name set on the bar itself wins; the translated default only fills an empty one.
    if (kind == QAccessible::Name && Bar()->accessibleName().isEmpty())
      return QCoreApplication::translate("tessaline::StatusBar", "Status bar");
    return QAccessibleWidget::text(kind);
  }

  // The panel's interface, registered with the accessibility cache once.
  static QAccessible::Id PanelId(const StatusBar* bar, int index) {
    std::vector<unsigned>& ids = bar->accessibleIds_;
    // The interfaces are registered together on the first request, so a panel's index is also the
    // position of its id. Registering again would give a panel a second identity.
    if (ids.empty()) {
      for (int i = 0; i < bar->PanelCount(); ++i) {
        ids.push_back(QAccessible::registerAccessibleInterface(new PanelAccessible(const_cast<StatusBar*>(bar), i)));
      }
    }
    return ids.at(static_cast<std::size_t>(index));
  }

 private:
  StatusBar* Bar() const { return static_cast<StatusBar*>(widget()); }
  QAccessible::Id PanelId(int index) const { return PanelId(Bar(), index); }
};

namespace {

QAccessibleInterface* StatusBarFactory(const QString&, QObject* object) {
  auto* bar = dynamic_cast<StatusBar*>(object);
  // Qt offers every object to the installed factories, so a null answer here passes the object on
  // to the others.
  return bar != nullptr ? new StatusBarAccessible(bar) : nullptr;
}

}  // namespace

// The size is taken from panels_ because the parameter has been moved from. That needs panels_ to
// be declared ahead of accessibleTexts_, as members are initialised in declaration order.
StatusBar::StatusBar(std::vector<Panel> panels, QWidget* parent)
    : QWidget(parent), panels_(std::move(panels)), accessibleTexts_(panels_.size()) {
  // A static local runs its initialiser once, so several bars still install a single factory.
  static const bool factoryInstalled = (QAccessible::installFactory(StatusBarFactory), true);
  (void)factoryInstalled;
}

StatusBar::~StatusBar() {
  // The accessibility cache owns the registered interfaces, so they are removed here by id. The
  // list is empty when none was ever requested.
  for (const unsigned id : accessibleIds_) QAccessible::deleteAccessibleInterface(id);
}

QString StatusBar::PanelText(int index) const { return panels_.at(static_cast<std::size_t>(index)).Text; }

void StatusBar::SetPanelText(int index, const QString& text) {
  // at() throws for an index out of range, a negative one included, since the cast turns it into a
  // very large number.
  panels_.at(static_cast<std::size_t>(index)).Text = text;
  update(PanelRect(index));
  AnnounceChange(index);
}

void StatusBar::SetPanelWidth(int index, int width) {
  Panel& panel = panels_.at(static_cast<std::size_t>(index));
  if (panel.Width == width) return;
  panel.Width = width;
  // The whole bar is repainted because a new width also moves the panels to the right of this one.
  update();
}

QString StatusBar::PanelWords(int index) const {
  const std::size_t at = static_cast<std::size_t>(index);
  // An owner-drawn panel has a picture in place of text, so its words are those set through
  // SetPanelAccessibleText.
  return panels_.at(at).OwnerDrawn ? accessibleTexts_.at(at) : panels_.at(at).Text;
}

void StatusBar::SetPanelAccessibleText(int index, const QString& text) {
  accessibleTexts_.at(static_cast<std::size_t>(index)) = text;
  AnnounceChange(index);
}

void StatusBar::AnnounceChange(int index) {
  // Returns before PanelId is called, so no interfaces are created while no assistive technology
  // is listening.
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(QAccessible::accessibleInterface(StatusBarAccessible::PanelId(this, index)),
                         QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

QRect StatusBar::PanelRect(int index) const {
  int left = 0;
  // The left edge is the sum of the widths before it: with widths 100 and 80, panel 1 covers x =
  // 100 to 179.
  for (int i = 0; i < index; ++i) left += panels_.at(static_cast<std::size_t>(i)).Width;
  // Row 0 is the bar's top edge line.
  return QRect(left, 1, panels_.at(static_cast<std::size_t>(index)).Width, height() - 1);
}

QRect StatusBar::TextRect(int index) const {
  // Inside the bevel, with a little room on either side.
  return PanelRect(index).adjusted(1, 1, -2, -1).adjusted(3, 0, -2, 0);
}

int StatusBar::PanelAt(const QPoint& point) const {
  for (int i = 0; i < PanelCount(); ++i) {
    // A panel of width 0 contains no point, so a hidden one cannot be hit. The top edge line and
    // the space after the last panel give -1.
    if (PanelRect(i).contains(point)) return i;
  }
  return -1;
}

bool StatusBar::PanelElided(int index) const {
  const Panel& panel = panels_.at(static_cast<std::size_t>(index));
  // Compares the full text with the text area, which is 8 pixels narrower than the panel: 92 for a
  // panel of 100.
  return !panel.OwnerDrawn && !panel.Text.isEmpty() &&
         fontMetrics().horizontalAdvance(panel.Text) > TextRect(index).width();
}

QString StatusBar::ShownText(int index) const {
  const QString& text = panels_.at(static_cast<std::size_t>(index)).Text;
  if (!PanelElided(index)) return text;
  const QFontMetrics metrics = fontMetrics();
  const QString ellipsis(QChar(0x2026));
  const int width = TextRect(index).width();
  // Room for the ellipsis is set aside first, so the words kept and the ellipsis fit together.
  const int room = width - metrics.horizontalAdvance(ellipsis);
  // Whole words read better than a word cut short: the outcome's first words
  // carry its news, and a click on the panel tells all of it.
  QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
  qsizetype cut = 0;
  for (qsizetype at = words.toNextBoundary(); at > 0; at = words.toNextBoundary()) {
    // Only the ends of words count; cutting at the start of the next word would leave a space
    // before the ellipsis. In "Write confirmed by echo" the ends are at 5, 15, 18 and 23. If the
    // first 15 characters fit and 18 do not, the result is "Write confirmed…".
    if (!(words.boundaryReasons() & QTextBoundaryFinder::EndOfItem)) continue;
    // Later cuts are longer still, so the search can stop at the first that does not fit.
    if (metrics.horizontalAdvance(text.left(at)) > room) break;
    cut = at;
  }
  // Not even the first word fits, so it is cut within the word.
  if (cut == 0) return metrics.elidedText(text, Qt::ElideRight, width);
  return text.left(cut) + ellipsis;
}

bool StatusBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int index = PanelAt(help->pos());
    // A drawn panel (the lamp) tells in its tooltip what it shows.
    const bool drawn = index >= 0 && panels_[static_cast<std::size_t>(index)].OwnerDrawn;
    // A text panel gets a tooltip only when its text is cut short, since otherwise it would repeat
    // what is on screen. The index is tested first because -1 must not reach the lookups.
    if (index >= 0 && (PanelElided(index) || (drawn && !PanelWords(index).isEmpty()))) {
      QToolTip::showText(help->globalPos(), drawn ? PanelWords(index) : PanelText(index), this, PanelRect(index));
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void StatusBar::mouseReleaseEvent(QMouseEvent* event) {
  const int index = PanelAt(event->position().toPoint());
  // The panel is the one under the cursor at release, and an unset handler is skipped, as calling
  // an empty std::function throws.
  if (event->button() == Qt::LeftButton && index >= 0 && OnPanelClicked) OnPanelClicked(index);
  QWidget::mouseReleaseEvent(event);
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(0, 0, width() - 1, 0);
  for (int i = 0; i < static_cast<int>(panels_.size()); ++i) {
    const Panel& panel = panels_[static_cast<std::size_t>(i)];
    const QRect rect = PanelRect(i);
    if (rect.width() <= 0) continue;  // hidden
    if (panel.OwnerDrawn) {
      if (OnDrawPanel) {
        // Keeps a pen, font or clip set by the callback from leaking into the panels drawn after
        // it.
        painter.save();
        OnDrawPanel(painter, i, rect);
        painter.restore();
      }
      continue;
    }
    // A sunken bevel one pixel wide, as a status bar panel has.
    const QRect bevel = rect.adjusted(1, 1, -2, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(bevel.topLeft(), bevel.topRight());
    painter.drawLine(bevel.topLeft(), bevel.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(bevel.bottomLeft(), bevel.bottomRight());
    painter.drawLine(bevel.topRight(), bevel.bottomRight());
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect text = TextRect(i);
    // ShownText has already shortened the text to this rectangle, so the panel's alignment applies
    // to what is actually shown.
    painter.drawText(text, static_cast<int>(panel.Alignment | Qt::AlignVCenter), ShownText(i));
  }
}

}  // namespace tessaline

/*
 * Gives marked line edits an accessible interface of their own, covering text, editing and, for
 * spin buttons, a value. What makes an edit a spin button is a SpinSource among its children,
 * looked up at each query, so role and value interface follow as soon as it is added. Reads come
 * straight from the live edit, and changes pass through Select, which refuses read-only edits and
 * bad ranges. When a spin button's text changes, a value event carries what its source reports at
 * that moment.
 */
#include "ui/EditAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QVariant>
#include <utility>

#include "ui/MarkedAccessible.h"

namespace tessaline {

namespace {

// A named array, since a string literal itself cannot be a template argument.
constexpr char Exposed[] = "tessalineExposedEdit";

// Holds a spin button's value source; a child of its edit.
class SpinSource : public QObject {
 public:
  // Being the edit's child, it is deleted with the edit and needs no other owner.
  SpinSource(QLineEdit* edit, std::function<SpinValue()> value) : QObject(edit), Value(std::move(value)) {}
  const std::function<SpinValue()> Value;
};

// Null for an edit that is no spin button. The class has no Q_OBJECT macro, so dynamic_cast has to
// tell it from the edit's other children.
const SpinSource* SpinOf(const QLineEdit* edit) {
  for (const QObject* child : edit->children()) {
    if (const auto* spin = dynamic_cast<const SpinSource*>(child)) return spin;
  }
  return nullptr;
}

// No value becomes an invalid QVariant, which differs from a value of 0.
QVariant Number(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }

class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface,
                       public QAccessibleValueInterface {
 public:
  // Whether it is a spin button is asked each time: Qt may make the
  // interface before the edit is marked as one.
  explicit EditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}
  static bool Serves(const QLineEdit&) { return true; }

  QAccessible::Role role() const override {
    return Spin() != nullptr ? QAccessible::SpinBox : QAccessible::EditableText;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    switch (type) {
      // Each cast moves the pointer to the right base subobject; a plain `this` turned into void*
      // would point at the wrong one.
      case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
      case QAccessible::EditableTextInterface: return static_cast<QAccessibleEditableTextInterface*>(this);
      case QAccessible::ValueInterface:
        // Null for a plain edit keeps callers away from the value methods below, which use Spin()
        // without a check.
        return Spin() != nullptr ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
      default: return QAccessibleWidget::interface_cast(type);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(kind);
  }

  // The text, its cursor and its selection.
  QString text(int startOffset, int endOffset) const override {
    // The end offset is exclusive: 1 to 3 of "12.5" is mid(1, 2), "2.".
    return Edit()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = *startOffset + Edit()->selectionLength();
  }
  // A line edit has a single selection, so adding one replaces what was selected.
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Edit()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) Edit()->setSelection(startOffset, endOffset - startOffset);
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    // No attributes are reported, and the range above makes the whole text one uniform run.
    return {};
  }
  // The edits are wide enough for their text, which therefore starts at the
  // left margin and never scrolls.
  QRect characterRect(int offset) const override {
    const QLineEdit* edit = Edit();
    const QString shown = edit->displayText();
    // The offset just past the last character has no box, so it gives an empty rectangle, as does
    // any offset in an empty edit.
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(edit->font());
    const QRect box = edit->contentsRect().marginsRemoved(edit->textMargins());
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    // Adds up what lies left of the character: with box.x() 0, a frame of 2, the margin of 2 and
    // 14 pixels of preceding text, it starts at 18.
    const int left = box.x() + frame + TextMargin + metrics.horizontalAdvance(shown.left(offset));
    const QRect local(left, box.y() + (box.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    // Assistive technology works in screen coordinates, so the corner is mapped while the size
    // stays.
    return {edit->mapToGlobal(local.topLeft()), local.size()};
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    (void)startIndex;
    Edit()->setCursorPosition(endIndex);
  }

  // Changes go the way typing goes, so the window hears them as typing; a
  // read-only edit takes none.
  void deleteText(int startOffset, int endOffset) override {
    if (!Select(startOffset, endOffset)) return;
    Edit()->del();
  }
  void insertText(int offset, const QString& text) override {
    // An empty range selects nothing and just places the cursor, so the insertion replaces no
    // text.
    if (!Select(offset, offset)) return;
    Edit()->insert(text);
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (!Select(startOffset, endOffset)) return;
    // insert() replaces the selection made by Select, so old and new text change in one step.
    Edit()->insert(text);
  }

  // The source is asked at every call and nothing is cached, so value, range and step follow the
  // model behind it.
  QVariant currentValue() const override { return Number(Spin()->Value().Current); }
  void setCurrentValue(const QVariant& value) override { (void)value; }
  QVariant maximumValue() const override { return Spin()->Value().Maximum; }
  QVariant minimumValue() const override { return Spin()->Value().Minimum; }
  QVariant minimumStepSize() const override { return Spin()->Value().Step; }

 private:
  static constexpr int TextMargin = 2;  // QLineEdit's own, left of the text

  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
  const SpinSource* Spin() const { return SpinOf(Edit()); }

  // Checks a range before any change and leaves it selected. For "12.5", 4 to 4 is accepted and
  // appends, while 2 to 5 is refused because it passes the 4 characters.
  bool Select(int startOffset, int endOffset) {
    if (Edit()->isReadOnly() || startOffset < 0 || endOffset < startOffset || endOffset > characterCount()) {
      return false;
    }
    Edit()->setSelection(startOffset, endOffset - startOffset);
    // insert() writes at the cursor, so an empty range needs it placed explicitly.
    if (startOffset == endOffset) Edit()->setCursorPosition(startOffset);
    return true;
  }
};

}  // namespace

void ExposeEdit(QLineEdit* edit) { MarkForInterface<QLineEdit, EditAccessible, Exposed>(edit); }

void ExposeAsSpinButton(QLineEdit* edit, std::function<SpinValue()> value) {
  ExposeEdit(edit);
  const auto* spin = new SpinSource(edit, std::move(value));
  // textChanged also fires when the program sets the text, so those changes are announced as well
  // as typing. With `spin` as context, the connection ends when it is destroyed.
  QObject::connect(edit, &QLineEdit::textChanged, spin, [edit, spin] {
    // Without assistive technology listening, the value source is not even asked.
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(edit, Number(spin->Value().Current));
    QAccessible::updateAccessibility(&event);
  });
}

}  // namespace tessaline

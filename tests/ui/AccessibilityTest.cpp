// What assistive technology and the eye get from the main window: every
// control named by its band and what it is, the status bar's lamp and
// generator in words, the codes' offsets, and cues that match what a
// control does. The tree is the one Qt's accessibility bridge hands to
// AT-SPI, read in-process.

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "device/SimulatedGenerator.h"
#include "ui/Dialogs.h"
#include "ui/SpinButton.h"
#include "ui/StatusBar.h"
#include "ui/uMain.h"
#include "WindowFixture.h"

using namespace tessaline;

namespace {

struct Node {
  QAccessible::Role Role;
  QString Name;
  QObject* Object;
};

// Every node below `root`, as a screen reader walks the tree.
void Walk(QAccessibleInterface* node, QList<Node>& found) {
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child == nullptr) continue;
    found.append({child->role(), child->text(QAccessible::Name), child->object()});
    Walk(child, found);
  }
}

QList<Node> Tree(QWidget* window) {
  QList<Node> found;
  Walk(QAccessible::queryAccessibleInterface(window), found);
  return found;
}

const Node* Find(const QList<Node>& tree, QObject* object) {
  for (const Node& node : tree) {
    if (node.Object == object) return &node;
  }
  return nullptr;
}

// The window on a generator with its factory settings, shown at once.
struct Window : testing::WindowFixture {
  explicit Window(bool plugged) : WindowFixture(SimulatedGenerator::FactorySettings(), plugged) { Form->show(); }
};

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsNamedByBandAndPurpose_data();
  void controlsNamedByBandAndPurpose();
  void noControlIsNamedByItsValue();
  void statusBarInWords();
  void codesExplainTheirOffsets();
  void onAndOffBothLookLikeButtons();
  void editsLookEditableExactlyWhenTheyAre();
  void editsAreHeardEditableExactlyWhenTheyAre();
  void levelsAreSpinButtonsWithTheirValue();
  void nothingHiddenAndEveryFrameNamed();
  void messageBoxesShowTheirTitleWhole();
};

void AccessibilityTest::controlsNamedByBandAndPurpose_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("role");
  const auto row = [](const char* control, const char* name, QAccessible::Role role) {
    QTest::newRow(control) << QString::fromLatin1(control) << QString::fromLatin1(name) << static_cast<int>(role);
  };
  row("cb_ChannelType", "TV standard", QAccessible::ComboBox);
  // A two-state button is a check box to assistive technology: checked is on.
  row("btn_LowOnOff", "Low band on/off", QAccessible::CheckBox);
  row("cb_PilotAero", "Low band channel", QAccessible::ComboBox);
  row("cb_PilotAeroCode", "Low band code", QAccessible::ComboBox);
  row("ed_PilotAeroF1", "Low band pilot 1, MHz", QAccessible::EditableText);
  row("ed_PilotAeroF2", "Low band pilot 2, MHz", QAccessible::EditableText);
  // A level with its arrows is a spin button.
  row("ed_PilotAeroLevel", "Low band level, dBmV", QAccessible::SpinBox);
  row("btn_HighOnOff", "High band on/off", QAccessible::CheckBox);
  row("cb_PilotMid", "High band channel", QAccessible::ComboBox);
  row("cb_PilotMidCode", "High band code", QAccessible::ComboBox);
  row("ed_PilotMidF1", "High band pilot 1, MHz", QAccessible::EditableText);
  row("ed_PilotMidF2", "High band pilot 2, MHz", QAccessible::EditableText);
  row("ed_PilotMidLevel", "High band level, dBmV", QAccessible::SpinBox);
}

void AccessibilityTest::controlsNamedByBandAndPurpose() {
  QFETCH(QString, control);
  QFETCH(QString, name);
  QFETCH(int, role);
  Window window(true);
  QVERIFY(window.Open());
  QObject* object = window.Form->findChild<QObject*>(control);
  QVERIFY(object != nullptr);
  const auto tree = Tree(window.Form.get());  // kept: Find points into it
  const Node* node = Find(tree, object);
  QVERIFY2(node != nullptr, "not reachable from the window");
  QCOMPARE(node->Name, name);
  QCOMPARE(static_cast<int>(node->Role), role);
}

void AccessibilityTest::noControlIsNamedByItsValue() {
  Window window(true);
  QVERIFY(window.Open());
  const QList<Node> tree = Tree(window.Form.get());
  int controls = 0;
  for (const Node& node : tree) {
    if (node.Role != QAccessible::ComboBox && node.Role != QAccessible::Button && node.Role != QAccessible::CheckBox &&
        node.Role != QAccessible::EditableText && node.Role != QAccessible::SpinBox) {
      continue;
    }
    ++controls;
    QVERIFY2(node.Name.contains(QLatin1String("band")) || node.Name == QLatin1String("TV standard"),
             qPrintable(node.Name));
  }
  QCOMPARE(controls, 17);  // 13 controls and the four level arrows
  for (const char* arrow : {"Low band level up", "Low band level down", "High band level up", "High band level down"}) {
    QVERIFY2(std::any_of(tree.begin(), tree.end(), [&](const Node& node) { return node.Name == QLatin1String(arrow); }),
             arrow);
  }
}

void AccessibilityTest::statusBarInWords() {
  Window window(false);
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.Form->SB1);
  QCOMPARE(bar->role(), QAccessible::StatusBar);
  QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Status bar"));
  QCOMPARE(bar->childCount(), 4);
  const auto tree = Tree(window.Form.get());
  QVERIFY(Find(tree, window.Form->SB1) != nullptr);
  const auto words = [&](int panel) { return bar->child(panel)->text(QAccessible::Name); };
  QCOMPARE(bar->indexOfChild(bar->child(2)), 2);
  QVERIFY(bar->child(1)->rect().width() == 19);
  QTRY_COMPARE(words(2), QStringLiteral("No generator connected"));
  QCOMPARE(words(1), QStringLiteral("Lamp: no generator connected"));

  window.Generator.Plug();
  window.Form->Service.Controller().DeviceNotice();
  QTRY_COMPARE(words(1), QStringLiteral("Lamp: generator connected"));
  QCOMPARE(words(2), QStringLiteral("SIM-0001  Hardware: 1"));
}

void AccessibilityTest::codesExplainTheirOffsets() {
  Window window(false);
  const QStringList offsets = {
      QStringLiteral("Pilot1 +5 kHz, Pilot2 +5 kHz"), QStringLiteral("Pilot1 -5 kHz, Pilot2 -5 kHz"),
      QStringLiteral("Pilot1 +5 kHz, Pilot2 -5 kHz"), QStringLiteral("Pilot1 -5 kHz, Pilot2 +5 kHz")};
  for (QComboBox* codes : {window.Form->cb_PilotAeroCode, window.Form->cb_PilotMidCode}) {
    for (int code = 0; code < 4; ++code) QCOMPARE(codes->itemData(code, Qt::ToolTipRole).toString(), offsets[code]);
    QVERIFY(codes->accessibleDescription().contains(QStringLiteral("code 3: ") + offsets[2]));
  }
}

void AccessibilityTest::onAndOffBothLookLikeButtons() {
  Window window(false);
  QPushButton* button = window.Form->btn_LowOnOff;
  QVERIFY(!button->isFlat());
  // "Off" is drawn as a raised button, not as a word on the window like a
  // flat button; "On" is pressed in, unlike "Off".
  const auto look = [button](bool on, bool flat) {
    button->setFlat(flat);
    button->setChecked(on);
    button->setText(on ? QStringLiteral("On") : QStringLiteral("Off"));
    return button->grab().toImage();
  };
  QVERIFY(look(false, false) != look(false, true));
  QVERIFY(look(false, false) != look(true, false));
  // With no generator the button takes no click, and its text says so: it
  // is drawn lighter than an enabled button's black.
  const auto darkestText = [](const QImage& image) {
    int darkest = 255;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
      for (int x = image.width() / 3; x < image.width() * 2 / 3; ++x) {
        darkest = std::min(darkest, image.pixelColor(x, y).lightness());
      }
    }
    return darkest;
  };
  QVERIFY(!button->isEnabled());
  const int disabled = darkestText(look(false, false));
  button->setEnabled(true);
  const int enabled = darkestText(look(false, false));
  QVERIFY2(disabled > enabled + 64, qPrintable(QStringLiteral("%1 against %2").arg(disabled).arg(enabled)));
  button->setFlat(false);
}

void AccessibilityTest::editsLookEditableExactlyWhenTheyAre() {
  Window window(true);
  T_frmMain& form = *window.Form;
  QVERIFY(window.Open());
  const QColor grey(235, 235, 235);
  const QColor white = QApplication::palette().color(QPalette::Base);
  QVERIFY(grey != white);
  // As drawn: right of any text, inside the frame.
  const auto fill = [](QLineEdit* edit) {
    return edit->grab().toImage().pixelColor(edit->width() - 4, edit->height() / 2);
  };
  for (QLineEdit* edit : {form.ed_PilotAeroF1, form.ed_PilotAeroF2, form.ed_PilotMidF1}) {
    QVERIFY(edit->isReadOnly());
    QCOMPARE(fill(edit), grey);
  }
  // A level may always be typed.
  for (QLineEdit* edit : {form.ed_PilotAeroLevel, form.ed_PilotMidLevel}) {
    QVERIFY(!edit->isReadOnly());
    QCOMPARE(fill(edit), white);
  }
  // "- Customized -" frees the band's pilots for typing: they turn white.
  form.cb_PilotAero->setCurrentIndex(0);
  emit form.cb_PilotAero->activated(0);
  QVERIFY(!form.ed_PilotAeroF1->isReadOnly());
  QCOMPARE(fill(form.ed_PilotAeroF1), white);
  QCOMPARE(fill(form.ed_PilotAeroF2), white);
  QCOMPARE(fill(form.ed_PilotMidF1), grey);
  // A channel again: read-only and grey.
  form.cb_PilotAero->setCurrentIndex(2);
  emit form.cb_PilotAero->activated(2);
  QVERIFY(form.ed_PilotAeroF1->isReadOnly());
  QCOMPARE(fill(form.ed_PilotAeroF1), grey);

  // A level is drawn in its colour only while it takes typing.
  const auto textSaturation = [](QLineEdit* edit) {
    const QImage image = edit->grab().toImage();
    QColor darkest = Qt::white;
    // Inside the frame, where the text starts.
    for (int y = 4; y < image.height() - 4; ++y) {
      for (int x = 4; x < image.width() / 2; ++x) {
        if (image.pixelColor(x, y).lightness() < darkest.lightness()) darkest = image.pixelColor(x, y);
      }
    }
    return darkest.hslSaturation();
  };
  QVERIFY(textSaturation(form.ed_PilotMidLevel) > 128);
  form.ed_PilotMidLevel->setEnabled(false);
  QVERIFY(textSaturation(form.ed_PilotMidLevel) < 32);
  QCOMPARE(fill(form.ed_PilotMidLevel), grey);

  // With no generator in use nothing takes typing, and nothing looks as if it did.
  Window idle(false);
  T_frmMain& empty = *idle.Form;
  QVERIFY(QTest::qWaitFor([&] { return !empty.ed_PilotAeroLevel->isEnabled(); }));
  for (QLineEdit* edit : {empty.ed_PilotAeroF1, empty.ed_PilotMidF2, empty.ed_PilotAeroLevel, empty.ed_PilotMidLevel}) {
    QVERIFY(!edit->isEnabled());
    QCOMPARE(fill(edit), grey);
  }
}

void AccessibilityTest::messageBoxesShowTheirTitleWhole() {
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessaline 1.4.0.8"));
  QWidget owner;
  owner.show();
  for (const QString& title : {QStringLiteral("About Tessaline"), QStringLiteral("Error")}) {
    int width = 0;
    QTimer::singleShot(0, [&width] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      width = box->width();
      box->close();
    });
    ShowMessage(&owner, MessageKind::Information, title, QStringLiteral("1"));
    QVERIFY2(width >= TitleWidth(title), qPrintable(QString::number(width)));
    // Room for the title with the display name, in a title bar's bold font.
    QFont bold = QApplication::font();
    bold.setBold(true);
    QVERIFY(width > QFontMetrics(bold).horizontalAdvance(title + QStringLiteral(" - Tessaline 1.4.0.8")));
  }
}

void AccessibilityTest::editsAreHeardEditableExactlyWhenTheyAre() {
  Window window(true);
  T_frmMain& form = *window.Form;
  QVERIFY(window.Open());
  // Editable and read-only, each the other's opposite.
  enum Heard { ReadOnly, Editable, Both };
  const auto heard = [](QLineEdit* edit) {
    const QAccessible::State state = QAccessible::queryAccessibleInterface(edit)->state();
    if (state.editable == state.readOnly) return Both;
    return state.editable ? Editable : ReadOnly;
  };
  // A band on a channel: its pilots come from the channel.
  for (QLineEdit* edit : {form.ed_PilotAeroF1, form.ed_PilotAeroF2, form.ed_PilotMidF1, form.ed_PilotMidF2}) {
    QVERIFY2(heard(edit) == ReadOnly, qPrintable(edit->objectName()));
  }
  QVERIFY(heard(form.ed_PilotAeroLevel) == Editable);
  QVERIFY(heard(form.ed_PilotMidLevel) == Editable);
  // "- Customized -" frees the band's pilots for typing, and they are heard so.
  form.cb_PilotAero->setCurrentIndex(0);
  emit form.cb_PilotAero->activated(0);
  QVERIFY(heard(form.ed_PilotAeroF1) == Editable);
  QVERIFY(heard(form.ed_PilotAeroF2) == Editable);
  QVERIFY(heard(form.ed_PilotMidF1) == ReadOnly);

  // Its text is read as shown; typing through the interface is typing, and
  // a read-only edit takes none.
  QAccessibleInterface* pilot = QAccessible::queryAccessibleInterface(form.ed_PilotAeroF1);
  QAccessibleTextInterface* text = pilot->textInterface();
  QVERIFY(text != nullptr);
  QCOMPARE(text->text(0, text->characterCount()), form.ed_PilotAeroF1->text());
  QCOMPARE(pilot->text(QAccessible::Value), form.ed_PilotAeroF1->text());
  QSignalSpy typed(form.ed_PilotAeroF1, &QLineEdit::textEdited);
  pilot->editableTextInterface()->replaceText(0, text->characterCount(), QStringLiteral("55.25"));
  QCOMPARE(form.ed_PilotAeroF1->text(), QStringLiteral("55.25"));
  QCOMPARE(typed.count(), 1);
  const QString held = form.ed_PilotMidF1->text();
  QAccessible::queryAccessibleInterface(form.ed_PilotMidF1)
      ->editableTextInterface()
      ->insertText(0, QStringLiteral("1"));
  QCOMPARE(form.ed_PilotMidF1->text(), held);
}

void AccessibilityTest::levelsAreSpinButtonsWithTheirValue() {
  Window window(true);
  T_frmMain& form = *window.Form;
  QAccessibleValueInterface* before = QAccessible::queryAccessibleInterface(form.ed_PilotAeroLevel)->valueInterface();
  QVERIFY(before != nullptr);
  QVERIFY(window.Open());
  for (QLineEdit* edit : {form.ed_PilotAeroLevel, form.ed_PilotMidLevel}) {
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(edit)->valueInterface();
    QVERIFY(value != nullptr);
    QCOMPARE(value->minimumValue().toDouble(), 10.0);
    QCOMPARE(value->maximumValue().toDouble(), 30.0);
    QCOMPARE(value->minimumStepSize().toDouble(), form.Editor.LevelStep());
    QVERIFY(value->minimumStepSize().toDouble() > 0.0);
    QCOMPARE(value->currentValue().toDouble(), edit->text().toDouble());
  }
  // An arrow moves the value by a step, and the interface follows.
  QAccessibleValueInterface* low = QAccessible::queryAccessibleInterface(form.ed_PilotAeroLevel)->valueInterface();
  const double start = low->currentValue().toDouble();
  form.sb_PilotAeroLevel->UpButton->OnStep();
  QTRY_COMPARE(low->currentValue().toDouble(), start + form.Editor.LevelStep());
  QCOMPARE(low->currentValue().toDouble(), form.ed_PilotAeroLevel->text().toDouble());
  // A value set from outside reaches nothing: a level goes only by Enter.
  const int written = window.Generator.WritesTaken();
  QVERIFY(written > 0);
  low->setCurrentValue(20.0);
  QCOMPARE(form.ed_PilotAeroLevel->text().toDouble(), start + form.Editor.LevelStep());
  QCOMPARE(window.Generator.WritesTaken(), written);

  // Nothing to tell before any generator was read.
  Window idle(false);
  QVERIFY(
      !QAccessible::queryAccessibleInterface(idle.Form->ed_PilotMidLevel)->valueInterface()->currentValue().isValid());
}

void AccessibilityTest::nothingHiddenAndEveryFrameNamed() {
  Window window(true);
  T_frmMain& form = *window.Form;
  QVERIFY(window.Open());
  const QList<Node> tree = Tree(&form);
  QVERIFY(Find(tree, form.cb_ChannelType) != nullptr);
  QVERIFY2(Find(tree, form.st_Log) == nullptr, "the hidden status text is in the tree");
  // Each node shown, and found again through its parent.
  QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&form)};
  int nodes = 0;
  while (!pending.isEmpty()) {
    QAccessibleInterface* parent = pending.takeLast();
    for (int i = 0; i < parent->childCount(); ++i) {
      QAccessibleInterface* child = parent->child(i);
      QVERIFY(child != nullptr);
      ++nodes;
      QVERIFY2(!child->state().invisible, qPrintable(child->text(QAccessible::Name)));
      QCOMPARE(child->parent(), parent);
      QCOMPARE(parent->indexOfChild(child), i);
      pending.append(child);
    }
  }
  QCOMPARE(nodes, tree.size());
  const auto name = [&](QWidget* frame) {
    const Node* node = Find(tree, frame);
    return node != nullptr ? node->Name : QStringLiteral("(not in the tree)");
  };
  QCOMPARE(name(form.Panel1), QStringLiteral("Low band"));
  QCOMPARE(name(form.Panel2), QStringLiteral("High band"));
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"

// What keeps the window from sending what the operator did not mean, seen
// as the operator sees it (widgets found by name, the generator's own
// record): typing left by Tab, Shift+Tab or Esc goes back, and undo goes
// back to the last confirmed write only.

#include <QAction>
#include <QLineEdit>
#include <QtTest>

#include "WindowFixture.h"

using namespace tessaline;
using namespace tessaline::testing;

namespace {

QLineEdit* HighLevelEdit(QWidget& form) { return form.findChild<QLineEdit*>(QStringLiteral("ed_PilotMidLevel")); }

// Types `text` over the edit's text and presses Enter in it.
void Enter(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

class WriteGuardsTest : public QObject {
  Q_OBJECT

 private slots:
  void leavingAnEditPutsBackWhatTheGeneratorHolds_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
  }

  void leavingAnEditPutsBackWhatTheGeneratorHolds() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WindowFixture window;
    QVERIFY(window.Open());
    QLineEdit* edit = HighLevelEdit(*window.Form);
    QVERIFY(edit);
    const QString held = edit->text();
    const TDeviceSettings before = window.Generator.Settings();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("22"));
    QCOMPARE(edit->text(), QStringLiteral("22"));
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit->text(), held);
    // Nor does the typing go out with the next Enter.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::qWait(50);
    QVERIFY(SameEditableSettings(window.Generator.Settings(), before));
  }

  // A change that was not confirmed is no write to undo: undo still goes
  // back to what the generator held before the last confirmed one.
  void undoSkipsAChangeThatWasNotConfirmed() {
    WindowFixture window;
    QVERIFY(window.Open());
    QLineEdit* edit = HighLevelEdit(*window.Form);
    auto* undo = window.Form->findChild<QAction*>(QStringLiteral("a_Undo"));
    QVERIFY(edit && undo);
    const int original = window.Generator.Settings().HighLevel;
    Enter(edit, QStringLiteral("22"));
    QTRY_COMPARE_WITH_TIMEOUT(int(window.Generator.Settings().HighLevel), 22, WindowFixture::WaitMs);

    // Taken and answered, but not stored: the echo tells it was not written.
    SimulatedMisbehaviour failing;
    failing.IgnoreWrites = true;
    window.Generator.SetMisbehaviour(failing);
    Enter(edit, QStringLiteral("28"));
    QCOMPARE(int(window.Generator.Settings().HighLevel), 22);
    window.Generator.SetMisbehaviour({});

    QTRY_VERIFY_WITH_TIMEOUT(undo->isEnabled(), WindowFixture::WaitMs);
    undo->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(int(window.Generator.Settings().HighLevel), original, WindowFixture::WaitMs);
  }
};

int main(int argc, char** argv) {
  return RunWithPrivateSettings<WriteGuardsTest>(argc, argv, "tessaline-write-guards-tests");
}

#include "WriteGuardsTest.moc"

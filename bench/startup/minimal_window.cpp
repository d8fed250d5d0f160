// The yardstick of the start-up benchmark: the least a Qt Widgets program
// does to show a window that draws text, one label and one drop-down list in
// the tool's window font, since any window with text pays for its fonts.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "hooks/ExitWhenShown.h"
#include "ui/WindowFont.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFont(tessaline::WindowFont());
  window.setFixedSize(411, 252);
  QLabel label(QStringLiteral("TV standard:"), &window);
  label.move(10, 13);
  QComboBox list(&window);
  list.addItems({QStringLiteral("NTSC"), QStringLiteral("PAL B/G"), QStringLiteral("PAL D/K")});
  list.setGeometry(85, 9, 120, 21);
  ExitWhenShown(window);
  window.show();
  return QApplication::exec();
}

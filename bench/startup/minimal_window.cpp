// The yardstick of the start-up benchmark: the least a Qt Widgets program
// does to show one empty window.

#include <QApplication>
#include <QWidget>

#include "ExitWhenShown.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  ExitWhenShown(window);
  window.show();
  return QApplication::exec();
}

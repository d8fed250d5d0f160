#pragma once
// The window font: "MS Sans Serif" 8 pt at 96 dpi, or the nearest sans face.
// The condensed face keeps the widest item, 175/1101MHz, inside its 100-pixel
// list. Header-only: the start-up benchmark's yardstick draws in it too.

#include <QFont>
#include <QString>

namespace tessaline {

inline QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

}  // namespace tessaline

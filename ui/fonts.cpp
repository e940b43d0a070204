#include "ui/fonts.h"

#include <QStringList>

namespace quellmar::ui {

QFont SongFont(int pixel_height, QFont::Weight weight) {
  QFont font;
  // Windows, then macOS, then the free faces of Linux distributions.
  font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("NSimSun"),
                    QStringLiteral("Songti SC"), QStringLiteral("AR PL UMing CN"),
                    QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Serif CJK")});
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(pixel_height);
  font.setWeight(weight);
  return font;
}

// Chinese editions of Windows draw dialogs in 宋体 at 12 pixels.
QFont DefaultGuiFont() { return SongFont(12, QFont::Normal); }

}  // namespace quellmar::ui

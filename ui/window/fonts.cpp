/*
 * Chooses the window's fonts from a fixed list of Chinese families, and gives a warning text when
 * no installed font covers Simplified Chinese.
 */
#include "ui/window/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace quellmar::ui {

QFont SongFont(int pixel_height, QFont::Weight weight) {
  QFont font;
  // Windows, then macOS, then the free faces of Linux distributions.
  font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("NSimSun"),
                    QStringLiteral("Songti SC"), QStringLiteral("AR PL UMing CN"),
                    QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Serif CJK"),
                    QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")});
  // Guides Qt's choice only when none of the families above is installed.
  font.setStyleHint(QFont::Serif);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  // Pixels, not points, so the size does not change with the screen's DPI.
  font.setPixelSize(pixel_height);
  font.setWeight(weight);
  return font;
}

// Chinese editions of Windows draw dialogs in 宋体 at 12 pixels.
QFont DefaultGuiFont() { return SongFont(12, QFont::Normal); }

QString MissingChineseFontWarning() {
  // Asks for any family that supports Simplified Chinese, not just those SongFont lists, because
  // Qt can fall back to others. The font database needs the GUI application to exist first.
  if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) return {};
  return QStringLiteral(
      "quellmar: 没有能显示中文的字体，请安装 fonts-noto-cjk 或 fonts-arphic-uming。/ no installed "
      "font can show Chinese text; install fonts-noto-cjk or fonts-arphic-uming.");
}

}  // namespace quellmar::ui

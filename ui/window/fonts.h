// The fonts of the window.
#pragma once

#include <QFont>
#include <QString>

namespace quellmar::ui {

// 宋体 (SimSun) where it is installed, else the nearest Song/Ming face, else
// any Chinese face. Drawn without antialiasing, fully hinted: one colour per
// glyph pixel, as on the desktop the window was drawn for, and the embedded
// bitmaps of faces that have them (AR PL UMing) at the sizes they were made for.
QFont SongFont(int pixel_height, QFont::Weight weight);

// What the controls without a font of their own use.
QFont DefaultGuiFont();

// Empty when an installed font can draw Chinese; else one line for standard
// error, in Chinese and English, naming the packages to install.
QString MissingChineseFontWarning();

}  // namespace quellmar::ui

// The fonts of the window.
#pragma once

#include <QFont>

namespace quellmar::ui {

// 宋体 (SimSun) where it is installed, else the nearest Song/Ming face.
QFont SongFont(int pixel_height, QFont::Weight weight);

// What the controls without a font of their own use.
QFont DefaultGuiFont();

}  // namespace quellmar::ui

// The colours of the three schemes of the XP look, one table for all.
#pragma once

#include <QColor>

namespace quellmar::ui {

struct Gradient {
  QColor top;  // or left, across a vertical scroll bar
  QColor bottom;
};

struct XpScheme {
  const char* name;
  QColor face;  // dialog background
  QColor text;  // window and button text
  QColor disabled_text;
  QColor button_border;    // 1 px, 3 px corner radius
  QColor button_face[3];   // top, 86 %, bottom
  QColor pressed_face[3];  // top, from 8 % to 94 %, bottom
  Gradient hover_glow;     // 2 px inside the border
  Gradient focus_ring;     // 2 px inside the border of the default or focused button
  QColor disabled_border;
  QColor disabled_face;
  QColor edit_border;    // 1 px, flat
  QColor static_border;  // the label's one-pixel line
  QColor selection;
  QColor selected_text;
  Gradient track;   // across the bar
  QColor thumb[2];  // across the thumb
  QColor thumb_hover[2];
  QColor thumb_pressed[2];
  QColor thumb_border;
  QColor grip_light;
  QColor grip_shadow;
  QColor arrow_fill[2];  // top, bottom
  QColor arrow_hover[2];
  QColor arrow_pressed[2];
  QColor arrow_glyph;
};

// Style 1 blue, 2 olive green, 3 silver; nullptr for any other number.
const XpScheme* XpSchemeForStyle(int style);

}  // namespace quellmar::ui

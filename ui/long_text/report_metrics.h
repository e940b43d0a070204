// The result field's measures: the window gives the field these, and the long
// report's layout takes them until the field's document tells otherwise.
#pragma once

namespace quellmar::ui::report_metrics {

// In pixels, frame included.
inline constexpr int kFieldWidth = 320;

// One line every 16 pixels, as with 宋体: the taller lines of other CJK faces
// (Noto CJK's are 23 pixels) would push the report's first line out of view.
inline constexpr int kLinePitch = 16;

}  // namespace quellmar::ui::report_metrics

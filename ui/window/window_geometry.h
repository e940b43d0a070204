// Where the window and its controls go, in pixels of the client area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "ui/long_text/report_metrics.h"

namespace quellmar::ui::geometry {

inline constexpr QSize kClientSize(410, 233);
inline constexpr QPoint kStoredPosition(50, 50);

inline constexpr QRect kContactField(277, 211, 130, 18);
inline constexpr QRect kResultField(45, 55, report_metrics::kFieldWidth, 140);
inline constexpr QRect kCalculateButton(249, 13, 80, 32);
inline constexpr QRect kNameField(73, 16, 130, 28);
inline constexpr QRect kCreditLabel(0, 209, 410, 24);

// A sunken 3-D edge is two pixels on each side.
inline constexpr int kSunkenEdgeWidth = 2;

// A single-line field is never shorter than one line of its font plus its edges.
constexpr int SingleLineFieldHeight(int requested, int font_line_height) {
  const int needed = font_line_height + 2 * kSunkenEdgeWidth;
  return requested < needed ? needed : requested;
}

// The window's frame centred on the screen, halves rounded down.
constexpr QPoint CentredTopLeft(const QRect& screen, const QSize& frame) {
  return {screen.left() + (screen.width() - frame.width()) / 2,
          screen.top() + (screen.height() - frame.height()) / 2};
}

}  // namespace quellmar::ui::geometry

// When a name or a report counts as long, and what changes then: every
// comparison with these thresholds is one of the functions below. Lengths are
// UTF-16 code units (QString::size()), as Qt counts them. Below the
// thresholds the window behaves as Qt's own fields and a calculation at once
// do; above them it stays responsive for names of megabytes.
#pragma once

#include <QtGlobal>

namespace quellmar::ui::long_text {

// A name of at least this length is calculated on a thread of its own, so
// that the window goes on repainting and taking keys meanwhile. Shorter ones
// take under 20 ms and are calculated at once, as they always were.
inline constexpr qsizetype kCalculatedAsideFrom = qsizetype(1) << 17;

constexpr bool IsCalculatedAside(qsizetype name_length) {
  return name_length >= kCalculatedAsideFrom;
}

// A name of at least this length is held by the name field itself, and Qt's
// field is given only a window of it around the caret: Qt's field shapes its
// whole text on every paint, caret blink and key.
inline constexpr qsizetype kNameWindowedFrom = 4096;

constexpr bool IsNameWindowed(qsizetype name_length) { return name_length >= kNameWindowedFrom; }

// A report longer than this is shown with the result field's own layout
// (ReportLayout) instead of Qt's, which itemizes and shapes a whole paragraph
// at once. In that layout a paragraph longer than this, counted with its
// paragraph separator as QTextBlock::length() counts it, is laid out line by
// line; shorter ones as Qt lays them out.
inline constexpr qsizetype kLongReportAbove = 4096;

constexpr bool UsesLongLayout(qsizetype report_length) { return report_length > kLongReportAbove; }

constexpr bool IsLongParagraph(qsizetype length_with_separator) {
  return length_with_separator > kLongReportAbove;
}

}  // namespace quellmar::ui::long_text

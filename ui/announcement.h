// What a screen reader is told after a calculation, taken from the report the
// result field shows: the score line and the verdict (the name the user has
// just typed is not read back), or the whole report for a reserved name,
// whose verdict repeats the name.
#pragma once

#include <QString>

namespace quellmar::ui {

// `report` as the field shows it (LF line breaks); empty for the empty-name
// warning, which the message box says itself.
QString AnnouncementFor(const QString& report);

}  // namespace quellmar::ui

// What a screen reader is told after a calculation, and how it is told.
#pragma once

#include <QString>

class QWidget;

namespace quellmar::ui {

// What to say, taken from the report the result field shows: the score line
// and the verdict (the name the user has just typed is not read back), or the
// whole report for a reserved name, whose verdict repeats the name. `report`
// as the field shows it (LF line breaks); empty for the empty-name warning,
// which the message box says itself.
QString AnnouncementFor(const QString& report);

// Says `text` to screen readers without moving the focus. Qt 6.8 and later
// announce it through Qt's announcement event. Older Qt has no such event,
// and the description change it sends carries the object instead of the text,
// which Orca cannot speak: there an invisible notification, a child of
// `window` named "announcer", appears with the text as its name.
void Announce(QWidget& window, const QString& text);

}  // namespace quellmar::ui

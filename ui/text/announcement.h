// What a screen reader is told after a calculation, and how it is told.
#pragma once

#include <QString>

#include "score/report.h"

class QWidget;

namespace quellmar::ui {

// What to say after the calculation of `report`: the score and the verdict
// (the name the user has just typed is not read back), or the whole report
// for a reserved name, whose verdict repeats the name; each part as the
// report field shows it (ToFieldText), one space between them. Empty for the
// empty-name warning, which the message box says itself.
QString AnnouncementFor(const Report& report, const QString& name = {},
                        const Text& name_bytes = {});

// Says `text` to screen readers without moving the focus. Qt 6.8 and later
// announce it through Qt's announcement event. Older Qt has no such event,
// and the description change it sends carries the object instead of the text,
// which Orca cannot speak: there an invisible notification, a child of
// `window` named "announcer", appears with the text as its name.
void Announce(QWidget& window, const QString& text);

}  // namespace quellmar::ui

// What assistive technology reads of the name field: the whole name, with
// the caret and selection where they are in it, however little of a long
// name Qt's field holds. Answered as Qt answers for its own line edit.
#pragma once

class QAccessibleInterface;

namespace quellmar::ui {

class NameField;

QAccessibleInterface* NewNameFieldAccessible(NameField* field);

// Qt's field tells assistive technology of its edits and caret in terms of
// the text it holds; from here on they are told in terms of the whole name.
// Once per process.
void TellNameFieldEventsInWholeName();

}  // namespace quellmar::ui

// Between the window's QString and the core's GBK bytes. Which bytes a name
// has is the core's rule (score/name_encoding.h); this only hands QString's
// UTF-16 to it and back.
#pragma once

#include <QString>

#include "score/score.h"

namespace quellmar::ui {

Text ToGbk(const QString& text);

// Bytes that no name has each become U+FFFD.
QString FromGbk(const Text& text);

// A report's CR LF line breaks as the line breaks of a text field.
QString ToFieldText(const Text& report);

}  // namespace quellmar::ui

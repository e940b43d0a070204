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

// A report as a text field (or a terminal) shows it: the report's own CR LF
// line breaks become line breaks, while the name's line breaks and other
// control characters are shown, not obeyed, so that the shown name is the
// scored one and no name can add lines of its own to the report.
QString ToFieldText(const Text& report);

// The same for a report of the name `name`, whose bytes are `name_bytes`
// (ToGbk(name)): where the report holds exactly these bytes as its name and
// they read back as `name` itself, the name is shown from `name`, without
// decoding megabytes again. Shows exactly what ToFieldText(report) shows.
QString ToFieldText(const Text& report, const QString& name, const Text& name_bytes);

// `text` with every control character made visible: C0 controls and DEL as
// their pictures (U+2400..U+2421: LF is shown as ␊), C1 controls and the line
// and paragraph separators as <U+0085>, <U+2028>.
QString ShowControlCharacters(const QString& text);

}  // namespace quellmar::ui

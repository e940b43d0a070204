// Between the window's QString and the core's GBK bytes. Which bytes a name
// has is the core's rule (score/name_encoding.h); this only hands QString's
// UTF-16 to it and back.
#pragma once

#include <QString>
#include <cstddef>

#include "score/report.h"
#include "score/score.h"

namespace quellmar::ui {

Text ToGbk(const QString& text);

// Bytes that no name has each become U+FFFD.
QString FromGbk(const Text& text);

// A text as a text field (or a terminal) shows it: its CR LF line breaks
// become line breaks, other control characters are shown, not obeyed.
QString ToFieldText(const Text& text);

// The bytes [begin, begin + size) of `report` as the field shows them: the
// report's own line breaks are obeyed, while the name's line breaks and
// other control characters are shown, so that the shown name is the scored
// one and no name can add lines of its own to the report. Where the report's
// name is `name_bytes` and these read back as `name`, the name is shown from
// `name`, without decoding megabytes again; it looks the same either way.
QString ToFieldText(const Report& report, std::size_t begin, std::size_t size,
                    const QString& name = {}, const Text& name_bytes = {});

// The whole report so.
QString ToFieldText(const Report& report, const QString& name = {}, const Text& name_bytes = {});

// `text` with every control character made visible: C0 controls and DEL as
// their pictures (U+2400..U+2421: LF is shown as ␊), C1 controls and the line
// and paragraph separators as <U+0085>, <U+2028>.
QString ShowControlCharacters(const QString& text);

}  // namespace quellmar::ui

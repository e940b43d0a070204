// Between the window's QString and the core's GBK bytes.
//
// Every character that code page 936 represents gets exactly its CP936 bytes
// (as Windows gives them, so a name scores the same there and here). Any other
// character gets its GB18030 sequence rather than a '?', so two different
// names never collapse into one: four bytes for most, two for a few such as
// 'ǹ' (A8BF), always bytes that CP936 does not use, and decoding reverses both.
//
// Some things a QString can hold have no place in a name's bytes: a lone
// surrogate (half of a character), NUL (a Text has none), and 24 private-use
// code points (U+E78D..U+E796 and others) that GB18030-2005 left without a
// code. Each becomes U+FFFD, the replacement character, and the report shows
// it as '�': the report always shows exactly the name that was scored.
#pragma once

#include <QString>

#include "score/score.h"

namespace quellmar::ui {

Text ToGbk(const QString& text);

// Bytes that are neither CP936 nor a GB18030 four-byte sequence (the core
// never produces them) each become U+FFFD.
QString FromGbk(const Text& text);

// A report's CR LF line breaks as the line breaks of a text field.
QString ToFieldText(const Text& report);

}  // namespace quellmar::ui

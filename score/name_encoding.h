// Which bytes a name has: the one rule that the window, the command line and
// anything else that scores a name share.
//
// 1. A character that Microsoft's code page 936 has gets exactly its bytes, as
//    Windows gives them (user-defined areas, 0x80 for '€' and 0xFF for U+F8F5
//    included), so a name scores the same there and here. No best fit: a
//    character outside the table never borrows a look-alike's bytes.
// 2. Any other character gets its GB18030 bytes (four for most) as the 2005
//    edition gives them, on every ICU release: the 18 characters that the
//    2022 edition moved to two-byte codes keep their four-byte ones
//    (U+9FB4 82359037, U+FE10 84318236; see gb18030_2005_codes.h)...
// 3. ...unless those are two bytes that code page 936 gives another character
//    (䶮 U+4DAE has FE9F in GB18030, which Windows reads as U+E863). Such a
//    character takes the GB18030 bytes of the very character it collides with
//    (U+E863's 0x8336CF39), which that one never uses, since it has its code
//    page 936 bytes: the two swap.
//
// So no two different names share bytes, and decoding inverts encoding. What
// has no bytes in a Text, NUL and half of a surrogate pair, is encoded as
// U+FFFD, so the report shows '�' where the name had one of them.
#pragma once

#include <string>
#include <string_view>

#include "score/score.h"

namespace quellmar {

// The name's bytes, for any UTF-16 text.
Text NameToGbk(std::u16string_view name);

// The name that has these bytes. A byte that no rule above produces, or a
// sequence that names no character, stands as one U+FFFD per byte.
std::u16string GbkToName(std::string_view bytes);

}  // namespace quellmar

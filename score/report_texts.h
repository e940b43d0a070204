// The report's fixed texts, as GBK bytes (the UTF-8 form stands beside each).
#pragma once

#include <array>
#include <string_view>

namespace quellmar::report_texts {

// 你还没写姓名吧？
inline constexpr std::string_view kEmptyNameWarning =
    "\xC4\xE3\xBB\xB9\xC3\xBB\xD0\xB4\xD0\xD5\xC3\xFB\xB0\xC9\xA3\xBF";

// 姓名：
inline constexpr std::string_view kNameLabel = "\xD0\xD5\xC3\xFB\xA3\xBA";

// \r\n\r\n (between the name, the score and the verdict)
inline constexpr std::string_view kPartBreak = "\r\n\r\n";

// 人品得分：
inline constexpr std::string_view kScoreLabel = "\xC8\xCB\xC6\xB7\xB5\xC3\xB7\xD6\xA3\xBA";

// 评价：
inline constexpr std::string_view kVerdictLabel = "\xC6\xC0\xBC\xDB\xA3\xBA";

// 正无穷 (a reserved name's score)
inline constexpr std::string_view kInfiniteScore = "\xD5\xFD\xCE\xDE\xC7\xEE";

// ： (ends every label)
inline constexpr std::string_view kLabelEnd = "\xA3\xBA";

// 想要多少人品就多少人品。
inline constexpr std::string_view kReservedNameCompliment =
    "\xCF\xEB\xD2\xAA\xB6\xE0\xC9\xD9\xC8\xCB\xC6\xB7\xBE\xCD\xB6\xE0\xC9\xD9\xC8\xCB\xC6\xB7\xA1"
    "\xA3";

// Compared byte for byte with the whole name, in this order:
// Somm哥, Wessom哥, Wessom, Dalmerik.
inline constexpr std::array<std::string_view, 4> ReservedNames = {
    "Somm\xB8\xE7",
    "Wessom\xB8\xE7",
    "Wessom",
    "Dalmerik",
};

// 信息： (the message box caption)
inline constexpr std::string_view kInformationCaption = "\xD0\xC5\xCF\xA2\xA3\xBA";

}  // namespace quellmar::report_texts

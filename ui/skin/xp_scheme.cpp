/*
 * Keeps the colours of three schemes in one constant table and hands out a pointer to an entry by
 * its number. The entries are filled by position, so their values must follow the member order of
 * XpScheme exactly. Nearly every member is a colour, so two swapped values still compile and show
 * up only as wrong colours on screen. XpStyle copies the entry it is given and does all its
 * painting from that copy.
 */
#include "ui/skin/xp_scheme.h"

#include <array>

namespace quellmar::ui {
namespace {

// Gives an opaque colour, since QColor's alpha defaults to 255. Each component must lie in 0 to
// 255; outside that range QColor becomes invalid.
constexpr QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

// Blue is measured from the original; olive green and silver keep the same
// roles in the hues of those schemes. The hover glow is orange in all three.
const std::array<XpScheme, 3> kSchemes = {{
    {
        "blue",
        Rgb(236, 233, 216),
        Rgb(0, 0, 0),
        Rgb(172, 168, 153),
        Rgb(0, 60, 116),
        {Rgb(255, 255, 255), Rgb(236, 235, 229), Rgb(216, 208, 196)},
        {Rgb(205, 202, 195), Rgb(228, 228, 220), Rgb(242, 242, 241)},
        {Rgb(255, 240, 207), Rgb(248, 179, 48)},
        {Rgb(206, 231, 255), Rgb(105, 130, 238)},
        Rgb(201, 199, 186),
        Rgb(245, 244, 234),
        Rgb(127, 157, 185),
        Rgb(127, 157, 185),
        Rgb(49, 106, 197),
        Rgb(255, 255, 255),
        {Rgb(243, 241, 236), Rgb(253, 253, 250)},
        {Rgb(193, 211, 251), Rgb(182, 202, 244)},
        {Rgb(218, 231, 255), Rgb(198, 216, 255)},
        {Rgb(168, 190, 245), Rgb(150, 175, 238)},
        Rgb(132, 165, 213),
        Rgb(238, 244, 254),
        Rgb(140, 176, 248),
        {Rgb(220, 230, 252), Rgb(183, 201, 242)},
        {Rgb(253, 255, 255), Rgb(185, 218, 251)},
        {Rgb(160, 185, 240), Rgb(195, 212, 250)},
        Rgb(77, 97, 133),
    },
    {
        "olive green",
        Rgb(236, 233, 216),
        Rgb(0, 0, 0),
        Rgb(172, 168, 153),
        Rgb(55, 98, 6),
        {Rgb(255, 255, 255), Rgb(236, 235, 229), Rgb(216, 208, 196)},
        {Rgb(205, 202, 195), Rgb(228, 228, 220), Rgb(242, 242, 241)},
        {Rgb(255, 240, 207), Rgb(248, 179, 48)},
        {Rgb(222, 233, 183), Rgb(143, 164, 87)},
        Rgb(201, 199, 186),
        Rgb(245, 244, 234),
        Rgb(164, 185, 127),
        Rgb(164, 185, 127),
        Rgb(147, 160, 112),
        Rgb(255, 255, 255),
        {Rgb(243, 241, 236), Rgb(253, 253, 250)},
        {Rgb(222, 230, 189), Rgb(196, 210, 154)},
        {Rgb(234, 241, 206), Rgb(213, 225, 175)},
        {Rgb(190, 204, 145), Rgb(172, 189, 124)},
        Rgb(150, 168, 112),
        Rgb(246, 249, 234),
        Rgb(160, 180, 110),
        {Rgb(232, 238, 207), Rgb(196, 209, 156)},
        {Rgb(248, 252, 236), Rgb(210, 224, 170)},
        {Rgb(185, 200, 140), Rgb(215, 226, 180)},
        Rgb(94, 112, 54),
    },
    {
        "silver",
        Rgb(224, 223, 227),
        Rgb(0, 0, 0),
        Rgb(172, 168, 153),
        Rgb(76, 80, 104),
        {Rgb(255, 255, 255), Rgb(230, 230, 236), Rgb(202, 202, 214)},
        {Rgb(200, 200, 210), Rgb(226, 226, 232), Rgb(242, 242, 246)},
        {Rgb(255, 240, 207), Rgb(248, 179, 48)},
        {Rgb(238, 239, 245), Rgb(167, 170, 192)},
        Rgb(201, 199, 205),
        Rgb(240, 240, 243),
        Rgb(165, 172, 181),
        Rgb(165, 172, 181),
        Rgb(178, 180, 191),
        Rgb(0, 0, 0),
        {Rgb(243, 243, 245), Rgb(253, 253, 254)},
        {Rgb(244, 244, 247), Rgb(206, 207, 218)},
        {Rgb(252, 252, 254), Rgb(222, 223, 232)},
        {Rgb(210, 211, 222), Rgb(190, 191, 205)},
        Rgb(150, 153, 172),
        Rgb(255, 255, 255),
        Rgb(165, 167, 186),
        {Rgb(246, 246, 249), Rgb(204, 205, 216)},
        {Rgb(255, 255, 255), Rgb(222, 223, 233)},
        {Rgb(190, 191, 205), Rgb(225, 226, 235)},
        Rgb(80, 84, 104),
    },
}};

}  // namespace

// The order of the table is the mapping from number to scheme: 1 gives kSchemes[0] and 3 gives
// kSchemes[2], so moving an entry changes what a number means. The pointer refers to static
// storage; the caller must not delete it and must check it for null.
const XpScheme* XpSchemeForStyle(int style) {
  // The size is cast to int so that the comparison stays signed and a negative number is rejected
  // too. With three entries, 0 and 4 both give nullptr.
  if (style < 1 || style > static_cast<int>(kSchemes.size())) return nullptr;
  // After the check, style - 1 is between 0 and 2, so the cast to an unsigned type cannot wrap.
  return &kSchemes[static_cast<std::size_t>(style - 1)];
}

}  // namespace quellmar::ui

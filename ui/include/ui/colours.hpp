#pragma once
// The colours of the control records: a colour as red + 256 × green + 65536 × blue, one of the
// system colours (high bit set), or kNoColour for "the control's default"; and the few colours the
// pages use, each named once.

#include <cstdint>

class QColor;

namespace karvelo::ui {

using Colour = std::uint32_t;
constexpr Colour rgb(unsigned red, unsigned green, unsigned blue)
{
    return red | green << 8 | blue << 16;
}
inline constexpr Colour kNoColour = 0xFFFFFFFFu;
inline constexpr Colour kSystemWindowBackground = 0x80000005u;
inline constexpr Colour kSystemButtonFace = 0x8000000Fu;

inline constexpr Colour kBlack = rgb(0, 0, 0);
inline constexpr Colour kNavy = rgb(0, 0, 128);           // captions of 求质数 and 身份证校验码
inline constexpr Colour kBlue = rgb(0, 0, 255);           // help texts, the check character, dates' captions
inline constexpr Colour kGrey = rgb(192, 192, 192);       // 身份证Command1 when the mouse lets go
inline constexpr Colour kLightGrey = rgb(224, 224, 224);  // the face of the coloured buttons

// A colour as Qt draws it; system colours come from the application's palette.
QColor toQColor(Colour colour);

}  // namespace karvelo::ui

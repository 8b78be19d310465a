#include "platform/Graphics.h"

TColor ColorToRGB(TColor color)
{
    if ((color & 0xFF000000u) == 0)
        return color;
    // A fixed light theme: the program draws its own pictures and prints them, so the
    // system colours it uses must not depend on the desktop's theme.
    switch (color & 0xFFu) {
    case 5:  return 0xFFFFFF;  // window
    case 8:  return 0x000000;  // window text
    case 13: return 0xD77800;  // highlight
    case 15: return 0xF0F0F0;  // button face
    case 16: return 0xA0A0A0;  // button shadow
    case 18: return 0x000000;  // button text
    default: return 0xC0C0C0;
    }
}

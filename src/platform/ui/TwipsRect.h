#pragma once
// A control's place given in twips, as the windows are laid out.
#include "platform/Twips.h"

#include <QRect>

namespace ui {

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return {Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width), Twips::ToPixels(height)};
}

} // namespace ui

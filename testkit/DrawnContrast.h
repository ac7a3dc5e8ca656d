#pragma once
// How readable a text is in the picture the renderer drew: the element's box
// on the screen and the contrast of the pixels inside it.
#include <SDL.h>

#include "platform/render/XoDrawList.h"
#include "platform/ui/XoUIElement.h"

namespace DrawnContrast {
// The element's box in screen points (y up, as the scene places it); for a
// text, the box of its drawn lines.
XoRect boxOf(const XoUIElement* e);
// The lightest tenth of the box's pixels against the darkest tenth, as a
// luminance ratio (1 for a plain box, 4.5 and up for readable text).
double in(SDL_Surface* picture, const XoRect& box);
}  // namespace DrawnContrast

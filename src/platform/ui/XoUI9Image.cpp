/*
 * Adds the cap insets to the image's attributes and passes every other key on to XoUIImage.
 */
#include "platform/ui/XoUI9Image.h"

#include <sstream>

XoAttr XoUI9Image::setAttribute(const std::string& key, const std::string& value) {
    if (key == "CapInsets") {
        // "left,top,right,bottom", each a number of points, none negative.
        std::istringstream in(value);
        double v[4];
        char sep;
        for (int i = 0; i < 4; ++i) {
            if (!(in >> v[i]) || v[i] < 0) return XoAttr::Bad;
            if (i < 3 && !(in >> sep && sep == ',')) return XoAttr::Bad;
        }
        // Anything but white space after the fourth number makes the value bad. The insets are set
        // only after this check, so a bad value changes nothing.
        if (in >> sep) return XoAttr::Bad;
        setCapInsets({v[0], v[1], v[2], v[3]});
        return XoAttr::Applied;
    }
    return XoUIImage::setAttribute(key, value);
}

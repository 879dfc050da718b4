#pragma once
// Where a picture is drawn in its box. Boxes are laid out in twips, so they grow with the display
// scale; a picture grows with them. One that then fits is drawn at that size at the box's top-left
// corner; one larger than its box is scaled down to fit, keeping its aspect ratio, and centred.
// No toolkit here: both front-ends draw where this says.

#include <algorithm>

namespace gildmere {

struct PicturePlace {
    int x = 0, y = 0, width = 0, height = 0;  // in the box's pixels, from its top-left corner
    constexpr bool operator==(const PicturePlace&) const = default;
};

// A picture of pictureWidth x pictureHeight pixels in a box of boxWidth x boxHeight pixels, at a
// display scale of `scale` (1.0 at 96 dots per inch). An empty picture or box draws nothing.
constexpr PicturePlace fitPicture(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight, double scale) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || boxWidth <= 0 || boxHeight <= 0 || scale <= 0) return {};
    auto rounded = [](double v) { return static_cast<int>(v + 0.5); };
    const int width = std::max(1, rounded(pictureWidth * scale));
    const int height = std::max(1, rounded(pictureHeight * scale));
    if (width <= boxWidth && height <= boxHeight) return {0, 0, width, height};
    // The smaller of the two ratios keeps the whole picture inside; the other side is centred.
    const double byWidth = static_cast<double>(boxWidth) / pictureWidth;
    const double byHeight = static_cast<double>(boxHeight) / pictureHeight;
    PicturePlace place;
    if (byWidth <= byHeight) {
        place.width = boxWidth;
        place.height = std::clamp(rounded(pictureHeight * byWidth), 1, boxHeight);
    } else {
        place.height = boxHeight;
        place.width = std::clamp(rounded(pictureWidth * byHeight), 1, boxWidth);
    }
    place.x = (boxWidth - place.width) / 2;
    place.y = (boxHeight - place.height) / 2;
    return place;
}

}  // namespace gildmere

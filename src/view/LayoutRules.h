#pragma once
// The rules every front-end applies to the layout table the same way: twips to pixels, the focus
// order, and when the default font is small enough for a window's fixed captions. The front-ends
// measure text with their own toolkit (TextMeasure); the rule is written once, here.

#include <string_view>
#include <vector>

#include "view/WindowLayouts.h"

namespace gildmere {

struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// A place in twips as pixels at a horizontal and a vertical DPI, each edge rounded to the nearest pixel.
constexpr PixelRect toPixels(const TwipRect& r, int dpiX, int dpiY) {
    return {twipsToPixels(r.left, dpiX), twipsToPixels(r.top, dpiY), twipsToPixels(r.width, dpiX),
            twipsToPixels(r.height, dpiY)};
}

// The controls of a window that take the focus, in the order Tab moves through them: by tab index,
// table order among equals. (A BoxArray's boxes follow each other, slot by slot, at its place.)
std::vector<const ControlLayout*> focusOrder(const WindowLayout& w);

// Text as a front-end draws it in the font being tried, in pixels. Captions come without their '&'.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The height of one line.
    virtual double lineHeight() const = 0;
    // The width of a caption on one line.
    virtual double width(std::string_view caption) const = 0;
    // The size of a caption broken into lines at word ends to fit `width`.
    virtual void wrapped(std::string_view caption, int width, double& neededWidth, double& neededHeight) const = 0;
};

// Room a front-end's controls keep around their captions, in pixels.
struct CaptionMargins {
    int button = 6;  // on either side of a push button's caption
};

// Whether every fixed caption of the window, in the default font, fits its room at the DPIs: a
// label's within the room its text may use (textRoom; a word-wrapped one on all its lines, a
// run-time one only in height), a button's and a frame's on one line, and a line of text in every
// edit box. Controls with a font of their own are not counted.
bool captionsFit(const WindowLayout& w, int dpiX, int dpiY, const TextMeasure& text, CaptionMargins margins);

// The font size the default font is made smaller to, `step` at a time from `size`, until the
// captions fit (fits) or it is down to `least`.
template <class Size, class Fits>
Size shrinkUntilFits(Size size, Size least, Size step, Fits fits) {
    while (size > least && !fits(size)) size -= step;
    return size;
}

// The caption without its mnemonic marks ("&Open" -> "Open").
std::string withoutMnemonic(std::string_view caption);

}  // namespace gildmere

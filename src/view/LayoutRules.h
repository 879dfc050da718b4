#pragma once
// The rules every front-end applies to the layout table the same way: twips to pixels, the focus
// order, and how a window's fixed captions are made to fit (the font no smaller than 8 points, the
// twips grid scaled up where that is not enough). The front-ends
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
    int edit = 5;    // on either side of an edit box's text: its frame and its own margin
};

// Whether every fixed caption of the window, in the default font, fits its room at the DPIs: a
// label's within the room its text may use (textRoom; a word-wrapped one on all its lines, a
// run-time one only in height), a button's and a frame's on one line, and a line of text in every
// edit box, as wide as its widest value where it has one. Controls with a font of their own are not counted.
bool captionsFit(const WindowLayout& w, int dpiX, int dpiY, const TextMeasure& text, CaptionMargins margins);

// No text of a window is smaller than this, in points.
inline constexpr int kLeastPointSize = 8;

// The size of a window's default font and the DPI its twips are laid out at, so that its fixed
// captions fit.
template <class Size>
struct CaptionFit {
    Size size;
    int dpi;
};

// The default font is made smaller, `step` at a time from `size`, until the captions fit
// (fits(size, dpi)), but never below `least` (kLeastPointSize in the front-end's unit; a smaller
// default is raised to it). Where they do not fit even at `least`, the font stays at `least` and the
// twips grid is scaled up as a whole instead: laid out at the least larger DPI at which they fit, or
// at `largest` (the most at which the window still fits its screen; at most twice `dpi`). A larger
// grid gives every caption at least as much room, so that DPI is found by halving the span rather
// than by trying each DPI in turn (each try measures every caption). Only where that is not enough
// (a screen too small for the larger grid) is the font made smaller than `least`, down to half of
// it, so that no caption is cut.
template <class Size, class Fits>
CaptionFit<Size> fitCaptions(Size size, Size least, Size step, int dpi, int largest, Fits fits) {
    if (size < least) size = least;
    while (size > least && !fits(size, dpi)) size = size - step < least ? least : size - step;
    int grid = dpi;
    const int bound = largest < 2 * dpi ? largest : 2 * dpi;
    if (grid < bound && !fits(size, grid)) {
        int tooSmall = grid;  // the captions do not fit at this DPI; they fit at `grid` or it is `bound`
        grid = bound;
        while (grid - tooSmall > 1) {
            const int middle = tooSmall + (grid - tooSmall) / 2;
            if (fits(size, middle))
                grid = middle;
            else
                tooSmall = middle;
        }
    }
    while (size - step >= least / 2 && !fits(size, grid)) size -= step;
    return {size, grid};
}

// The caption without its mnemonic marks ("&Open" -> "Open").
std::string withoutMnemonic(std::string_view caption);

}  // namespace gildmere

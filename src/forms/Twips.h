#pragma once
// The layouts give positions in twips (1/1440 inch): 15 twips are one pixel at 96 dots per inch.
// Converting with the screen's logical DPI keeps the proportions on a high-DPI screen.

#include <QRect>
#include <QWidget>

namespace gildmere {

constexpr int twipsToPixels(int twips, int dpi) { return (twips * dpi + 720) / 1440; }

inline QRect twipsRect(const QWidget* reference, int left, int top, int width, int height) {
    const int dx = reference->logicalDpiX();
    const int dy = reference->logicalDpiY();
    return {twipsToPixels(left, dx), twipsToPixels(top, dy), twipsToPixels(width, dx), twipsToPixels(height, dy)};
}

inline QPoint twipsPoint(const QWidget* reference, int x, int y) {
    return {twipsToPixels(x, reference->logicalDpiX()), twipsToPixels(y, reference->logicalDpiY())};
}

}  // namespace gildmere

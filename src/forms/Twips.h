#pragma once
// The layouts give positions in twips (1/1440 inch): 15 twips are one pixel at 96 dots per inch.
// Converting with the screen's logical DPI keeps the proportions on a high-DPI screen.

#include <QRect>
#include <QScreen>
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

// Puts a window's client area, already at its fixed size, at its design position: left and top in
// twips from the top-left corner of its screen, rather than where the window system would put it.
inline void placeAtDesignPosition(QWidget* window, int left, int top) {
    const QScreen* screen = window->screen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    window->setGeometry(QRect(origin + twipsPoint(window, left, top), window->size()));
}

}  // namespace gildmere

#pragma once
// The application's style, with the menu bar's overflow icon read only when it is first drawn.
// A QMenuBar asks for that icon when it is made; the style reads it from PNG files, and reading any
// file image first loads every image format plug-in Qt has (GIF, ICO, JPEG with libjpeg): start-up
// time and memory for a button that shows only when the menus do not fit the window.

class QStyle;

namespace gildmere {

// Puts the style in front of the application's current one; call before the first window is made.
void useDeferredStyleIcons();

}  // namespace gildmere

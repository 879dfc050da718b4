#pragma once
// What a screen reader reads of a control beyond what the system gives it: a name where the control
// shows no text of its own (an edit box's caption, a portrait's member), its value (the text an edit
// box or a value label shows), whether it can be picked and is, and the role of a picture. A control
// given any of these answers WM_GETOBJECT with the system's own accessible object, wrapped so that
// these come first and the rest is the system's. The accessibility library (oleacc) is loaded only
// when a screen reader first asks, so it costs the start-up nothing.

#include <windows.h>

#include <string_view>

namespace gildmere::win32 {

// What is set from now on for the controls of `window` (a top-level window) is held back and
// attached once its first frame is painted (a timer's message, which comes after painting):
// attaching costs each control trips to the window system. Until then a screen reader reads the
// system's names.
void attachAccessibleAfterPaint(HWND window);
// Whether nothing set for `window`'s controls is held back any longer.
bool accessibleAttached(HWND window);

enum class AccessibleRole { System, Graphic, Link };

// The name a screen reader reads for the control (UTF-8, up to its first NUL). With `thenText`, the
// name is followed by the text the control shows at the time it is read ("Days: 87"), and the text
// alone is its value. An empty name gives the control its system name back.
void setAccessibleName(HWND control, std::string_view utf8, bool thenText = false);
// The control's value is the text it shows (an edit box's contents).
void setAccessibleValueIsText(HWND control);
void setAccessibleRole(HWND control, AccessibleRole role);
// A control that can be picked: selectable, and selected while `selected`.
void setAccessibleSelected(HWND control, bool selected);

}  // namespace gildmere::win32

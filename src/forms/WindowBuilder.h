#pragma once
// Builds a window's controls from its layout table (WindowLayouts.h): kind, place, caption,
// tooltip, font, accessible name and tab order come from the table; the window only wires them.
//
// Places in twips become pixels at the window's logical DPI, or at less for a window that would
// not fit its screen. The window's font is the system's default, scaled down once per window and
// DPI only as far as every fixed caption needs to fit the room its place leaves it (textRoom).

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QRect>
#include <array>
#include <string_view>
#include <vector>

#include "roster/Layout.h"
#include "view/BoxRows.h"
#include "view/WindowLayouts.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QWidget;

namespace gildmere {

// Each edit box of a box array carries its box row and member slot in these properties.
inline constexpr char kRowProperty[] = "gildmereRow";
inline constexpr char kSlotProperty[] = "gildmereSlot";

// The window's DPI for its twips, kept in this property when it is not the screen's.
inline constexpr char kDpiProperty[] = "gildmereLayoutDpi";
// The largest DPI at which the window still fits its screen (fitToScreen).
inline constexpr char kLargestDpiProperty[] = "gildmereLargestDpi";
// The DPI twips become pixels at in the window of `reference`: its screen's logical DPI, less when
// the window would not fit its screen at that (fitToScreen), more when its captions would not fit
// their places at 8 points (fittedFont).
int layoutDpi(const QWidget* reference, Qt::Orientation axis);
// Lays a window out at a smaller DPI when at its screen's it would be larger than the available area.
void fitToScreen(QWidget* window, const WindowLayout& layout);
QRect toPixels(const QWidget* reference, const TwipRect& r);

// A one-line label draws its text inside its room only. A text set while the program runs that is
// wider than the room is elided in the middle with "…" and shown whole in its tooltip; text() and
// the accessible name stay the whole text.
class FittedLabel : public QLabel {
    Q_OBJECT
public:
    FittedLabel(const ControlLayout& layout, QWidget* parent);

    // The room in the label's own pixels.
    void setRoom(const QRect& room);
    QRect room() const { return room_; }
    // Sets the text, and the tooltip when the text must be elided.
    void setShownText(const QString& text);
    // The text as drawn.
    QString drawnText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateToolTip();

    const ControlLayout& layout_;
    QRect room_;
};

// The window's font for its layout: the default font, scaled down until every fixed caption fits,
// but not below 8 points; where that is not enough, the window's twips are laid out at a larger DPI
// (kDpiProperty) instead. Measured once per window, DPI and default font.
QFont fittedFont(const WindowLayout& layout, QWidget* window);

class WindowControls {
public:
    // Creates every control of `layout` on `client` (the window's client area), sets the fitted font
    // on `window` and chains the focus in tab order.
    WindowControls(const WindowLayout& layout, QWidget* window, QWidget* client);

    const WindowLayout& layout() const { return layout_; }
    // A control by its table name; for a box array, element 0.
    QWidget* control(std::string_view name) const;
    template <class T>
    T* get(std::string_view name) const {
        return qobject_cast<T*>(control(name));
    }
    // The box of box row `row` for a slot, an edit box or a drop-down list; null when the row
    // is not in this window.
    QWidget* boxWidget(int row, int slot) const;
    // The same as an edit box; null for a list.
    QLineEdit* box(int row, int slot) const;
    // The same as a drop-down list (ListArray); null for an edit box.
    QComboBox* list(int row, int slot) const;

private:
    // A BoxArray's or ListArray's kSlots boxes, one above the other at its place.
    void buildBoxes(const ControlLayout& c, QWidget* parent, const QRect& place);

    const WindowLayout& layout_;
    QHash<QString, QWidget*> controls_;
    std::array<std::array<QWidget*, kSlots>, kBoxRowCount> boxes_{};
};

// A List's rows: one cell a column, the numbers' columns drawn to the right, each row's whole text
// in its tooltip; a column that fits its contents is widened to its widest text.
void fillList(QTreeWidget* list, const ControlLayout& layout, const std::vector<std::vector<QString>>& cells,
              const std::vector<QString>& toolTips);

// Puts a window at its layout's position (twips from its screen's top-left corner), moved just
// enough to lie inside the screen's available area. A window without a position stays where the
// window system puts it.
void placeWindow(QWidget* window, const WindowLayout& layout);
// After the window system has added its frame: moves the window back inside the available area if
// the frame sticks out.
void keepOnScreen(QWidget* window);

}  // namespace gildmere

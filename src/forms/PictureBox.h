#pragma once
// A picture box: fixed size, an optional single-line border, and a picture drawn where
// fitPicture says: at its top-left corner when it fits, else scaled down whole and centred. A
// picked box is framed in the palette's highlight colour. Clicking it emits clicked(); when it
// takes the keyboard focus, Space clicks it too.
//
// Screen readers get it as a picture named by its accessible name, selectable and selected when it
// is picked; a box with an address is a link instead, described by its address and pressed through
// its action.

#include <QPixmap>
#include <QWidget>

namespace gildmere {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    enum class Border { None, Single };

    explicit PictureBox(QWidget* parent, Border border = Border::Single);

    // A null picture clears the box.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    bool hasBorder() const { return border_ == Border::Single; }
    // The part of the box pictures are drawn in.
    QRect pictureArea() const;
    // Where the picture is drawn, in the box's pixels; empty without a picture.
    QRect pictureRect() const;

    // A box that stands for one of several choices (a member's portrait) can be the picked one.
    void setSelectable(bool selectable) { selectable_ = selectable; }
    bool isSelectable() const { return selectable_; }
    void setMarked(bool marked);
    bool isMarked() const { return marked_; }
    // The width of the highlight frame of a picked box, in the box's pixels.
    int markWidth() const;

    // A box that opens a web address when clicked.
    void setLink(const QString& address) { link_ = address; }
    const QString& link() const { return link_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Border border_;
    QPixmap picture_;
    QString link_;
    bool pressed_ = false;
    bool selectable_ = false;
    bool marked_ = false;
};

// Registers the picture boxes' accessibility interface; called once before the first window.
void installPictureBoxAccessibility();

}  // namespace gildmere

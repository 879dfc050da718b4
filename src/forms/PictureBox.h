#pragma once
// A picture box: fixed size, an optional single-line border, and a picture drawn at its top-left
// corner unscaled, so a larger picture shows only its top-left part. Clicking it emits clicked();
// when it takes the keyboard focus, Space clicks it too.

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
    bool pressed_ = false;
};

}  // namespace gildmere

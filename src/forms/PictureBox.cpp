#include "PictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace gildmere {

PictureBox::PictureBox(QWidget* parent, Border border) : QWidget(parent), border_(border) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

QRect PictureBox::pictureArea() const { return hasBorder() ? rect().adjusted(1, 1, -1, -1) : rect(); }

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = pictureArea();
    if (!picture_.isNull()) {
        painter.setClipRect(area);
        painter.drawPixmap(area.topLeft(), picture_);
        painter.setClipping(false);
    }
    if (hasBorder()) {
        // Four filled strips rather than a drawn rectangle: at a fractional scale a one-pixel line at
        // the last pixel row or column can fall outside the device pixels, but a strip cannot.
        const QColor line = palette().color(QPalette::WindowText);
        const int w = width(), h = height();
        painter.fillRect(0, 0, w, 1, line);
        painter.fillRect(0, h - 1, w, 1, line);
        painter.fillRect(0, 0, 1, h, line);
        painter.fillRect(w - 1, 0, 1, h, line);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = area.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QWidget::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    // Space only: Enter stays with the window's default button.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace gildmere

#include "forms/PictureBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>

#include "forms/WindowBuilder.h"
#include "view/PicturePlace.h"

namespace gildmere {

namespace {

class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }

    QAccessible::Role role() const override {
        return box()->link().isEmpty() ? QAccessible::Graphic : QAccessible::Link;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && !box()->link().isEmpty()) return box()->link();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (box()->isSelectable()) {
            s.selectable = true;
            s.selected = box()->isMarked();
        }
        if (!box()->link().isEmpty()) s.linked = true;
        return s;
    }

    QStringList actionNames() const override {
        if (box()->focusPolicy() == Qt::NoFocus && box()->link().isEmpty()) return QAccessibleWidget::actionNames();
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString& name) override {
        if (name == pressAction()) {
            emit box()->clicked();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* pictureBoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("gildmere::PictureBox") && object && object->isWidgetType())
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    return nullptr;
}

}  // namespace

void installPictureBoxAccessibility() {
    static const bool installed = (QAccessible::installFactory(pictureBoxFactory), true);
    (void)installed;
}

PictureBox::PictureBox(QWidget* parent, Border border) : QWidget(parent), border_(border) {
    installPictureBoxAccessibility();
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::setMarked(bool marked) {
    if (marked == marked_) return;
    marked_ = marked;
    update();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

QRect PictureBox::pictureArea() const { return hasBorder() ? rect().adjusted(1, 1, -1, -1) : rect(); }

QRect PictureBox::pictureRect() const {
    if (picture_.isNull()) return {};
    // Pictures grow with the boxes: by the display scale of the box's twips.
    const double scale = layoutDpi(this, Qt::Horizontal) / 96.0;
    const QSize size = picture_.deviceIndependentSize().toSize();
    const QRect area = pictureArea();
    const PicturePlace p = fitPicture(size.width(), size.height(), area.width(), area.height(), scale);
    return QRect(area.x() + p.x, area.y() + p.y, p.width, p.height);
}

int PictureBox::markWidth() const {
    return std::max(2, static_cast<int>(std::lround(2 * layoutDpi(this, Qt::Horizontal) / 96.0)));
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = pictureArea();
    if (!picture_.isNull()) {
        painter.setClipRect(area);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(pictureRect(), picture_);
        painter.setClipping(false);
    }
    // Filled strips rather than drawn rectangles: at a fractional scale a one-pixel line at the last
    // pixel row or column can fall outside the device pixels, but a strip cannot.
    auto ring = [&painter, this](int width, const QColor& colour) {
        const int w = this->width(), h = this->height();
        painter.fillRect(0, 0, w, width, colour);
        painter.fillRect(0, h - width, w, width, colour);
        painter.fillRect(0, 0, width, h, colour);
        painter.fillRect(w - width, 0, width, h, colour);
    };
    if (hasBorder()) ring(1, palette().color(QPalette::WindowText));
    if (marked_) ring(markWidth(), palette().color(QPalette::Highlight));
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
    // Space clicks; Enter too on a link, as in a browser. Otherwise Enter stays with the window's
    // default button.
    const bool space = event->key() == Qt::Key_Space;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->modifiers() == Qt::NoModifier && (space || (enter && !link_.isEmpty()))) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace gildmere

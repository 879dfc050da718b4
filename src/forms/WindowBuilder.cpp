#include "WindowBuilder.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "Icons.h"
#include "PictureBox.h"

namespace gildmere {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QFont namedFont(const FontSpec& wanted, const QFont& base) {
    QFont font = base;
    QStringList families{qs(wanted.family)};
    if (wanted.family == "Times New Roman") {
        families << QStringLiteral("Liberation Serif") << QStringLiteral("DejaVu Serif");
        font.setStyleHint(QFont::Serif);
    }
    font.setFamilies(families);
    if (wanted.pointSize > 0) font.setPointSize(wanted.pointSize);
    font.setBold(wanted.bold);
    return font;
}

QString withoutMnemonic(std::string_view caption) {
    QString text = qs(caption);
    return text.remove(QLatin1Char('&'));
}

// Whether every fixed caption of the layout fits its room in `font`.
bool captionsFit(const WindowLayout& layout, const QWidget* window, const QFont& font) {
    const QFontMetricsF fm(font, window);
    const qreal line = fm.height();
    const QStyle* style = window->style();
    for (const ControlLayout& c : layout.controls) {
        if (!c.font.isDefault()) continue;
        const QString caption = withoutMnemonic(c.caption);
        const QRect place = toPixels(window, c.rect);
        switch (c.kind) {
            case ControlKind::Label: {
                const QRect room = toPixels(window, textRoom(layout, c));
                if (c.wordWrap) {
                    const QRectF needed = fm.boundingRect(QRectF(0, 0, room.width(), 1e6), Qt::TextWordWrap, caption);
                    if (needed.width() > room.width() || needed.height() > room.height()) return false;
                } else {
                    if (line > room.height()) return false;
                    if (!c.runTimeText && fm.horizontalAdvance(caption) > room.width()) return false;
                }
                break;
            }
            case ControlKind::Button: {
                const int margin = style->pixelMetric(QStyle::PM_ButtonMargin);
                if (fm.horizontalAdvance(caption) + 2 * margin > place.width() || line + 4 > place.height())
                    return false;
                break;
            }
            case ControlKind::Frame:
                if (fm.horizontalAdvance(caption) + 16 > place.width()) return false;
                break;
            case ControlKind::TextBox:
            case ControlKind::BoxArray:
                if (line + 4 > place.height()) return false;
                break;
            case ControlKind::PictureBox:
            case ControlKind::Image:
                break;
        }
    }
    return true;
}

QPixmap artworkPicture(Artwork art) {
    switch (art) {
        case Artwork::None:
            return {};
        case Artwork::Emblem:
            return aboutEmblem();
        case Artwork::BannerHome:
            return bannerPicture(Banner::Home);
        case Artwork::BannerPlayer:
            return bannerPicture(Banner::Player);
        case Artwork::BannerSecond:
            return bannerPicture(Banner::Second);
    }
    return {};
}

// A frame whose caption sits on its top line, so that the line runs above the controls placed near
// the frame's top rather than through them.
class Frame : public QGroupBox {
public:
    Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics fm = fontMetrics();
        const int top = fm.height() / 2, w = width(), h = height();
        // Filled strips keep every side at a fractional scale, where a drawn line can fall between pixels.
        const QColor shadow = palette().color(QPalette::Mid);
        painter.fillRect(0, top, w, 1, shadow);
        painter.fillRect(0, h - 1, w, 1, shadow);
        painter.fillRect(0, top, 1, h - top, shadow);
        painter.fillRect(w - 1, top, 1, h - top, shadow);
        const QRect caption(6, 0, fm.horizontalAdvance(title()) + 4, fm.height());
        painter.fillRect(caption, palette().window());
        style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextSingleLine, palette(), isEnabled(), title(),
                              foregroundRole());
    }
};

}  // namespace

QRect toPixels(const QWidget* reference, const TwipRect& r) {
    const int dx = reference->logicalDpiX();
    const int dy = reference->logicalDpiY();
    return {twipsToPixels(r.left, dx), twipsToPixels(r.top, dy), twipsToPixels(r.width, dx),
            twipsToPixels(r.height, dy)};
}

QFont fittedFont(const WindowLayout& layout, const QWidget* window) {
    const QFont base = QApplication::font(window);
    const QString key = qs(layout.name) + QLatin1Char('/') + QString::number(window->logicalDpiX()) + QLatin1Char('/') +
                        QString::number(window->logicalDpiY()) + QLatin1Char('/') + base.key();
    static QHash<QString, QFont> fitted;
    if (const auto it = fitted.constFind(key); it != fitted.constEnd()) return *it;

    QFont font = base;
    // Sizes in points scale with the DPI as the places do; a size in pixels is taken as it is.
    if (base.pointSizeF() > 0) {
        for (qreal size = base.pointSizeF(); size > 4 && !captionsFit(layout, window, font); size -= 0.25)
            font.setPointSizeF(size - 0.25);
    } else {
        for (int size = base.pixelSize(); size > 5 && !captionsFit(layout, window, font); --size)
            font.setPixelSize(size - 1);
    }
    fitted.insert(key, font);
    return font;
}

FittedLabel::FittedLabel(const ControlLayout& layout, QWidget* parent)
    : QLabel(qs(layout.caption), parent), layout_(layout) {
    setTextFormat(Qt::PlainText);  // save-file texts are shown as they are, never as markup
    setAlignment((layout.align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
}

void FittedLabel::setRoom(const QRect& room) {
    room_ = room;
    updateToolTip();
    update();
}

void FittedLabel::setShownText(const QString& text) {
    setText(text);
    updateToolTip();
}

QString FittedLabel::drawnText() const {
    if (!layout_.runTimeText) return text();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, room_.width());
}

void FittedLabel::updateToolTip() {
    if (!layout_.runTimeText) return;
    setToolTip(drawnText() != text() ? text() : QString());
}

void FittedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRect(room_);
    style()->drawItemText(&painter, room_, static_cast<int>(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          drawnText(), foregroundRole());
}

void FittedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateToolTip();
}

WindowControls::WindowControls(const WindowLayout& layout, QWidget* window, QWidget* client) : layout_(layout) {
    window->setFont(fittedFont(layout, window));
    std::vector<std::pair<int, QWidget*>> chain;
    for (const ControlLayout& c : layout.controls) {
        QWidget* parent = c.parent.empty() ? client : control(c.parent);
        const QRect place = toPixels(window, c.rect);
        QWidget* widget = nullptr;
        switch (c.kind) {
            case ControlKind::Label: {
                if (c.wordWrap) {
                    auto* label = new QLabel(qs(c.caption), parent);
                    label->setTextFormat(Qt::PlainText);
                    label->setWordWrap(true);
                    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                    widget = label;
                } else {
                    auto* label = new FittedLabel(c, parent);
                    const QRect room = toPixels(window, textRoom(layout, c));
                    label->setRoom(room.translated(-place.topLeft()));
                    widget = label;
                }
                break;
            }
            case ControlKind::TextBox:
                widget = new QLineEdit(parent);
                break;
            case ControlKind::BoxArray:
                for (int slot = 0; slot < kSlots; ++slot) {
                    auto* box = new QLineEdit(parent);
                    box->setObjectName(qs(c.name) + QString::number(slot));
                    box->setGeometry(place);
                    box->setAccessibleName(qs(c.accessibleName));
                    if (!c.toolTip.empty()) box->setToolTip(qs(c.toolTip));
                    box->setEnabled(c.enabled);
                    // Until a member is shown, slot 0's boxes are the visible ones: curPC starts at 0.
                    box->setHidden(slot != 0);
                    box->setProperty(kRowProperty, c.field);
                    box->setProperty(kSlotProperty, slot);
                    boxes_[c.field][slot] = box;
                    chain.emplace_back(c.tabIndex * kSlots + slot, box);
                }
                controls_.insert(qs(c.name), boxes_[c.field][0]);
                continue;
            case ControlKind::PictureBox: {
                auto* box = new PictureBox(parent, c.border ? PictureBox::Border::Single : PictureBox::Border::None);
                box->setPicture(artworkPicture(c.artwork));
                if (c.clickable) {
                    box->setFocusPolicy(Qt::StrongFocus);
                    if (c.artwork != Artwork::None) box->setCursor(Qt::PointingHandCursor);
                }
                widget = box;
                break;
            }
            case ControlKind::Image: {
                auto* image = new QLabel(parent);
                image->setScaledContents(true);
                widget = image;
                break;
            }
            case ControlKind::Frame:
                widget = new Frame(qs(c.caption), parent);
                break;
            case ControlKind::Button: {
                auto* button = new QPushButton(qs(c.caption), parent);
                button->setAutoDefault(c.defaultButton);
                button->setDefault(c.defaultButton);
                widget = button;
                break;
            }
        }
        widget->setObjectName(qs(c.name));
        widget->setGeometry(place);
        if (c.kind == ControlKind::PictureBox) {
            // A box without a border is as large as its picture.
            auto* box = static_cast<PictureBox*>(widget);
            if (!c.border && !box->picture().isNull())
                box->setFixedSize(box->picture().deviceIndependentSize().toSize());
            else
                box->setFixedSize(place.size());
        }
        if (!c.font.isDefault()) widget->setFont(namedFont(c.font, window->font()));
        if (!c.toolTip.empty()) widget->setToolTip(qs(c.toolTip));
        if (!c.accessibleName.empty()) widget->setAccessibleName(qs(c.accessibleName));
        widget->setEnabled(c.enabled);
        controls_.insert(qs(c.name), widget);
        if (takesFocus(c)) chain.emplace_back(c.tabIndex * kSlots, widget);
    }
    std::stable_sort(chain.begin(), chain.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
}

QWidget* WindowControls::control(std::string_view name) const { return controls_.value(qs(name)); }

QLineEdit* WindowControls::box(int row, int slot) const {
    if (row < 0 || row >= kCreFieldCount || slot < 0 || slot >= kSlots) return nullptr;
    return boxes_[row][slot];
}

void placeWindow(QWidget* window, const WindowLayout& layout) {
    if (!layout.placed) return;
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QPoint wanted = screen->geometry().topLeft() + QPoint(twipsToPixels(layout.left, window->logicalDpiX()),
                                                                twipsToPixels(layout.top, window->logicalDpiY()));
    const PlacedPoint at = placeInside(wanted.x(), wanted.y(), window->width(), window->height(), available.x(),
                                       available.y(), available.width(), available.height());
    window->setGeometry(QRect(QPoint(at.x, at.y), window->size()));
}

void keepOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const PlacedPoint at = placeInside(frame.x(), frame.y(), frame.width(), frame.height(), available.x(),
                                       available.y(), available.width(), available.height());
    if (at != PlacedPoint{frame.x(), frame.y()}) window->move(at.x, at.y);
}

}  // namespace gildmere

/*
 * Wraps the application's style so that the two toolbar extension icons, horizontal and vertical,
 * are loaded late. The proxy style answers requests for those two with an icon that has its own
 * engine and passes other requests on. The engine fetches the real icon from the underlying style
 * on first use, keeps it, and forwards painting and size queries to it.
 */
#include "forms/DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <optional>

namespace gildmere {

namespace {

// An icon that asks the style for the real one the first time anything of it is wanted.
class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return real().availableSizes(mode, state);
    }
    bool isNull() override { return real().isNull(); }
    QString key() const override { return QStringLiteral("gildmere-deferred"); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredIconEngine(style_, which_);
        // A copy made after loading takes the loaded icon along and need not ask the style again.
        copy->icon_ = icon_;
        return copy;
    }

private:
    const QIcon& real() {
        // If the style has been destroyed by now the QPointer is null, and an empty icon is kept
        // instead.
        if (!icon_) icon_ = style_ ? style_->standardIcon(which_) : QIcon();
        return *icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    std::optional<QIcon> icon_;
};

class DeferredIconStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        // The engine gets the base style, not this proxy, which would answer with yet another
        // deferred icon, without end.
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredIconEngine(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

void useDeferredStyleIcons() {
    QStyle* current = QApplication::style();
    // A second call changes nothing, so proxies do not pile up.
    if (dynamic_cast<DeferredIconStyle*>(current)) return;
    // The proxy takes ownership of the current style, and the application of the proxy.
    QApplication::setStyle(new DeferredIconStyle(current));
}

}  // namespace gildmere

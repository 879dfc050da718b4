// The pictures the main window needs at start: its icons decoded from the program's own XPM and the
// menu bar's overflow icon read only when drawn, so that no image format plug-in is loaded before
// the window shows; and the overflow icon, once drawn, the style's own.

#include <QFile>
#include <QMenuBar>
#include <QProxyStyle>
#include <QToolButton>
#include <QtTest>

#include "forms/DeferredIconStyle.h"
#include "forms/Icons.h"

using namespace gildmere;

namespace {

// The image format plug-ins mapped into this process (Linux); empty where that cannot be told.
QStringList imageFormatPlugins() {
    QStringList found;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return found;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/")) found << QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
    found.removeDuplicates();
    return found;
}

}  // namespace

class StartupPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void theFirstWindowLoadsNoImagePlugin() {
        useDeferredStyleIcons();
        useDeferredStyleIcons();  // once is enough: no style in front of itself
        QVERIFY(dynamic_cast<QProxyStyle*>(QApplication::style()));
        QVERIFY(!dynamic_cast<QProxyStyle*>(static_cast<QProxyStyle*>(QApplication::style())->baseStyle()));

        const QStringList before = imageFormatPlugins();
        for (WindowIcon kind : {WindowIcon::Main, WindowIcon::About, WindowIcon::EditDialog}) {
            const QIcon icon = windowIcon(kind);
            QVERIFY(!icon.isNull());
            QCOMPARE(icon.availableSizes().first(), QSize(32, 32));
        }
        QCOMPARE(windowIcon(WindowIcon::Main).availableSizes(), (QList<QSize>{{32, 32}, {16, 16}}));
        QVERIFY(!aboutEmblem().isNull());
        for (Banner b : {Banner::Home, Banner::Issues, Banner::Licence}) QVERIFY(!bannerPicture(b).isNull());
        QWidget window;
        QMenuBar bar(&window);
        bar.addMenu(QStringLiteral("&File"));
        QCOMPARE(imageFormatPlugins(), before);

        // Drawn, the overflow button shows what the style gives it.
        auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(overflow);
        const QStyle* base = static_cast<QProxyStyle*>(QApplication::style())->baseStyle();
        const QIcon expected = base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(!overflow->icon().isNull());
        QCOMPARE(overflow->icon().availableSizes(), expected.availableSizes());
        for (int side : {16, 32}) QCOMPARE(overflow->icon().pixmap(side).toImage(), expected.pixmap(side).toImage());
    }
};

QTEST_MAIN(StartupPicturesTest)
#include "StartupPicturesTest.moc"

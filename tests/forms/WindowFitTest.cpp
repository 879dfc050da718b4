// The windows as drawn, run once for each display scale (CTest sets QT_SCALE_FACTOR and QT_FONT_DPI):
// every text whole inside its place and apart from every other, picture borders on four sides,
// windows inside the screen, and values a screen reader can read.
//
// With GILDMERE_SCREENSHOTS naming a folder, each window is also saved there as a picture.

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QtTest>
#include <vector>

#include "AboutBox.h"
#include "MainWindowHarness.h"
#include "WindowBuilder.h"

using namespace gildmere;
using namespace gildmere::test;

namespace {

const char* const kWindows[] = {"frmMain", "frmBase", "frmSavethrow", "frmTheif", "frmAbout"};

const WindowLayout& layoutNamed(const QString& name) {
    for (const WindowLayout* w : {&kMainWindow, &kBaseWindow, &kSavethrowWindow, &kTheifWindow, &kAboutWindow})
        if (QLatin1String(w->name.data(), static_cast<qsizetype>(w->name.size())) == name) return *w;
    return kMainWindow;
}

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Run-time texts longer than any box, as Open would set them.
void fillWithLongTexts(Screen& screen) {
    screen.setText(TextItem::lblName, "Wilhelmina Quillfeather-Ravensworth of the Northern Marches");
    screen.setText(TextItem::lblSavename, "000000042-A save folder whose name runs far beyond its label");
    screen.setText(TextItem::lblNumPc, "You have 6 NPCs");
    screen.setText(TextItem::lblgamedays, "2147483647");
    screen.setText(TextItem::lblgamehours, "23");
}

struct DrawnText {
    QString control;
    QRect rect;  // in the window's coordinates
};

}  // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowHarness> h;

    // Shows the window of that name and returns it.
    QWidget* show(const QString& name) {
        QWidget* window = h->window.get();
        if (name == QLatin1String("frmAbout")) {
            named<QAction>(*h->window, "mnuAbout")->trigger();
            window = h->window->about();
        } else if (name != QLatin1String("frmMain")) {
            for (Dialog d : {Dialog::Base, Dialog::SavingThrows, Dialog::Thief})
                if (qs(dialogWindow(d).name) == name) window = h->window->editDialogs().dialog(d);
            window->show();
        } else {
            window->show();
        }
        if (!QTest::qWaitForWindowExposed(window)) return nullptr;
        return window;
    }

    void addWindowRows() {
        QTest::addColumn<QString>("window");
        for (const char* name : kWindows) QTest::newRow(name) << QString::fromLatin1(name);
    }

private slots:
    void init() {
        h = std::make_unique<MainWindowHarness>();
        fillWithLongTexts(h->window->screen());
    }
    void cleanup() { h.reset(); }

    void textsFitTheirPlacesAndStayApart_data() { addWindowRows(); }
    void textsFitTheirPlacesAndStayApart() {
        QFETCH(QString, window);
        QWidget* w = show(window);
        QVERIFY(w);
        const WindowLayout& layout = layoutNamed(window);
        std::vector<DrawnText> texts;
        for (const ControlLayout& c : layout.controls) {
            const QString name = qs(c.name) + (c.kind == ControlKind::BoxArray ? QStringLiteral("0") : QString());
            auto* widget = w->findChild<QWidget*>(name);
            QVERIFY2(widget, qPrintable(name));
            const QFontMetrics fm = widget->fontMetrics();
            const QPoint origin = widget->mapTo(w, QPoint(0, 0));
            const QRect place(origin, widget->size());
            QRect drawn;
            if (auto* label = qobject_cast<FittedLabel*>(widget)) {
                const QRect room = label->room();
                const QString text = label->drawnText();
                if (text.isEmpty()) continue;
                const int width = fm.horizontalAdvance(text);
                QVERIFY2(width <= room.width() && fm.height() <= room.height(), qPrintable(name));
                const int left = c.align == TextAlign::Centre ? room.left() + (room.width() - width) / 2 : room.left();
                drawn = QRect(origin + QPoint(left, room.top()), QSize(width, fm.height()));
                if (c.runTimeText) {
                    // Too long a text is cut in the middle and shown whole in the tooltip.
                    if (text != label->text()) {
                        QVERIFY2(text.contains(QChar(0x2026)), qPrintable(name));
                        QCOMPARE(label->toolTip(), label->text());
                    }
                } else {
                    QCOMPARE(text, label->text());
                }
            } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
                const QRect needed =
                    fm.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
                QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(), qPrintable(name));
                drawn = needed.translated(origin);
            } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin);
                QVERIFY2(fm.horizontalAdvance(button->text()) + 2 * margin <= button->width(), qPrintable(name));
                drawn = place;
            } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
                QVERIFY2(fm.horizontalAdvance(frame->title()) + 16 <= frame->width(), qPrintable(name));
                drawn = QRect(origin + QPoint(8, 0), QSize(fm.horizontalAdvance(frame->title()), fm.height()));
            } else if (qobject_cast<QLineEdit*>(widget)) {
                QVERIFY2(fm.height() + 4 <= widget->height(), qPrintable(name));
                drawn = place;
            } else {
                continue;
            }
            texts.push_back({name, drawn});
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!texts[i].rect.intersects(texts[j].rect),
                         qPrintable(texts[i].control + QStringLiteral(" overlaps ") + texts[j].control));

        if (const QString folder = qEnvironmentVariable("GILDMERE_SCREENSHOTS"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            const QString scale = QStringLiteral("%1dpi-x%2").arg(w->logicalDpiX()).arg(w->devicePixelRatioF());
            w->grab().save(folder + QLatin1Char('/') + window + QLatin1Char('-') + scale + QStringLiteral(".png"));
        }
    }

    // A picture larger than its box shows its top-left part, and the border stays on all four sides.
    void pictureBoxesKeepFourBorderLines_data() { addWindowRows(); }
    void pictureBoxesKeepFourBorderLines() {
        QFETCH(QString, window);
        QWidget* w = show(window);
        QVERIFY(w);
        for (PictureBox* box : w->findChildren<PictureBox*>()) {
            if (!box->hasBorder()) continue;
            QPixmap white(box->size() * 2);
            white.fill(Qt::white);
            box->setPicture(white);
            const QImage shot = box->grab().toImage();
            const QColor line = box->palette().color(QPalette::WindowText);
            const int right = shot.width() - 1, bottom = shot.height() - 1;
            for (int x = 0; x <= right; ++x)
                QVERIFY2(shot.pixelColor(x, 0) == line && shot.pixelColor(x, bottom) == line,
                         qPrintable(box->objectName()));
            for (int y = 0; y <= bottom; ++y)
                QVERIFY2(shot.pixelColor(0, y) == line && shot.pixelColor(right, y) == line,
                         qPrintable(box->objectName()));
            QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
        }
    }

    // A dialog or the About box lies wholly inside the screen's available area (or starts at its
    // top-left corner when it is larger); where its own place fits, it stands there.
    void windowsOpenInsideTheScreen_data() { addWindowRows(); }
    void windowsOpenInsideTheScreen() {
        QFETCH(QString, window);
        if (window == QLatin1String("frmMain")) QSKIP("the window system places the main window");
        QWidget* w = show(window);
        QVERIFY(w);
        const QRect available = w->screen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        const WindowLayout& layout = layoutNamed(window);
        const QPoint wanted = w->screen()->geometry().topLeft() + QPoint(twipsToPixels(layout.left, w->logicalDpiX()),
                                                                         twipsToPixels(layout.top, w->logicalDpiY()));
        QVERIFY2(available.contains(frame) || frame.topLeft() == available.topLeft(),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        const QRect atItsPlace = frame.translated(wanted - w->geometry().topLeft());
        if (available.contains(atItsPlace)) QCOMPARE(w->geometry().topLeft(), wanted);
    }

    // Through the accessibility interface: a label's name is the value it shows, an edit box's name
    // is its caption, and the pictures and buttons have names too.
    void screenReadersReadTheValues() {
        QWidget* w = show(QStringLiteral("frmMain"));
        QVERIFY(w);
        Screen& screen = h->window->screen();
        auto name = [](QWidget* widget) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            return face ? face->text(QAccessible::Name) : QString();
        };
        const struct {
            TextItem item;
            const char* control;
            const char* value;
        } values[] = {{TextItem::lblNumPc, "lblNumPc", "You have 4 NPCs"},
                      {TextItem::lblgamedays, "lblgamedays", "87"},
                      {TextItem::lblgamehours, "lblgamehours", "13"},
                      {TextItem::lblSavename, "lblSavename", "000000007-Before the bridge"},
                      {TextItem::lblName, "lblName", "Wilhelmina Quillfeather-Ravensworth of the Northern Marches"}};
        for (const auto& v : values) {
            screen.setText(v.item, v.value);
            QCOMPARE(name(named<QWidget>(*w, v.control)), QString::fromUtf8(v.value));
        }
        QCOMPARE(name(named<QWidget>(*w, "Label2")), QStringLiteral("Days:"));
        QCOMPARE(name(named<QWidget>(*w, "txtCash")), QStringLiteral("Gold:"));
        QCOMPARE(name(named<QWidget>(*w, "cmdBasestats")), QStringLiteral("Base Stats"));
        QCOMPARE(name(named<QWidget>(*w, "Portrt2")), QStringLiteral("Portrait of slot 2"));

        QWidget* base = show(QStringLiteral("frmBase"));
        QVERIFY(base);
        for (int slot = 0; slot < kSlots; ++slot)
            QCOMPARE(name(named<QWidget>(*base, qPrintable(QStringLiteral("txtStr%1").arg(slot)))),
                     QStringLiteral("Str:"));
        QCOMPARE(name(named<QWidget>(*base, "lblMaxHP")), QStringLiteral("Max Hp:"));
        QCOMPARE(name(named<QWidget>(*base, "OKButton")), QStringLiteral("OK"));
    }
};

QTEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"

// The windows as drawn, run once for each display scale (CTest sets QT_SCALE_FACTOR and QT_FONT_DPI),
// with a save open whose pictures are the Enhanced Editions' (54 x 84 portraits, a 239 x 180
// screenshot) and whose picked member has every weapon proficiency: every text whole inside its place and apart from
// every other, pictures whole inside their boxes, a click in every edit box reaching it, windows inside the screen, and
// what a screen reader gets.
//
// With GILDMERE_SCREENSHOTS naming a folder, each window is also saved there as a picture.

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <vector>

#include "forms/AboutBox.h"
#include "forms/AddProficiencyDialog.h"
#include "forms/ChargesDialog.h"
#include "forms/ListDialog.h"
#include "forms/MainWindowHarness.h"
#include "forms/PickerDialog.h"
#include "forms/QtText.h"
#include "forms/RestoreDialog.h"
#include "forms/WindowBuilder.h"
#include "support/SaveBuilder.h"

using namespace gildmere;
using namespace gildmere::test;

namespace {

// The main window, every edit dialog, the About box and the member lists.
QStringList windowNames() {
    QStringList names{qs(kMainWindow.name)};
    for (Dialog d : kDialogs) names << qs(dialogWindow(d).name);
    names << qs(kAboutWindow.name);
    for (MemberList l : kMemberLists) names << qs(listWindow(l).name);
    names << qs(kPickerWindow.name) << qs(kChargesWindow.name) << qs(kAddProficiencyWindow.name);
    return names;
}

const WindowLayout& layoutNamed(const QString& name) {
    for (Dialog d : kDialogs)
        if (qs(dialogWindow(d).name) == name) return dialogWindow(d);
    for (MemberList l : kMemberLists)
        if (qs(listWindow(l).name) == name) return listWindow(l);
    if (qs(kPickerWindow.name) == name) return kPickerWindow;
    if (qs(kChargesWindow.name) == name) return kChargesWindow;
    if (qs(kAddProficiencyWindow.name) == name) return kAddProficiencyWindow;
    return name == qs(kAboutWindow.name) ? kAboutWindow : kMainWindow;
}

// A member list's window with texts longer than any of its places.
ListContent longList(MemberList list) {
    ListContent c;
    c.list = list;
    c.title = "A title that runs on";
    c.source =
        "Names from /home/wilhelmina/.local/share/Steam/steamapps/common/Baldur's Gate II Enhanced "
        "Edition (en_US); the game's DLC archives are not read";
    c.note = "The character's item tables could not be read from this file, nor its spells, at all.";
    const std::vector<std::string> row = {"Inventory 16", "A sword whose name runs far beyond its column",
                                          "65535, 65535, 65535", "Yes"};
    for (const ControlLayout& control : listWindow(list).controls)
        if (control.kind == ControlKind::List) c.lists.emplace_back(control.name, std::vector(40, row));
    return c;
}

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

    std::unique_ptr<fixture::TempDir> dir;
    std::unique_ptr<MainWindowHarness> h;
    std::unique_ptr<ListDialog> list;
    GameNames noNames;
    ResourcePicker picker{noNames};
    std::unique_ptr<PickerDialog> pickerDialog;
    std::unique_ptr<ChargesDialog> chargesDialog;
    // The longest weapon class name there is, and every heading.
    ProficiencyOffer offer{{},
                           "Every weapon class (WEAPPROF.2DA has no column for this class):",
                           {{"95", "Scimitar/Wakizashi/Ninja-to", 7}, {"111", "Two-Handed Weapon Style", 7}}};
    std::unique_ptr<AddProficiencyDialog> proficiencyDialog;

    QAccessibleInterface* face(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

    // Shows the window of that name and returns it.
    QWidget* show(const QString& name) {
        QWidget* window = h->window.get();
        if (name == QLatin1String("frmAbout")) {
            named<QAction>(*h->window, "mnuAbout")->trigger();
            window = h->window->about();
        } else if (name == qs(kInventoryWindow.name) || name == qs(kSpellsWindow.name)) {
            list = std::make_unique<ListDialog>(
                h->window.get(),
                longList(name == qs(kInventoryWindow.name) ? MemberList::Inventory : MemberList::Spells));
            window = list.get();
            window->show();
        } else if (name == qs(kPickerWindow.name)) {
            pickerDialog = std::make_unique<PickerDialog>(h->window.get(), picker);
            window = pickerDialog.get();
            window->show();
        } else if (name == qs(kChargesWindow.name)) {
            // The longest problem there is under the boxes.
            chargesDialog =
                std::make_unique<ChargesDialog>(h->window.get(), ChargeTexts{"65535", "65535", "9999999999"});
            window = chargesDialog.get();
            window->show();
        } else if (name == qs(kAddProficiencyWindow.name)) {
            proficiencyDialog = std::make_unique<AddProficiencyDialog>(h->window.get(), offer);
            window = proficiencyDialog.get();
            window->show();
        } else if (name != QLatin1String("frmMain")) {
            for (Dialog d : kDialogs)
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
        for (const QString& name : windowNames()) QTest::newRow(qPrintable(name)) << name;
    }

private slots:
    void init() {
        // A later edition's save, its pictures larger than their boxes; member 1 picked.
        dir = std::make_unique<fixture::TempDir>();
        fixture::SaveSpec content = fixture::defaultSave(Game::BaldursGate, 6);
        content.signature = "GAMEV2.0";
        content.portraitWidth = 54;
        content.portraitHeight = 84;
        content.screenshotWidth = 239;
        content.screenshotHeight = 180;
        // Member 1 has every weapon class of the later editions: each row of the Proficiencies
        // dialog is filled, the longest names with them.
        for (std::uint32_t weapon = 89; weapon <= 115; ++weapon)
            content.members[1].effects.push_back({233, weapon % 8, weapon, 9});
        h = std::make_unique<MainWindowHarness>();
        h->open(fixture::writeSaveFolder(dir->path() / "000000003-Enhanced", content));
        QTest::mouseClick(portrait(*h->window, 1), Qt::LeftButton);
        fillWithLongTexts(h->window->screen());
    }
    void cleanup() {
        list.reset();
        pickerDialog.reset();
        chargesDialog.reset();
        proficiencyDialog.reset();
        h.reset();
        dir.reset();
    }

    void textsFitTheirPlacesAndStayApart_data() { addWindowRows(); }
    void textsFitTheirPlacesAndStayApart() {
        QFETCH(QString, window);
        QWidget* w = show(window);
        QVERIFY(w);
        const WindowLayout& layout = layoutNamed(window);
        std::vector<DrawnText> texts;
        for (const ControlLayout& c : layout.controls) {
            const bool array = c.kind == ControlKind::BoxArray || c.kind == ControlKind::ListArray;
            const QString name = qs(c.name) + (array ? QStringLiteral("0") : QString());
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
            } else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)) {
                QVERIFY2(fm.height() + 4 <= widget->height(), qPrintable(name));
                // The widest value is shown whole: within the room QLineEdit draws its text in,
                // inside its frame and its margin of two pixels on either side.
                if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !c.widest.empty()) {
                    QStyleOptionFrame frame;
                    frame.initFrom(edit);
                    frame.rect = edit->rect();
                    frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
                    frame.state |= QStyle::State_Sunken;
                    const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
                    QVERIFY2(fm.horizontalAdvance(qs(c.widest)) <= room.width() - 4, qPrintable(name));
                }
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

    // Pictures are drawn whole: one that fits its box at the display scale from the box's top-left
    // corner at that scale, a larger one scaled down with its aspect kept and centred. The border
    // stays on all four sides, and the picked member's portrait alone is framed in the highlight.
    void picturesAreWholeInsideTheirBoxes_data() { addWindowRows(); }
    void picturesAreWholeInsideTheirBoxes() {
        QFETCH(QString, window);
        QWidget* w = show(window);
        QVERIFY(w);
        const double scale = layoutDpi(w, Qt::Horizontal) / 96.0;
        int scaledDown = 0;
        for (PictureBox* box : w->findChildren<PictureBox*>()) {
            const QByteArray name = box->objectName().toUtf8();
            if (box->picture().isNull() || box->window() != w) continue;
            const QRect area = box->pictureArea();
            const QRect drawn = box->pictureRect();
            QVERIFY2(area.contains(drawn), name);
            const QSizeF picture = box->picture().deviceIndependentSize();
            const QSize atScale = (picture * scale).toSize();
            if (atScale.width() <= area.width() && atScale.height() <= area.height()) {
                QCOMPARE(drawn.topLeft(), area.topLeft());
                continue;
            }
            ++scaledDown;
            QVERIFY2(drawn.width() == area.width() || drawn.height() == area.height(), name);
            const double aspect = picture.width() / picture.height();
            QVERIFY2(qAbs(drawn.width() - drawn.height() * aspect) <= qMax(1.0, aspect), name);
            QVERIFY2(qAbs((drawn.left() - area.left()) - (area.right() - drawn.right())) <= 1, name);
            QVERIFY2(qAbs((drawn.top() - area.top()) - (area.bottom() - drawn.bottom())) <= 1, name);
        }
        if (window == QLatin1String("frmMain")) {
            // Six 54 x 84 portraits, the picked one's in the frame, and the 239 x 180 screenshot.
            QCOMPARE(scaledDown, 8);
            for (int slot = 0; slot < kSlots; ++slot) {
                QCOMPARE(portrait(*w, slot)->picture().size(), QSize(54, 84));
                QCOMPARE(portrait(*w, slot)->isMarked(), slot == 1);
            }
            QCOMPARE(named<PictureBox>(*w, "Baldurpic")->picture().size(), QSize(239, 180));
        } else if (window != QLatin1String("frmAbout") && window != QLatin1String("frmInventory") &&
                   window != QLatin1String("frmSpells") && window != QLatin1String("frmPicker") &&
                   window != QLatin1String("frmCharges") && window != QLatin1String("frmAddProficiency")) {
            QCOMPARE(scaledDown, 1);  // the member's portrait
        }

        for (PictureBox* box : w->findChildren<PictureBox*>()) {
            if (!box->hasBorder()) continue;
            QPixmap white(box->size() * 2);
            white.fill(Qt::white);
            box->setPicture(white);
            const QImage shot = box->grab().toImage();
            const QColor line = box->palette().color(box->isMarked() ? QPalette::Highlight : QPalette::WindowText);
            const int right = shot.width() - 1, bottom = shot.height() - 1;
            const int ring = box->isMarked() ? box->markWidth() : 1;
            for (int i = 0; i < ring; ++i) {
                for (int x = 0; x <= right; ++x)
                    QVERIFY2(shot.pixelColor(x, i) == line && shot.pixelColor(x, bottom - i) == line,
                             qPrintable(box->objectName()));
                for (int y = 0; y <= bottom; ++y)
                    QVERIFY2(shot.pixelColor(i, y) == line && shot.pixelColor(right - i, y) == line,
                             qPrintable(box->objectName()));
            }
            QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
        }
    }

    // A click in the middle of every edit box that takes typing focuses that box: no label lies
    // over it, and none lies above it.
    void aClickInTheMiddleOfEveryBoxReachesIt_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("frmMain") << QStringLiteral("frmMain");
        for (Dialog d : kDialogs) QTest::newRow(dialogWindow(d).name.data()) << qs(dialogWindow(d).name);
    }
    void aClickInTheMiddleOfEveryBoxReachesIt() {
        QFETCH(QString, window);
        QWidget* w = show(window);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        int clicked = 0;
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            if (!box->isVisibleTo(w) || !box->isEnabled()) continue;
            const QPoint centre = box->mapTo(w, box->rect().center());
            QCOMPARE(w->childAt(centre), static_cast<QWidget*>(box));
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centre);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            ++clicked;
        }
        // The gold and reputation boxes; the edit boxes of the dialog's values but the read-only ones (lore, magic
        // resistance, class and kit) and exceptional strength, which takes input only at a strength
        // of 18; race, gender and alignment are lists. The member has all 27 proficiencies.
        const QMap<QString, int> boxes = {{"frmMain", 2},          {"frmBase", 11},     {"frmSavethrow", 5},
                                          {"frmTheif", 7},         {"frmCharacter", 3}, {"frmResistances", 10},
                                          {"frmProficiencies", 27}};
        QCOMPARE(clicked, boxes.value(window));
    }

    // Every window lies wholly inside the screen's available area; where a dialog's own place
    // fits, it stands there.
    void windowsOpenInsideTheScreen_data() { addWindowRows(); }
    void windowsOpenInsideTheScreen() {
        QFETCH(QString, window);
        QWidget* w = show(window);
        QVERIFY(w);
        const QRect available = w->screen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        const WindowLayout& layout = layoutNamed(window);
        const QPoint wanted =
            w->screen()->geometry().topLeft() + QPoint(twipsToPixels(layout.left, layoutDpi(w, Qt::Horizontal)),
                                                       twipsToPixels(layout.top, layoutDpi(w, Qt::Vertical)));
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                           .arg(frame.x())
                                                           .arg(frame.y())
                                                           .arg(frame.width())
                                                           .arg(frame.height())));
        if (!layout.placed) return;  // the window system places the main window
        const QRect atItsPlace = frame.translated(wanted - w->geometry().topLeft());
        if (available.contains(atItsPlace)) QCOMPARE(w->geometry().topLeft(), wanted);
    }

    // Restore Backup with many rows longer than any screen is wide: the dialog lies inside the
    // screen, its list scrolls sideways, and each row is whole in its tooltip.
    void restoreBackupFitsTheScreen() {
        std::vector<BackupRow> rows;
        for (int i = 0; i < 40; ++i) {
            BackupRow row;
            row.info.id = "20261213-1015" + std::to_string(10 + i) + ".123";
            row.info.size = 814000;
            row.localTime = "2026-12-13 10:15:" + std::to_string(10 + i);
            row.readable = true;
            row.gold = 2147483647;
            for (int m = 0; m < kSlots; ++m)
                row.names.push_back("Wilhelmina Quillfeather-Ravensworth " + std::to_string(m));
            rows.push_back(row);
        }
        QWidget* main = show(QStringLiteral("frmMain"));
        QVERIFY(main);
        RestoreDialog dialog(main, rows, "000000042-A save folder whose name runs far beyond its label");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect available = dialog.screen()->availableGeometry();
        QVERIFY2(available.contains(dialog.frameGeometry()),
                 qPrintable(QStringLiteral("%1 px wide at %2").arg(dialog.frameGeometry().width()).arg(dialog.x())));
        // The names' column is as wide as the longest names, so the list scrolls sideways; every
        // column can be widened, and a cell cut short is whole in the row's tooltip.
        QTreeWidget* list = dialog.lstBackups;
        const int names = static_cast<int>(BackupColumn::Names);
        const QString longest = list->topLevelItem(0)->text(names);
        QVERIFY(list->header()->sectionSize(names) > list->fontMetrics().horizontalAdvance(longest));
        QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0);
        for (int i = 0; i < list->columnCount(); ++i) {
            QCOMPARE(list->header()->sectionResizeMode(i), QHeaderView::Interactive);
            QCOMPARE(list->topLevelItem(0)->toolTip(i), QString::fromStdString(rows[0].text()));
        }
        QCOMPARE(list->headerItem()->text(names), QStringLiteral("Names"));
        QCOMPARE(list->topLevelItem(39)->text(static_cast<int>(BackupColumn::Gold)), QStringLiteral("2147483647"));
        if (const QString folder = qEnvironmentVariable("GILDMERE_SCREENSHOTS"); !folder.isEmpty()) {
            const QString scale = QStringLiteral("%1dpi-x%2").arg(dialog.logicalDpiX()).arg(dialog.devicePixelRatioF());
            dialog.grab().save(folder + QStringLiteral("/frmRestore-") + scale + QStringLiteral(".png"));
        }
    }

    // The main window is hidden while the About box shows, and comes back where it was.
    void aboutLeavesTheMainWindowWhereItWas() {
        QWidget* main = show(QStringLiteral("frmMain"));
        QVERIFY(main);
        main->move(main->screen()->availableGeometry().topLeft() + QPoint(37, 41));
        QTRY_COMPARE(main->pos(), main->screen()->availableGeometry().topLeft() + QPoint(37, 41));
        const QRect before = main->geometry();
        for (int round = 0; round < 2; ++round) {
            named<QAction>(*h->window, "mnuAbout")->trigger();
            frmAbout* about = h->window->about();
            QVERIFY(QTest::qWaitForWindowExposed(about));
            QVERIFY(!main->isVisible());
            QTest::mouseClick(named<QPushButton>(*about, "cmdOK"), Qt::LeftButton);
            QVERIFY(QTest::qWaitForWindowExposed(main));
            QCOMPARE(main->geometry(), before);
        }
    }

    // Through the accessibility interface: a label's name is the value it shows, a value's name
    // begins with its caption, an edit box's name is its caption, a portrait's its member's name,
    // with the picked one selected; hidden boxes are not there; read-only boxes say so; the About
    // box's banners are links to their addresses that a screen reader can press.
    void screenReadersReadTheValues() {
        QWidget* w = show(QStringLiteral("frmMain"));
        QVERIFY(w);
        Screen& screen = h->window->screen();
        auto name = [this](QWidget* widget) {
            QAccessibleInterface* f = face(widget);
            return f ? f->text(QAccessible::Name) : QString();
        };
        const struct {
            TextItem item;
            const char* control;
            const char* value;
            const char* name;
        } values[] = {
            {TextItem::lblNumPc, "lblNumPc", "You have 4 NPCs", "You have 4 NPCs"},
            {TextItem::lblgamedays, "lblgamedays", "87", "Days: 87"},
            {TextItem::lblgamehours, "lblgamehours", "13", "Hours: 13"},
            {TextItem::lblSavename, "lblSavename", "000000007-Before the bridge", "000000007-Before the bridge"},
            {TextItem::lblName, "lblName", "Wilhelmina Quillfeather-Ravensworth of the Northern Marches",
             "Wilhelmina Quillfeather-Ravensworth of the Northern Marches"}};
        for (const auto& v : values) {
            screen.setText(v.item, v.value);
            QCOMPARE(name(named<QWidget>(*w, v.control)), QString::fromUtf8(v.name));
        }
        QCOMPARE(name(named<QWidget>(*w, "Label2")), QStringLiteral("Days:"));
        QCOMPARE(name(named<QWidget>(*w, "txtCash")), QStringLiteral("Gold:"));
        QCOMPARE(name(named<QWidget>(*w, "cmdBasestats")), QStringLiteral("Base Stats"));
        for (int slot = 0; slot < kSlots; ++slot) {
            PictureBox* box = portrait(*w, slot);
            QAccessibleInterface* f = face(box);
            QVERIFY(!box->toolTip().isEmpty());
            QCOMPARE(f->text(QAccessible::Name), shownToolTip(box->toolTip()));
            QCOMPARE(f->role(), QAccessible::Graphic);
            QVERIFY(f->state().selectable);
            QCOMPARE(bool(f->state().selected), slot == 1);
        }

        QWidget* base = show(QStringLiteral("frmBase"));
        QVERIFY(base);
        QCOMPARE(name(named<QWidget>(*base, "txtStr1")), QStringLiteral("Str:"));
        QCOMPARE(name(named<QWidget>(*base, "lblMaxHP")), QStringLiteral("Max Hp:"));
        QCOMPARE(name(named<QWidget>(*base, "OKButton")), QStringLiteral("OK"));
        QVERIFY(face(named<QWidget>(*base, "txtLore1"))->state().readOnly);
        QVERIFY(!face(named<QWidget>(*base, "txtStr1"))->state().readOnly);
        QVERIFY(face(named<QWidget>(*base, "txtStr1"))->state().editable);
        // A drop-down list is read by its caption, and its chosen entry as its value.
        QWidget* character = show(QStringLiteral("frmCharacter"));
        QVERIFY(character);
        for (const char* list : {"txtRace1", "txtGender1", "txtAlignment1"}) {
            auto* box = named<QComboBox>(*character, list);
            QAccessibleInterface* f = face(box);
            QCOMPARE(f->role(), QAccessible::ComboBox);
            QCOMPARE(f->text(QAccessible::Name), box->accessibleName());
            QVERIFY(f->text(QAccessible::Name).endsWith(QLatin1Char(':')));
            QCOMPARE(f->text(QAccessible::Value), box->currentText());
            QVERIFY(!box->currentText().isEmpty());
        }
        character->hide();
        // Only what shows is in the tree: one box per value, the picked member's.
        int strBoxes = 0;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* f) {
            for (int i = 0; i < f->childCount(); ++i) {
                QAccessibleInterface* child = f->child(i);
                if (!child) continue;
                auto* widget = qobject_cast<QWidget*>(child->object());
                QVERIFY2(!widget || widget->isVisible(), qPrintable(widget ? widget->objectName() : QString()));
                if (widget && widget->objectName().startsWith(QStringLiteral("txtStr"))) ++strBoxes;
                walk(child);
            }
        };
        walk(face(base));
        QCOMPARE(strBoxes, 1);

        show(QStringLiteral("frmAbout"));
        frmAbout* about = h->window->about();
        const struct {
            const char* banner;
            Banner address;
        } banners[] = {{"picQuillmoor", Banner::Home}, {"picWinamp", Banner::Issues}, {"picVantrell", Banner::Licence}};
        std::vector<std::string> opened;
        for (const auto& b : banners) {
            QAccessibleInterface* f = face(named<QWidget>(*about, b.banner));
            QCOMPARE(f->role(), QAccessible::Link);
            QVERIFY(!f->text(QAccessible::Name).isEmpty());
            QCOMPARE(f->text(QAccessible::Description), frmAbout::url(b.address));
            QVERIFY(f->actionInterface());
            QVERIFY(f->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            f->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            opened.push_back(frmAbout::url(b.address).toStdString());
        }
        QCOMPARE(h->urls.recorded(), opened);
    }
};

QTEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"

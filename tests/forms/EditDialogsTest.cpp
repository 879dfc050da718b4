// The edit dialogs driven offscreen: layout, keyboard, focus-loss check, OK, Cancel, close box.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "forms/DialogTestScreen.h"
#include "forms/EditDialogs.h"
#include "forms/PictureBox.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"
#include "roster/Layout.h"
#include "roster/Roster.h"
#include "support/SampleValues.h"
#include "view/View.h"
#include "view/WindowLayouts.h"

using namespace gildmere;

Q_DECLARE_METATYPE(gildmere::Dialog)

namespace {

int row(std::string_view name) { return fieldIndex(name); }

using fixture::sample;

// A sample value as its box shows it: a name where the value has one ("half-orc"), else its number.
QString sampleText(int r, int slot) { return qs(fieldText(kCreFields[r], sample(r, slot))); }

const char* dialogName(Dialog d) { return dialogWindow(d).name.data(); }

// The dialogs of the field table's rows (the Proficiencies dialog's rows differ per member and
// have tests of their own).
void addDialogRows() {
    QTest::addColumn<Dialog>("dialog");
    for (Dialog d : kDialogs)
        if (d != Dialog::Proficiencies) QTest::newRow(dialogName(d)) << d;
}

// Rows of one dialog in box order.
std::vector<int> rowsOf(Dialog d) {
    std::vector<int> rows;
    for (int r = 0; r < kCreFieldCount; ++r)
        if (kCreFields[r].dialog == d) rows.push_back(r);
    return rows;
}

// Whether row `r` is shown in a drop-down list rather than an edit box.
bool isList(int r) {
    return findControl(dialogWindow(kCreFields[r].dialog), kCreFields[r].boxName)->kind == ControlKind::ListArray;
}

// A box of the same dialog that can be typed into, other than `r`.
int otherEditableRow(int r) {
    for (int other : rowsOf(kCreFields[r].dialog))
        if (other != r && kCreFields[other].editable() && !isList(other)) return other;
    return -1;
}

// The dialog's first edit box that is typed into.
int firstTypedRow(Dialog d) {
    for (int r : rowsOf(d))
        if (kCreFields[r].editable() && !isList(r)) return r;
    return -1;
}

}  // namespace

class EditDialogsTest : public QObject {
    Q_OBJECT

private:
    QWidget* mainWindow = nullptr;
    std::unique_ptr<EditDialogs> dialogs;
    std::unique_ptr<test::DialogTestScreen> screen;
    test::RecordingMessages messages;
    Roster roster;

    QDialog* dlg(Dialog d) const { return dialogs->dialog(d); }
    QLineEdit* box(std::string_view name, int slot) const { return dialogs->box(row(name), slot); }

    // Shows a dialog as the main window's button does, but without blocking the test.
    // (qWaitForWindowActive would count the main window's activation for its dialog.)
    [[nodiscard]] bool open(Dialog d) {
        QDialog* w = dlg(d);
        w->show();
        w->activateWindow();
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
    }

    void press(QWidget* target, Qt::Key key) { QTest::keyClick(target, key); }

    void expectRosterIsSampleExcept(int exceptRow, int exceptSlot) {
        for (int slot = 0; slot < kSlots; ++slot)
            for (int r = 0; r < kCreFieldCount; ++r)
                if (r != exceptRow || slot != exceptSlot)
                    QCOMPARE(fieldValue(roster, kCreFields[r], slot), sample(r, slot));
    }

private slots:
    void init() {
        roster = Roster{};
        const char* names[kSlots] = {"Imoen", "Jaheira", "Khalid", "Minsc", "Dynaheir", "Xzar"};
        for (int slot = 0; slot < kSlots; ++slot) {
            roster.pcName[slot] = names[slot];
            roster.pcName[slot].resize(20, '\0');
            roster.pcShownName[slot] = roster.pcName[slot];
            for (int r = 0; r < kCreFieldCount; ++r) setFieldValue(roster, kCreFields[r], slot, sample(r, slot));
            roster.read.PCOffset[slot] = roster.read.creSignature[slot] = true;
        }
        // A party of six read from a save of a known edition: every member is written.
        roster.read.edition = Edition::BaldursGate;
        roster.read.partyCount = true;
        roster.partyCount = kSlots;
        messages.shown.clear();
        mainWindow = new QWidget;
        mainWindow->setObjectName("frmMain");
        mainWindow->resize(247, 308);
        dialogs = std::make_unique<EditDialogs>(mainWindow);
        screen = std::make_unique<test::DialogTestScreen>(*dialogs);
        dialogs->attach(roster, *screen, messages);
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
    }

    // Nothing is built before it is needed: start-up pays for no dialog. What is set on a dialog's
    // boxes and picture before then shows once it exists.
    void dialogsAreCreatedOnFirstUse() {
        QVERIFY(mainWindow->findChildren<QDialog*>().isEmpty());
        QCOMPARE(dialogs->boxText(row("txtStr"), 0), std::string());
        dialogs->setBoxText(row("txtStr"), 0, "");
        for (int slot = 0; slot < kSlots; ++slot) dialogs->setBoxVisible(row("txtStr"), slot, slot == 3);
        QPixmap picture(8, 8);
        picture.fill(Qt::red);
        dialogs->setPicture(picture);
        QVERIFY(mainWindow->findChildren<QDialog*>().isEmpty());

        QDialog* base = dlg(Dialog::Base);
        QCOMPARE(mainWindow->findChildren<QDialog*>().size(), 1);
        for (int slot = 0; slot < kSlots; ++slot) {
            QCOMPARE(box("txtStr", slot)->isHidden(), slot != 3);
            QCOMPARE(box("txtStr", slot)->text(), QString());
        }
        auto* image = base->findChild<PictureBox*>("imgCurPC");
        QVERIFY(image);
        QCOMPARE(image->picture().size(), QSize(8, 8));
    }

    void cleanup() {
        for (Dialog d : kDialogs) dlg(d)->hide();
        screen.reset();
        dialogs.reset();
        delete mainWindow;
        mainWindow = nullptr;
    }

    void windowAndControls_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("frameCaption");
        QTest::addColumn<QSize>("twipSize");
        QTest::addColumn<QRect>("twipOk");
        QTest::newRow("base") << Dialog::Base << "Base Stats"
                              << "Base Stats" << QSize(5220, 2745) << QRect(3840, 240, 1215, 375);
        QTest::newRow("saving throws") << Dialog::SavingThrows << "Saving Throws"
                                       << "Saving Throws/Magic Resistance" << QSize(5040, 2895)
                                       << QRect(3720, 240, 1215, 375);
        QTest::newRow("thief") << Dialog::Thief << "Theiving Skills"
                               << "Theiving Skills" << QSize(3615, 3225) << QRect(2160, 120, 1215, 375);
        QTest::newRow("character") << Dialog::Character << "Character"
                                   << "Character" << QSize(6975, 4605) << QRect(5640, 240, 1215, 375);
        QTest::newRow("resistances") << Dialog::Resistances << "Resistances"
                                     << "Resistances" << QSize(5535, 3165) << QRect(4200, 240, 1215, 375);
    }

    void windowAndControls() {
        QFETCH(Dialog, dialog);
        QFETCH(QString, caption);
        QFETCH(QString, frameCaption);
        QFETCH(QSize, twipSize);
        QFETCH(QRect, twipOk);
        QDialog* d = dlg(dialog);
        // Twips through the DPI the dialog is laid out at: the screen's, or more where its captions
        // need it.
        const int dpi = layoutDpi(d, Qt::Horizontal);
        QVERIFY(dpi >= QGuiApplication::primaryScreen()->logicalDotsPerInchX());
        const auto px = [dpi](int twips) { return twipsToPixels(twips, dpi); };

        QCOMPARE(d->objectName(), QString(dialogName(dialog)));
        QCOMPARE(d->windowTitle(), caption);
        QCOMPARE(d->findChild<QGroupBox*>("Frame1")->title(), frameCaption);
        QVERIFY(d->isModal());
        QCOMPARE(d->parentWidget(), mainWindow);  // owned: no task bar entry of its own
        QVERIFY(!(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(d->size(), QSize(px(twipSize.width()), px(twipSize.height())));
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QCOMPARE(d->geometry().topLeft(), QPoint(px(2760), px(3750)));

        auto* ok = d->findChild<QPushButton*>("OKButton");
        auto* cancel = d->findChild<QPushButton*>("CancelButton");
        QCOMPARE(ok->text(), QString("OK"));
        QCOMPARE(cancel->text(), QString("Cancel"));
        QCOMPARE(ok->geometry(), QRect(px(twipOk.x()), px(twipOk.y()), px(twipOk.width()), px(twipOk.height())));
        for (QPushButton* b : {ok, cancel}) {
            QVERIFY(!b->isDefault());
            QVERIFY(!b->autoDefault());
        }
        QVERIFY(!d->findChild<PictureBox*>("imgCurPC")->hasBorder());
        // Assistive technology has a name for every control.
        for (QWidget* w : d->findChildren<QWidget*>()) {
            const bool named = !w->accessibleName().isEmpty() || !w->property("text").toString().isEmpty() ||
                               !w->property("title").toString().isEmpty();
            QVERIFY2(named, qPrintable(w->objectName()));
        }

        // The icon is shared by the dialogs and comes in both sizes.
        const QIcon icon = d->windowIcon();
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        QCOMPARE(icon.pixmap(32).toImage(), dlg(Dialog::Base)->windowIcon().pixmap(32).toImage());

        // Six stacked boxes per value, each labelled by its caption.
        for (int r : rowsOf(dialog)) {
            const CreField& f = kCreFields[r];
            const QRect place = dialogs->boxWidget(r, 0)->geometry();
            for (int slot = 0; slot < kSlots; ++slot) {
                QWidget* b = d->findChild<QWidget*>(qs(f.boxName) + QString::number(slot));
                QVERIFY(b);
                QCOMPARE(b, dialogs->boxWidget(r, slot));
                // Values with names are chosen from lists, the others typed.
                QCOMPARE(qobject_cast<QComboBox*>(b) != nullptr, isList(r));
                QCOMPARE(qobject_cast<QLineEdit*>(b) != nullptr, !isList(r));
                QCOMPARE(b->geometry(), place);
                QCOMPARE(b->isEnabled(), f.editable());
                QVERIFY(dialogs->boxText(r, slot).empty());
                QVERIFY(!b->accessibleName().isEmpty());
            }
            bool labelled = false;
            for (QLabel* label : d->findChildren<QLabel*>())
                labelled |= label->text() == qs(f.label) && label->geometry().top() == place.top();
            QVERIFY2(labelled, f.label.data());
        }
    }

    void baseToolTips() {
        const std::pair<const char*, const char*> tips[] = {
            {"txtInt", "3 to 25"}, {"txtDex", "3 to 25"},  {"txtWis", "3 to 25"},     {"txtCon", "3 to 25"},
            {"txtStr", "3 to 25"}, {"txtChr", "3 to 25"},  {"txtMaxHP", "25000 Max"}, {"txtCurHP", "Max 25000"},
            {"txtLore", "0-100"},  {"txtAC", "-10 to 20"}, {"txtThac0", "0-100"},     {"txtCurExp", ""},
            {"txtsaveppd", ""},    {"txtOpenLock", ""},
        };
        for (const auto& [name, tip] : tips)
            for (int slot = 0; slot < kSlots; ++slot) QCOMPARE(box(name, slot)->toolTip(), QString(tip));
    }

    void tabOrderStartsAtOk_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("base") << Dialog::Base
                              << QStringList{"OKButton",  "CancelButton", "txtCurExp3", "txtThac03", "txtAC3",
                                             "txtCurHP3", "txtMaxHP3",    "txtChr3",    "txtStr3",   "txtCon3",
                                             "txtWis3",   "txtDex3",      "txtInt3",    "OKButton"};
        QTest::newRow("saving throws") << Dialog::SavingThrows
                                       << QStringList{"OKButton",   "CancelButton",   "txtsaveppd3",   "txtsaversw3",
                                                      "txtsavepp3", "txtsavebreath3", "txtsavespell3", "OKButton"};
        QTest::newRow("thief") << Dialog::Thief
                               << QStringList{"OKButton",        "CancelButton", "txtOpenLock3", "txtStealth3",
                                              "txtDetectTraps3", "txtPockets3",  "txtHide3",     "txtDetectIllusion3",
                                              "txtSetTraps3",    "OKButton"};
        // The class and kit boxes are shown only, and exceptional strength takes input only at a
        // strength of 18: focus passes over them.
        QTest::newRow("character") << Dialog::Character << QStringList{"OKButton",   "CancelButton",  "txtRace3",
                                                                       "txtGender3", "txtAlignment3", "txtLevel13",
                                                                       "txtLevel23", "txtLevel33",    "OKButton"};
        QTest::newRow("resistances") << Dialog::Resistances
                                     << QStringList{"OKButton",         "CancelButton",     "txtResFire3",
                                                    "txtResCold3",      "txtResElec3",      "txtResAcid3",
                                                    "txtResMagicFire3", "txtResMagicCold3", "txtResSlash3",
                                                    "txtResCrush3",     "txtResPierce3",    "txtResMissile3",
                                                    "OKButton"};
    }

    void tabOrderStartsAtOk() {
        QFETCH(Dialog, dialog);
        QFETCH(QStringList, order);
        ShowPC(roster, *screen, 3);
        QVERIFY(open(dialog));
        QStringList seen{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < order.size(); ++i) {
            press(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, order);
    }

    void enterPressesOnlyTheFocusedButton_data() { addDialogRows(); }

    void enterPressesOnlyTheFocusedButton() {
        QFETCH(Dialog, dialog);
        ShowPC(roster, *screen, 1);
        const int r = firstTypedRow(dialog);
        QVERIFY(open(dialog));
        QLineEdit* b = dialogs->box(r, 1);
        b->setFocus();
        b->setText("7");
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) press(b, key);
        QVERIFY(dlg(dialog)->isVisible());
        QCOMPARE(fieldValue(roster, kCreFields[r], 1), sample(r, 1));

        // Enter on Cancel cancels ...
        auto* cancel = dlg(dialog)->findChild<QPushButton*>("CancelButton");
        cancel->setFocus();
        press(cancel, Qt::Key_Return);
        QVERIFY(!dlg(dialog)->isVisible());
        QCOMPARE(b->text(), sampleText(r, 1));

        // ... and on OK stores.
        QVERIFY(open(dialog));
        b->setText("8");
        press(QApplication::focusWidget(), Qt::Key_Enter);
        QVERIFY(!dlg(dialog)->isVisible());
        QCOMPARE(fieldValue(roster, kCreFields[r], 1), 8);
    }

    void escPressesNothing_data() { addDialogRows(); }

    void escPressesNothing() {
        QFETCH(Dialog, dialog);
        ShowPC(roster, *screen, 0);
        const int r = firstTypedRow(dialog);
        QVERIFY(open(dialog));
        QLineEdit* b = dialogs->box(r, 0);
        b->setFocus();
        b->setText("9");
        for (QWidget* w : std::initializer_list<QWidget*>{b, dlg(dialog)->findChild<QPushButton*>("OKButton"),
                                                          dlg(dialog)->findChild<QPushButton*>("CancelButton")}) {
            w->setFocus();
            press(w, Qt::Key_Escape);
            QVERIFY(dlg(dialog)->isVisible());
        }
        QCOMPARE(b->text(), QString("9"));
        QCOMPARE(fieldValue(roster, kCreFields[r], 0), sample(r, 0));
    }

    void abilityCheckOnFocusLoss_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        for (const char* t : {"26", "100", "25.5"}) QTest::newRow(t) << t << "25";
        for (const char* t : {"2", "0", "-4", "2.9"}) QTest::newRow(t) << t << "3";
        for (const char* t : {"3", "25", "12.5", "abc"}) QTest::newRow(t) << t << t;
        QTest::newRow("empty") << ""
                               << "";
    }

    void abilityCheckOnFocusLoss() {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        ShowPC(roster, *screen, 2);
        QVERIFY(open(Dialog::Base));
        for (const char* name : {"txtStr", "txtInt", "txtWis", "txtDex", "txtCon", "txtChr"}) {
            QLineEdit* b = box(name, 2);
            b->setFocus();
            b->clear();
            QTest::keyClicks(b, typed);
            QCOMPARE(b->text(), typed);  // nothing happens while typing
            press(b, Qt::Key_Tab);
            QVERIFY(!b->hasFocus());
            QCOMPARE(b->text(), after);
        }
    }

    // An ability of 30 and exceptional strength 154 as the file holds them: tabbing through their
    // boxes keeps them, and OK stores the edit of another box without a word.
    void storedValuesOutsideTheRangesNeverBlockOk() {
        setFieldValue(roster, kCreFields[row("txtStr")], 2, 30);
        setFieldValue(roster, kCreFields[row("txtStrEx")], 2, 154);
        ShowPC(roster, *screen, 2);
        QVERIFY(open(Dialog::Base));
        QLineEdit* str = box("txtStr", 2);
        str->setFocus();
        press(str, Qt::Key_Tab);
        QCOMPARE(str->text(), QString("30"));
        QLineEdit* dex = box("txtDex", 2);
        dex->setFocus();
        dex->setText("10");
        QTest::mouseClick(dlg(Dialog::Base)->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QVERIFY(!dlg(Dialog::Base)->isVisible());
        QVERIFY(open(Dialog::Character));
        QTest::mouseClick(dlg(Dialog::Character)->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QVERIFY(!dlg(Dialog::Character)->isVisible());
        QVERIFY(messages.shown.empty());
        QCOMPARE(int(roster.pcStr[2]), 30);
        QCOMPARE(int(roster.pcStrEx[2]), 154);
        QCOMPARE(int(roster.pcDex[2]), 10);
    }

    void rightHandBoxesHaveNoCheck() {
        ShowPC(roster, *screen, 2);
        QVERIFY(open(Dialog::Base));
        for (const char* name : {"txtMaxHP", "txtCurHP", "txtAC", "txtThac0", "txtCurExp"}) {
            QLineEdit* b = box(name, 2);
            b->setFocus();
            b->setText("30000");
            press(b, Qt::Key_Tab);
            QCOMPARE(b->text(), QString("30000"));
        }
    }

    void clickingOkChecksTheAbilityBeforeStoring() {
        ShowPC(roster, *screen, 2);
        QVERIFY(open(Dialog::Base));
        QLineEdit* b = box("txtDex", 2);
        b->setFocus();
        b->setText("40");
        QTest::mouseClick(dlg(Dialog::Base)->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QVERIFY(!dlg(Dialog::Base)->isVisible());
        QCOMPARE(roster.pcDex[2], 25);
        QCOMPARE(b->text(), QString("25"));
    }

    // Typing into a box and pressing OK changes exactly that box's roster field of the current slot.
    void eachBoxEditsItsOwnField_data() {
        QTest::addColumn<int>("row");
        for (int r = 0; r < kCreFieldCount; ++r)
            if (kCreFields[r].editable() && !isList(r) && r != row("pcStrEx"))
                QTest::newRow(kCreFields[r].boxName.data()) << r;
    }

    void eachBoxEditsItsOwnField() {
        QFETCH(int, row);
        const Dialog d = kCreFields[row].dialog;
        ShowPC(roster, *screen, 4);
        QVERIFY(open(d));
        QLineEdit* b = dialogs->box(row, 4);
        QVERIFY(b->isVisible());
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, "007");
        press(b, Qt::Key_Tab);  // an ability box holds it to 3..25: 007 passes
        QTest::mouseClick(dlg(d)->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QVERIFY(!dlg(d)->isVisible());
        QCOMPARE(fieldValue(roster, kCreFields[row], 4), 7);
        expectRosterIsSampleExcept(row, 4);
        QCOMPARE(b->text(), qs(fieldText(kCreFields[row], 7)));
        QVERIFY(messages.shown.empty());
    }

    void disabledBoxesTakeNoTyping() {
        ShowPC(roster, *screen, 0);
        for (const char* name : {"txtLore", "txtmagresist"}) {
            QLineEdit* b = box(name, 0);
            QVERIFY(!b->isEnabled());
            QCOMPARE(b->text(), sampleText(row(name), 0));
            QTest::keyClicks(b, "1");
            QCOMPARE(b->text(), sampleText(row(name), 0));
        }
    }

    // Race, gender and alignment are lists of their names from the core, the stored value chosen
    // (one without a name offered as its number); the entry chosen is what OK stores, and a member
    // that is not written gets lists that take no choice.
    void listsOfNamedValues() {
        const int race = row("pcRace"), gender = row("pcGender");
        ShowPC(roster, *screen, 2);
        QVERIFY(open(Dialog::Character));
        QComboBox* races = dialogs->list(race, 2);
        QVERIFY(races && races->isVisible() && races->isEnabled());
        const FieldChoices expected = fieldChoices(kCreFields[race], numberToText(sample(race, 2)));
        QCOMPARE(races->count(), static_cast<int>(expected.entries.size()));
        QCOMPARE(races->itemText(1), QString("elf"));
        QCOMPARE(races->currentText(), qs(numberToText(sample(race, 2))));
        QCOMPARE(dialogs->list(gender, 2)->currentText(), sampleText(gender, 2));
        QCOMPARE(dialogs->list(gender, 2)->count(), 6);

        races->setFocus();
        QTest::keyClick(races, Qt::Key_Home);  // the first entry
        QCOMPARE(races->currentText(), QString("human"));
        QTest::mouseClick(dlg(Dialog::Character)->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QVERIFY(!dlg(Dialog::Character)->isVisible());
        QCOMPARE(fieldValue(roster, kCreFields[race], 2), 1);
        QCOMPARE(races->count(), 7);  // no number to keep any more
        expectRosterIsSampleExcept(race, 2);

        roster.partyCount = 2;
        ShowPC(roster, *screen, 2);
        QVERIFY(!dialogs->list(race, 2)->isEnabled());
        QCOMPARE(dialogs->list(race, 2)->currentText(), QString("human"));
    }

    // The Proficiencies dialog, open while the member changes: its captions, the names screen
    // readers give its boxes, and which rows show follow the member; OK stores the stars.
    void proficiencyRowsFollowTheMember() {
        roster.proficiencies[0] = {{"largesword", 2, {0x100}}, {"bow", 1, {0x102}}};
        roster.proficiencies[1] = {{"spear", 3, {0x203}}};
        ShowPC(roster, *screen, 0);
        QVERIFY(open(Dialog::Proficiencies));
        QDialog* w = dlg(Dialog::Proficiencies);
        auto caption = [&](int index) { return w->findChild<QLabel*>(qs(kProficiencyLabelNames[index]))->text(); };
        QCOMPARE(caption(0), QString("Large Sword:"));
        QCOMPARE(caption(1), QString("Bow:"));
        QCOMPARE(dialogs->box(proficiencyRow(1), 0)->accessibleName(), QString("Bow:"));
        QVERIFY(dialogs->box(proficiencyRow(1), 0)->isVisible());

        ShowPC(roster, *screen, 1);
        QCOMPARE(caption(0), QString("Spear:"));
        QCOMPARE(caption(1), QString());
        QCOMPARE(dialogs->box(proficiencyRow(0), 1)->text(), QString("3"));
        QVERIFY(dialogs->box(proficiencyRow(0), 1)->isVisible());
        QVERIFY(!dialogs->box(proficiencyRow(1), 1)->isVisible());
        QVERIFY(!dialogs->box(proficiencyRow(0), 0)->isVisible());

        dialogs->box(proficiencyRow(0), 1)->setText("6");
        QTest::mouseClick(w->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(roster.proficiencies[1][0].stars, std::uint8_t{6});
        QVERIFY(messages.shown.empty());
    }

    // The exceptional strength box takes input only while the member's strength is 18.
    void exceptionalStrengthOnlyAtEighteen() {
        const int str = row("pcStr"), strEx = row("pcStrEx");
        ShowPC(roster, *screen, 1);
        QVERIFY(!dialogs->box(strEx, 1)->isEnabled());
        QCOMPARE(dialogs->box(strEx, 1)->text(), sampleText(strEx, 1));
        QVERIFY(open(Dialog::Base));
        dialogs->box(str, 1)->setText("18");
        QTest::mouseClick(dlg(Dialog::Base)->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QVERIFY(dialogs->box(strEx, 1)->isEnabled());
        QVERIFY(open(Dialog::Character));
        QLineEdit* b = dialogs->box(strEx, 1);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, "100");
        QTest::mouseClick(dlg(Dialog::Character)->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QCOMPARE(fieldValue(roster, kCreFields[strEx], 1), 100);
    }

    // A member that Save leaves alone shows its values in read-only boxes, and every dialog's
    // title says why (a slot past the party has no name); a member that is written takes typing
    // as usual.
    void membersNotWrittenAreReadOnlyAndSayWhy() {
        roster.partyCount = 2;
        ShowPC(roster, *screen, 3);
        QVERIFY(open(Dialog::Base));
        QCOMPARE(dlg(Dialog::Base)->windowTitle(), QString("Base Stats - Read-only: this slot is not in the party"));
        QCOMPARE(dlg(Dialog::Thief)->windowTitle(),
                 QString("Theiving Skills - Read-only: this slot is not in the party"));
        QLineEdit* str = box("txtStr", 3);
        QVERIFY(str->isReadOnly());
        QCOMPARE(str->text(), sampleText(row("txtStr"), 3));
        QTest::keyClicks(str, "1");
        QCOMPARE(str->text(), sampleText(row("txtStr"), 3));
        dlg(Dialog::Base)->hide();

        ShowPC(roster, *screen, 1);
        QCOMPARE(dlg(Dialog::Base)->windowTitle(), QString("Base Stats - Jaheira"));
        QVERIFY(!box("txtStr", 1)->isReadOnly());
        QVERIFY(box("txtLore", 1)->isReadOnly() || !box("txtLore", 1)->isEnabled());
    }

    void okRefusesWhatDoesNotConvert_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("AC beyond a word") << "txtAC"
                                          << "-32769"
                                          << "Khalid\nAC: type a whole number from -32768 to 32767, not -32769.";
        QTest::newRow("negative experience") << "txtCurExp"
                                             << "-5"
                                             << "Khalid\nExp: type a whole number from 0 to 2147483647, not -5.";
        QTest::newRow("byte 256") << "txtsaveppd"
                                  << "256"
                                  << "Khalid\nParalyze/Poison/Death: type a whole number from 0 to 255, not 256.";
        QTest::newRow("hp 40000") << "txtMaxHP"
                                  << "40000"
                                  << "Khalid\nMax Hp: type a whole number from -32768 to 32767, not 40000.";
        QTest::newRow("letters") << "txtStealth"
                                 << "quiet"
                                 << "Khalid\nStealth: type a whole number from 0 to 255, not quiet.";
        QTest::newRow("letters in an ability") << "txtWis"
                                               << "wise"
                                               << "Khalid\nWis: type a whole number from 0 to 255, not wise.";
    }

    void okRefusesWhatDoesNotConvert() {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const int r = row(boxName.toStdString());
        const Dialog d = kCreFields[r].dialog;
        // A valid edit in the same dialog and one in a hidden slot.
        const int other = otherEditableRow(r);
        ShowPC(roster, *screen, 5);
        dialogs->box(other, 5)->setText("11");
        ShowPC(roster, *screen, 2);
        QVERIFY(open(d));
        dialogs->box(other, 2)->setText("12");
        QLineEdit* b = dialogs->box(r, 2);
        b->setText(typed);
        auto* ok = dlg(d)->findChild<QPushButton*>("OKButton");
        ok->setFocus();
        QTest::mouseClick(ok, Qt::LeftButton);

        QVERIFY(dlg(d)->isVisible());
        QCOMPARE(messages.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(messages.shown[0]), message);
        QVERIFY(b->hasFocus());
        QCOMPARE(b->selectedText(), typed);
        QCOMPARE(b->text(), typed);
        QCOMPARE(dialogs->box(other, 2)->text(), QString("12"));
        QCOMPARE(fieldValue(roster, kCreFields[other], 2), sample(other, 2));

        // Corrected, OK stores everything.
        b->setText("5");
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!dlg(d)->isVisible());
        QCOMPARE(fieldValue(roster, kCreFields[r], 2), 5);
        QCOMPARE(fieldValue(roster, kCreFields[other], 2), 12);
        QCOMPARE(fieldValue(roster, kCreFields[other], 5), 11);
        QCOMPARE(messages.shown.size(), std::size_t{1});
    }

    void cancelAndCloseBoxRevert_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<bool>("closeBox");
        for (Dialog d : kDialogs) {
            if (d == Dialog::Proficiencies) continue;
            QTest::addRow("%s cancel", dialogName(d)) << d << false;
            QTest::addRow("%s close box", dialogName(d)) << d << true;
        }
    }

    void cancelAndCloseBoxRevert() {
        QFETCH(Dialog, dialog);
        QFETCH(bool, closeBox);
        const int first = firstTypedRow(dialog);
        ShowPC(roster, *screen, 1);
        dialogs->box(first, 1)->setText("21");  // pending edit in a hidden slot
        ShowPC(roster, *screen, 3);
        QVERIFY(open(dialog));
        for (int r : rowsOf(dialog)) {
            if (isList(r))
                dialogs->list(r, 3)->setCurrentIndex(0);
            else
                dialogs->box(r, 3)->setText("99x");
        }
        if (closeBox)
            dlg(dialog)->close();
        else
            QTest::mouseClick(dlg(dialog)->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);

        QVERIFY(!dlg(dialog)->isVisible());
        for (int r : rowsOf(dialog)) QCOMPARE(qs(dialogs->boxText(r, 3)), sampleText(r, 3));
        QCOMPARE(dialogs->box(first, 1)->text(), QString("21"));
        QVERIFY(messages.shown.empty());
        // Nothing was stored by Cancel; the dialog opens again with the roster's values.
        expectRosterIsSampleExcept(first, 1);
        QCOMPARE(fieldValue(roster, kCreFields[first], 1), 21);
        QVERIFY(open(dialog));
        QCOMPARE(qs(dialogs->boxText(rowsOf(dialog).back(), 3)), sampleText(rowsOf(dialog).back(), 3));
    }

    // Before any member is shown the boxes are empty; Cancel must not turn roster values into edits.
    void cancelKeepsEmptyBoxesEmpty() {
        QVERIFY(open(Dialog::Thief));
        box("txtStealth", 0)->setText("50");
        QTest::mouseClick(dlg(Dialog::Thief)->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
        for (int r : rowsOf(Dialog::Thief)) QVERIFY(dialogs->box(r, 0)->text().isEmpty());
        QVERIFY(StoreEdits(roster, *screen).empty());
        expectRosterIsSampleExcept(-1, -1);
    }

    void okBeforeAnyMemberIsShownAcceptsEmptyBoxes() {
        QVERIFY(open(Dialog::Base));
        QTest::mouseClick(dlg(Dialog::Base)->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QVERIFY(!dlg(Dialog::Base)->isVisible());
        QVERIFY(messages.shown.empty());
    }

    void boxVisibilityFollowsTheSelection() {
        QVERIFY(open(Dialog::SavingThrows));
        for (int selected : {4, 0, 5}) {
            ShowPC(roster, *screen, selected);
            QCOMPARE(roster.curPC, selected);
            for (int r = 0; r < kCreFieldCount; ++r) {
                for (int slot = 0; slot < kSlots; ++slot) {
                    QCOMPARE(dialogs->boxVisible(r, slot), slot == selected);
                    if (kCreFields[r].dialog == Dialog::SavingThrows)
                        QCOMPARE(dialogs->box(r, slot)->isVisible(), slot == selected);
                }
            }
        }
    }

    void okShowsTheMainWindowAndExecReturns() {
        ShowPC(roster, *screen, 2);
        mainWindow->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), mainWindow);
        bool clicked = false;
        QTimer::singleShot(0, [&] {
            QDialog* d = dlg(Dialog::Thief);
            QVERIFY(d->isVisible());
            QCOMPARE(d->focusWidget(), d->findChild<QPushButton*>("OKButton"));
            box("txtPockets", 2)->setText("77");
            d->findChild<QPushButton*>("OKButton")->click();
            clicked = true;
        });
        dialogs->exec(Dialog::Thief);
        QVERIFY(clicked);
        QCOMPARE(roster.pcPockets[2], 77);
        QTRY_COMPARE(QApplication::activeWindow(), mainWindow);
        QCOMPARE(screen->text(TextItem::lblName), std::string("Khalid"));
    }

    // However the dialog closes, the focus goes back to the main window's button that opened it,
    // not to the gold box (whose selected text the next key would replace).
    void focusReturnsToTheOpener_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<QString>("how");
        for (Dialog d : kDialogs)
            for (const char* how : {"OK", "Cancel", "close box"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(dialogName(d), how))) << d << QString(how);
    }

    void focusReturnsToTheOpener() {
        QFETCH(Dialog, dialog);
        QFETCH(QString, how);
        auto* gold = new QLineEdit(QStringLiteral("1500"), mainWindow);
        gold->setObjectName("txtCash");
        gold->show();
        QPushButton* opener = nullptr;
        for (const ControlLayout& c : kMainWindow.controls) {
            if (!c.opens) continue;
            auto* button = new QPushButton(mainWindow);
            button->setObjectName(qs(c.name));
            button->show();
            if (*c.opens == dialog) opener = button;
        }
        QVERIFY(opener);
        ShowPC(roster, *screen, 2);
        mainWindow->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), mainWindow);
        gold->setFocus();
        gold->selectAll();

        QTimer::singleShot(0, [&] {
            QDialog* d = dlg(dialog);
            if (how == "close box")
                d->close();
            else
                d->findChild<QPushButton*>(how == "OK" ? "OKButton" : "CancelButton")->click();
        });
        dialogs->exec(dialog);
        QVERIFY(!dlg(dialog)->isVisible());
        // Offscreen there is no window manager to hand the activation back after Cancel.
        mainWindow->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), mainWindow);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(opener));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QCOMPARE(gold->text(), QStringLiteral("1500"));
    }

    void pictures() {
        QPixmap portrait(10, 20);
        portrait.fill(Qt::red);
        // One portrait for every dialog, those already built and those built later.
        QVERIFY(dlg(Dialog::Base));
        dialogs->setPicture(portrait);
        for (Dialog d : kDialogs) QCOMPARE(dlg(d)->findChild<PictureBox*>("imgCurPC")->picture().size(), QSize(10, 20));
        dialogs->setPicture(QPixmap());
        for (Dialog d : kDialogs) QVERIFY(dlg(d)->findChild<PictureBox*>("imgCurPC")->picture().isNull());
    }
};

QTEST_MAIN(EditDialogsTest)
#include "EditDialogsTest.moc"

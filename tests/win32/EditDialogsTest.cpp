// The three Win32 edit dialogs driven through their messages: what they show, an edit and OK, a
// refused value with its message and the focus back on its box, Cancel and the close box putting
// back what was shown, the focus back on the opening button, Esc pressing nothing, Enter pressing only the focused
// button, the ability range check when a box is left, a click in every box reaching it, the lists of named values,
// and large pictures drawn whole.

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "roster/Convert.h"
#include "support/SaveBuilder.h"
#include "view/View.h"
#include "win32/Harness.h"

namespace fs = std::filesystem;
using namespace gildmere;
using namespace gildmere::win32;
using gildmere::test::Harness;

namespace {

struct DialogCase {
    Dialog dialog;
    const char* button;
    const char* caption;
    const char* frame;
    const char* field;  // one value of the dialog
    const char* edit;   // a new text for it
};

const DialogCase kDialogCases[] = {
    {Dialog::Base, "cmdBasestats", "Base Stats", "Base Stats", "pcStr", "18"},
    {Dialog::SavingThrows, "cmdSavingThrow", "Saving Throws", "Saving Throws/Magic Resistance", "pcSaveSpell", "3"},
    {Dialog::Thief, "cmdTheif", "Theiving Skills", "Theiving Skills", "pcPockets", "95"},
    {Dialog::Character, "cmdCharacter", "Character", "Character", "pcLevel1", "9"},
    {Dialog::Resistances, "cmdResistances", "Resistances", "Resistances", "pcResFire", "50"},
};

// A harness with a save of six open and member 1 current.
struct OpenHarness : Harness {
    fixture::TempDir dir;
    fixture::SaveSpec saveSpec = fixture::defaultSave(Game::BaldursGate, 6);
    fs::path file;
    OpenHarness() {
        file = fixture::writeSaveFolder(dir.path() / "Party", saveSpec);
        chooser.answers.push_back(file);
        menu(MenuCommand::Open);
        click(control("Portrt1"));
    }
    HWND box(const char* field, int slot = 1) { return window.editDialogs().box(fieldIndex(field), slot); }
    std::string boxText(const char* field, int slot = 1) { return win32::windowText(box(field, slot)); }
};

class Win32EditDialog : public ::testing::TestWithParam<DialogCase> {};

}  // namespace

TEST_P(Win32EditDialog, ShowsTheMemberAndStoresAnEditOnOk) {
    const DialogCase& c = GetParam();
    OpenHarness h;
    const int row = fieldIndex(c.field);
    const std::string shown = numberToText(h.saveSpec.members[1].values[row]);
    h.withDialog(c.button, [&](Dialog d, HWND dialog) {
        EXPECT_EQ(d, c.dialog);
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_FALSE(IsWindowEnabled(h.window.hwnd()));  // modal
        // The title names the member shown.
        EXPECT_EQ(win32::windowText(dialog), std::string(c.caption) + " - " + h.saveSpec.members[1].name);
        EXPECT_EQ(win32::windowText(h.window.editDialogs().control(d, "Frame1")), c.frame);
        EXPECT_EQ(GetFocus(), h.window.editDialogs().control(c.dialog, "OKButton"));
        EXPECT_TRUE(pictureBitmap(h.window.editDialogs().control(c.dialog, "imgCurPC")));
        // Only the current member's boxes show.
        EXPECT_TRUE(IsWindowVisible(h.box(c.field, 1)));
        EXPECT_FALSE(IsWindowVisible(h.box(c.field, 0)));
        EXPECT_EQ(h.boxText(c.field), shown);
        test::setText(h.box(c.field), c.edit);
        test::press(h.window.editDialogs().control(d, "OKButton"));
        EXPECT_FALSE(IsWindowVisible(dialog));
    });
    EXPECT_TRUE(IsWindowEnabled(h.window.hwnd()));
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(numberToText(fieldValue(h.roster, kCreFields[row], 1)), c.edit);

    // Shown again: the stored value.
    h.withDialog(c.button, [&](Dialog d, HWND) {
        EXPECT_EQ(h.boxText(c.field), c.edit);
        test::press(h.window.editDialogs().control(d, "CancelButton"));
    });
}

TEST_P(Win32EditDialog, RefusedValueIsSaidAndKeepsTheFocus) {
    const DialogCase& c = GetParam();
    OpenHarness h;
    h.withDialog(c.button, [&](Dialog d, HWND dialog) {
        test::setText(h.box(c.field), "300");
        test::press(h.window.editDialogs().control(d, "OKButton"));
        EXPECT_TRUE(IsWindowVisible(dialog));
        ASSERT_EQ(h.messages.shown.size(), 1u);
        const CreField& field = kCreFields[fieldIndex(c.field)];
        EXPECT_EQ(h.messages.shown[0], h.saveSpec.members[1].name + "\n" + std::string(field.label) +
                                           " type a whole number from 0 to 255, not 300.");
        EXPECT_EQ(GetFocus(), h.box(c.field));
        DWORD start = 0, end = 0;
        SendMessageW(h.box(c.field), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 3u);
        test::press(h.window.editDialogs().control(d, "CancelButton"));
    });
    EXPECT_EQ(fieldValue(h.roster, kCreFields[fieldIndex(c.field)], 1),
              h.saveSpec.members[1].values[fieldIndex(c.field)]);
}

TEST_P(Win32EditDialog, CancelAndTheCloseBoxPutBackWhatWasShown) {
    const DialogCase& c = GetParam();
    OpenHarness h;
    const std::string shown = numberToText(h.saveSpec.members[1].values[fieldIndex(c.field)]);
    for (UINT way : {0u, 1u}) {
        h.withDialog(c.button, [&](Dialog d, HWND dialog) {
            test::setText(h.box(c.field), "7");
            if (way == 0)
                test::press(h.window.editDialogs().control(d, "CancelButton"));
            else
                SendMessageW(dialog, WM_CLOSE, 0, 0);
            EXPECT_FALSE(IsWindowVisible(dialog));
        });
        EXPECT_EQ(h.boxText(c.field), shown) << way;
    }
    EXPECT_TRUE(h.messages.shown.empty());
}

// However the dialog closes, the focus goes back to the button that opened it, not to the gold box
// (whose selected text the next key would replace).
TEST_P(Win32EditDialog, FocusReturnsToTheOpener) {
    const DialogCase& c = GetParam();
    OpenHarness h;
    for (int way : {0, 1, 2}) {
        SetFocus(h.control("txtCash"));
        SendMessageW(h.control("txtCash"), EM_SETSEL, 0, -1);
        h.withDialog(c.button, [&](Dialog d, HWND dialog) {
            if (way == 0) test::press(h.window.editDialogs().control(d, "OKButton"));
            if (way == 1) test::press(h.window.editDialogs().control(d, "CancelButton"));
            if (way == 2) SendMessageW(dialog, WM_CLOSE, 0, 0);
        });
        h.pump();
        // Without an active window the thread has no focus to read (on a display whose input
        // focus Wine's window did not get); the check is for where the focus goes once it has one.
        if (!GetActiveWindow()) GTEST_SKIP() << "the main window is not active on this display";
        EXPECT_EQ(GetFocus(), h.control(c.button)) << way;
    }
}

INSTANTIATE_TEST_SUITE_P(EachDialog, Win32EditDialog, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.field); });

TEST(Win32EditDialogKeys, EscPressesNothingAndEnterOnlyTheFocusedButton) {
    OpenHarness h;
    h.withDialog("cmdBasestats", [&](Dialog d, HWND dialog) {
        EXPECT_EQ(d, Dialog::Base);
        HWND str = h.box("pcStr");
        test::setText(str, "12");
        SetFocus(str);
        h.key(str, VK_ESCAPE);
        EXPECT_TRUE(IsWindowVisible(dialog));
        h.key(str, VK_RETURN);  // no default button
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(h.boxText("pcStr"), "12");
        HWND cancel = h.window.editDialogs().control(d, "CancelButton");
        SetFocus(cancel);
        h.key(cancel, VK_RETURN);
        EXPECT_FALSE(IsWindowVisible(dialog));
    });
    EXPECT_EQ(h.boxText("pcStr"), numberToText(h.saveSpec.members[1].values[fieldIndex("pcStr")]));

    h.withDialog("cmdBasestats", [&](Dialog d, HWND dialog) {
        test::setText(h.box("pcStr"), "13");
        HWND ok = h.window.editDialogs().control(d, "OKButton");
        SetFocus(ok);
        h.key(ok, VK_RETURN);
        EXPECT_FALSE(IsWindowVisible(dialog));
    });
    EXPECT_EQ(h.roster.pcStr[1], 13);
}

TEST(Win32EditDialogKeys, AnAbilityBoxLeftIsHeldToThreeToTwentyFive) {
    OpenHarness h;
    h.withDialog("cmdBasestats", [&](Dialog d, HWND) {
        const std::pair<const char*, const char*> cases[] = {{"40", "25"}, {"1", "3"}, {"17", "17"}, {"x", "x"}};
        for (const auto& [typed, held] : cases) {
            test::setText(h.box("pcStr"), typed);
            SetFocus(h.box("pcStr"));
            SetFocus(h.box("pcDex"));
            h.pump();
            EXPECT_EQ(h.boxText("pcStr"), held) << typed;
        }
        // Not an ability: left as typed.
        test::setText(h.box("pcAC"), "40");
        SetFocus(h.box("pcAC"));
        SetFocus(h.box("pcDex"));
        h.pump();
        EXPECT_EQ(h.boxText("pcAC"), "40");
        EXPECT_FALSE(IsWindowEnabled(h.box("pcLore")));
        test::press(h.window.editDialogs().control(d, "CancelButton"));
    });
}

// An ability of 30 as the file holds it: tabbing through its box keeps it, and OK stores the edit
// of another box without a word.
TEST(Win32EditDialogKeys, AStoredValueOutsideTheRangeNeverBlocksOk) {
    fixture::TempDir dir;
    fixture::SaveSpec content = fixture::defaultSave(Game::BaldursGate, 6);
    content.members[1].values[fieldIndex("pcStr")] = 30;
    OpenHarness h;
    // The harness's own save, replaced by one whose member 1 has a strength of 30, and opened again.
    h.menu(MenuCommand::Close);
    h.file = fixture::writeSaveFolder(dir.path() / "Strong", content);
    h.chooser.answers.push_back(h.file);
    h.menu(MenuCommand::Open);
    h.click(h.control("Portrt1"));
    h.withDialog("cmdBasestats", [&](Dialog d, HWND dialog) {
        EXPECT_EQ(h.boxText("pcStr"), "30");
        SetFocus(h.box("pcStr"));
        SetFocus(h.box("pcDex"));
        h.pump();
        EXPECT_EQ(h.boxText("pcStr"), "30");
        test::setText(h.box("pcDex"), "10");
        test::press(h.window.editDialogs().control(d, "OKButton"));
        EXPECT_FALSE(IsWindowVisible(dialog));
    });
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(h.roster.pcStr[1], 30);
    EXPECT_EQ(h.roster.pcDex[1], 10);
}

// A member that Save leaves alone shows its values in read-only boxes, and every dialog's title
// says why; a member that is written takes typing as usual.
TEST(Win32EditDialogKeys, MembersNotWrittenAreReadOnlyAndSayWhy) {
    Harness h;
    fixture::TempDir dir;
    h.chooser.answers.push_back(
        fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::BaldursGate, 2)));
    h.menu(MenuCommand::Open);
    const auto readOnly = [](HWND box) { return (GetWindowLongW(box, GWL_STYLE) & ES_READONLY) != 0; };
    EditDialogs& dialogs = h.window.editDialogs();
    Harness::click(h.control("Portrt3"));
    // Slot 3's party record lies beyond the party: whatever name it gives comes first.
    const std::string name3 = memberName(h.roster, 3);
    const std::string named3 = name3.empty() ? std::string() : name3 + " - ";
    h.withDialog("cmdBasestats", [&](Dialog d, HWND dialog) {
        EXPECT_EQ(win32::windowText(dialog), "Base Stats - " + named3 + "Read-only: this slot is not in the party");
        HWND str = dialogs.box(fieldIndex("pcStr"), 3);
        EXPECT_TRUE(readOnly(str));
        const std::string shown = win32::windowText(str);
        SetFocus(str);
        SendMessageW(str, WM_CHAR, L'1', 1);
        EXPECT_EQ(win32::windowText(str), shown);
        test::press(dialogs.control(d, "CancelButton"));
    });
    EXPECT_EQ(win32::windowText(dialogs.dialog(Dialog::Thief)),
              "Theiving Skills - " + named3 + "Read-only: this slot is not in the party");

    Harness::click(h.control("Portrt1"));
    EXPECT_EQ(win32::windowText(dialogs.dialog(Dialog::Base)), "Base Stats - Aldric");
    EXPECT_FALSE(readOnly(dialogs.box(fieldIndex("pcStr"), 1)));
    EXPECT_TRUE(h.messages.shown.empty());
}

// Race, gender and alignment are drop-down lists of their names from the core, the stored value
// chosen (one without a name offered as its number); the entry chosen is what OK stores. The
// exceptional strength box takes input only at a strength of 18.
TEST(Win32EditDialogKeys, ListsOfNamedValuesAndExceptionalStrengthAtEighteen) {
    Harness h;
    fixture::TempDir dir;
    fixture::SaveSpec content = fixture::defaultSave(Game::BaldursGate, 6);
    const int race = fieldIndex("pcRace"), str = fieldIndex("pcStr"), strEx = fieldIndex("pcStrEx");
    content.members[1].values[race] = 9;
    content.members[1].values[str] = 17;
    h.chooser.answers.push_back(fixture::writeSaveFolder(dir.path() / "Party", content));
    h.menu(MenuCommand::Open);
    Harness::click(h.control("Portrt1"));
    EditDialogs& dialogs = h.window.editDialogs();
    h.withDialog("cmdCharacter", [&](Dialog d, HWND) {
        HWND list = dialogs.box(race, 1);
        wchar_t cls[32] = {};
        GetClassNameW(list, cls, 32);
        EXPECT_EQ(std::wstring(cls), std::wstring(L"ComboBox"));
        EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 8);  // seven names and the 9
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 7);
        EXPECT_EQ(win32::windowText(list), "9");
        EXPECT_FALSE(IsWindowEnabled(dialogs.box(strEx, 1)));
        SendMessageW(list, CB_SETCURSEL, 1, 0);
        test::press(dialogs.control(d, "OKButton"));
    });
    EXPECT_EQ(fieldValue(h.roster, kCreFields[race], 1), 2);
    EXPECT_EQ(SendMessageW(dialogs.box(race, 1), CB_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(win32::windowText(dialogs.box(race, 1)), "elf");

    h.withDialog("cmdBasestats", [&](Dialog d, HWND) {
        test::setText(dialogs.box(str, 1), "18");
        test::press(dialogs.control(d, "OKButton"));
    });
    EXPECT_TRUE(IsWindowEnabled(dialogs.box(strEx, 1)));
    EXPECT_TRUE(h.messages.shown.empty());
}

// A click in the middle of every box of every dialog reaches that box: the child window at its
// centre is the box itself, not a caption reaching over it, and the click focuses it.
TEST(Win32EditDialogKeys, AClickInTheMiddleOfEveryBoxReachesIt) {
    OpenHarness h;
    const struct {
        const char* button;
        int boxes;  // the dialog's edit boxes that take input (a click on a list drops it down)
    } dialogs[] = {{"cmdBasestats", 11}, {"cmdSavingThrow", 5},  {"cmdTheif", 7},
                   {"cmdCharacter", 3},  {"cmdResistances", 10}, {"cmdProficiencies", 8}};  // the first game's 8
    for (const auto& c : dialogs) {
        SCOPED_TRACE(c.button);
        h.withDialog(c.button, [&](Dialog d, HWND dialog) {
            int clicked = 0;
            for (int row = 0; row < kBoxRowCount; ++row) {
                if (boxDialog(row) != d) continue;
                HWND box = h.window.editDialogs().box(row, 1);
                if (!IsWindowEnabled(box) || !IsWindowVisible(box)) continue;
                if (!isProficiencyRow(row) &&
                    findControl(dialogWindow(d), kCreFields[row].boxName)->kind == ControlKind::ListArray)
                    continue;
                SCOPED_TRACE(row);
                RECT r;
                GetWindowRect(box, &r);
                POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                ScreenToClient(dialog, &centre);
                HWND hit = ChildWindowFromPointEx(dialog, centre, CWP_SKIPINVISIBLE);
                EXPECT_EQ(hit, box);
                // The click goes to whatever lies there.
                MapWindowPoints(dialog, hit, &centre, 1);
                const LPARAM at = MAKELPARAM(centre.x, centre.y);
                SendMessageW(hit, WM_LBUTTONDOWN, MK_LBUTTON, at);
                SendMessageW(hit, WM_LBUTTONUP, 0, at);
                EXPECT_EQ(GetFocus(), box);
                ++clicked;
            }
            EXPECT_EQ(clicked, c.boxes);
            test::press(h.window.editDialogs().control(d, "CancelButton"));
        });
    }
}

// The Enhanced Editions' pictures are larger than their boxes: each is drawn whole inside its box,
// its aspect kept, centred; the picked member's portrait alone is marked.
TEST(Win32EditDialogKeys, LargePicturesAreWholeAndThePickedPortraitIsMarked) {
    Harness h;
    fixture::TempDir dir;
    fixture::SaveSpec content = fixture::defaultSave(Game::BaldursGate, 6);
    content.signature = "GAMEV2.0";
    content.portraitWidth = 54;
    content.portraitHeight = 84;
    content.screenshotWidth = 239;
    content.screenshotHeight = 180;
    h.chooser.answers.push_back(fixture::writeSaveFolder(dir.path() / "Party", content));
    h.menu(MenuCommand::Open);
    Harness::click(h.control("Portrt2"));
    auto whole = [](HWND box, double aspect) {
        RECT client;
        GetClientRect(box, &client);
        InflateRect(&client, -1, -1);
        const RECT drawn = pictureRect(box);
        const int w = drawn.right - drawn.left, h = drawn.bottom - drawn.top;
        EXPECT_GT(w, 0);
        EXPECT_TRUE(drawn.left >= client.left && drawn.top >= client.top && drawn.right <= client.right &&
                    drawn.bottom <= client.bottom);
        EXPECT_TRUE(w == client.right - client.left || h == client.bottom - client.top);
        EXPECT_LE(std::abs(w - h * aspect), std::max(1.0, aspect));
        EXPECT_LE(std::abs((drawn.left - client.left) - (client.right - drawn.right)), 1);
        EXPECT_LE(std::abs((drawn.top - client.top) - (client.bottom - drawn.bottom)), 1);
    };
    for (int slot = 0; slot < kSlots; ++slot) {
        SCOPED_TRACE(slot);
        HWND portrait = h.control(kPortraitNames[slot]);
        whole(portrait, 54.0 / 84.0);
        EXPECT_EQ(pictureMarked(portrait), slot == 2);
    }
    whole(h.control("Baldurpic"), 239.0 / 180.0);
    whole(h.control("Currpic"), 54.0 / 84.0);
    // The dialogs' portrait (no border): inside its box, in shape.
    h.withDialog("cmdBasestats", [&](Dialog d, HWND) {
        HWND picture = h.window.editDialogs().control(d, "imgCurPC");
        RECT client;
        GetClientRect(picture, &client);
        const RECT drawn = pictureRect(picture);
        const int w = drawn.right - drawn.left, height = drawn.bottom - drawn.top;
        EXPECT_GT(w, 0);
        EXPECT_TRUE(drawn.left >= 0 && drawn.top >= 0 && drawn.right <= client.right && drawn.bottom <= client.bottom);
        EXPECT_LE(std::abs(w - height * 54.0 / 84.0), 1.0);
    });
    Harness::click(h.control("Portrt4"));
    EXPECT_FALSE(pictureMarked(h.control("Portrt2")));
    EXPECT_TRUE(pictureMarked(h.control("Portrt4")));
}

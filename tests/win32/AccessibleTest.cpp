// What a screen reader reads of the Win32 windows, read back as one reads it: the client object of
// each control through AccessibleObjectFromWindow, its name, value, state and role. The main
// window with a save open and after Close, every edit box of every edit dialog, and the About box.

#include <oleacc.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "support/SaveBuilder.h"
#include "win32/AboutBox.h"
#include "win32/Harness.h"

namespace fs = std::filesystem;
using namespace gildmere;
using namespace gildmere::win32;
using gildmere::test::Harness;

namespace {

struct Read {
    std::string name, value;
    long state = 0, role = 0;
};

std::string taken(BSTR text) {
    std::string utf8 = text ? utf8FromWide(std::wstring(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return utf8;
}

// The control's client object as a screen reader gets it: through WM_GETOBJECT.
Read readAccessible(HWND control) {
    Read read;
    IAccessible* object = nullptr;
    EXPECT_TRUE(control);
    if (!control ||
        FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object) {
        ADD_FAILURE() << "no accessible object";
        return read;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (object->get_accName(self, &text) == S_OK) read.name = taken(text);
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK) read.value = taken(text);
    VARIANT v{};
    if (SUCCEEDED(object->get_accState(self, &v)) && v.vt == VT_I4) read.state = v.lVal;
    VariantClear(&v);
    if (SUCCEEDED(object->get_accRole(self, &v)) && v.vt == VT_I4) read.role = v.lVal;
    VariantClear(&v);
    object->Release();
    return read;
}

struct Expected {
    Expected(const char* control, std::string name, std::optional<std::string> value = std::nullopt, long role = 0)
        : control(control), name(std::move(name)), value(std::move(value)), role(role) {}
    const char* control;
    std::string name;
    std::optional<std::string> value;  // checked only where given
    long role;                         // checked only where given
};

void expectRead(HWND control, const Expected& e) {
    SCOPED_TRACE(e.control);
    const Read read = readAccessible(control);
    EXPECT_EQ(read.name, e.name);
    if (e.value) {
        EXPECT_EQ(read.value, *e.value);
    }
    if (e.role) {
        EXPECT_EQ(read.role, e.role);
    }
}

struct ComApartment {
    ComApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComApartment() { CoUninitialize(); }
};

}  // namespace

TEST(Win32Accessible, MainWindowNamesItsBoxesPicturesAndValues) {
    ComApartment com;
    fixture::TempDir dir;
    fixture::SaveSpec content = fixture::defaultSave(Game::BaldursGate, 3);
    content.gold = 4321;
    content.members[0].name = "Imoen";
    content.members[1].name = "&Khalid";
    content.members[2].name = std::string("Jaheira\0junk", 12);
    const fs::path file = fixture::writeSaveFolder(dir.path() / "Candlekeep", content);
    Harness h;
    // Names set before the first paint and after it, attached to after it.
    h.chooser.answers.push_back(file);
    h.menu(MenuCommand::Open);
    ASSERT_TRUE(h.settle());
    Harness::click(h.control("Portrt1"));
    ASSERT_EQ(h.roster.curPC, 1);

    const Expected open[] = {
        {"txtCash", "Gold:", "4321"},
        {"lblgamedays", "Days: " + h.text("lblgamedays"), h.text("lblgamedays")},
        {"lblgamehours", "Hours: " + h.text("lblgamehours"), h.text("lblgamehours")},
        {"lblSavename", "Candlekeep"},
        {"Portrt0", "Imoen", std::nullopt, ROLE_SYSTEM_GRAPHIC},
        {"Portrt1", "&Khalid"},
        {"Portrt2", "Jaheira"},
        {"Portrt3", "Empty slot 4"},  // past the party of three
        {"Baldurpic", "Candlekeep", std::nullopt, ROLE_SYSTEM_GRAPHIC},
        {"cmdBasestats", "Base Stats"},
        {"Frame1", "Current Character"},
    };
    for (const Expected& e : open) expectRead(h.control(e.control), e);
    // The picked portrait is selected; the others can be picked.
    for (int slot = 0; slot < 3; ++slot) {
        const long state = readAccessible(h.control(kPortraitNames[slot])).state;
        EXPECT_TRUE(state & STATE_SYSTEM_SELECTABLE) << slot;
        EXPECT_EQ((state & STATE_SYSTEM_SELECTED) != 0, slot == 1) << slot;
    }
    h.menu(MenuCommand::Close);
    const Expected closed[] = {
        {"txtCash", "Gold:", ""},
        {"Baldurpic", "Screenshot of the save"},
    };
    for (const Expected& e : closed) expectRead(h.control(e.control), e);
    EXPECT_FALSE(readAccessible(h.control("Portrt1")).state & STATE_SYSTEM_SELECTED);
    // The value is read as it stands at the time.
    test::setText(h.control("txtCash"), "77");
    EXPECT_EQ(readAccessible(h.control("txtCash")).value, "77");
}

// Every edit box and drop-down list of every dialog is read by the caption shown before it, with
// its value; the hidden boxes of the other members are invisible to the reader.
TEST(Win32Accessible, EveryEditBoxIsNamedByItsCaption) {
    ComApartment com;
    fixture::TempDir dir;
    const fs::path file = fixture::writeSaveFolder(dir.path() / "Party", fixture::defaultSave(Game::BaldursGate, 3));
    Harness h;
    h.chooser.answers.push_back(file);
    h.menu(MenuCommand::Open);
    Harness::click(h.control("Portrt2"));
    int named = 0;
    for (const ControlLayout& c : kMainWindow.controls) {
        if (!c.opens) continue;
        h.withDialog(c.name, [&](Dialog d, HWND) {
            EditDialogs& dialogs = h.window.editDialogs();
            for (const ControlLayout& box : dialogWindow(d).controls) {
                if (box.kind != ControlKind::BoxArray && box.kind != ControlKind::ListArray) continue;
                // Proficiency rows past the member's list stay hidden and uncaptioned.
                if (isProficiencyRow(box.field) && !IsWindowVisible(dialogs.box(box.field, 2))) continue;
                // The caption is the label of the same row.
                std::string caption;
                for (const ControlLayout& label : dialogWindow(d).controls)
                    if (label.kind == ControlKind::Label && label.field == box.field)
                        caption = windowText(dialogs.control(d, label.name));
                SCOPED_TRACE(std::string(box.name));
                ASSERT_FALSE(caption.empty());
                const Read shown = readAccessible(dialogs.box(box.field, 2));
                EXPECT_EQ(shown.name, caption);
                EXPECT_EQ(shown.value, windowText(dialogs.box(box.field, 2)));
                EXPECT_FALSE(shown.value.empty());
                EXPECT_FALSE(shown.state & STATE_SYSTEM_INVISIBLE);
                EXPECT_TRUE(readAccessible(dialogs.box(box.field, 0)).state & STATE_SYSTEM_INVISIBLE);
                ++named;
            }
            expectRead(dialogs.control(d, "OKButton"), {"OKButton", "OK"});
            expectRead(dialogs.control(d, "imgCurPC"),
                       {"imgCurPC", "Portrait of the selected member", std::nullopt, ROLE_SYSTEM_GRAPHIC});
        });
    }
    // Every field of the record has its box in one of the dialogs, and so has each of the first
    // game's eight proficiencies.
    EXPECT_EQ(named, kCreFieldCount + 8);
}

TEST(Win32Accessible, AboutBannersAreLinks) {
    ComApartment com;
    Harness h;
    h.window.mnuAbout_Click();
    AboutBox* about = h.window.about();
    ASSERT_TRUE(about);
    const Expected rows[] = {
        {"picQuillmoor", "Home page", std::nullopt, ROLE_SYSTEM_LINK},
        {"picWinamp", "Issues", std::nullopt, ROLE_SYSTEM_LINK},
        {"picIcon", "Gildmere emblem", std::nullopt, ROLE_SYSTEM_GRAPHIC},
    };
    for (const Expected& e : rows) expectRead(about->control(e.control), e);
}

#include "MainWindow.h"

#include <commctrl.h>

#include "AboutBox.h"
#include "EditDialogs.h"
#include "Resources.h"
#include "View.h"

namespace gildmere::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr int kClientWidth = 3705;  // twips
constexpr int kClientHeight = 4620;
// Frame1's controls are laid out inside it.
constexpr TwipRect kFrame1{600, 1920, 2295, 2055};

TwipRect inFrame(int left, int top, int width, int height) {
    return {kFrame1.left + left, kFrame1.top + top, width, height};
}

}  // namespace

// The controls as the program's procedures see them.
class MainWindow::ScreenImpl : public Screen {
public:
    ScreenImpl(MainWindow& window, EditDialogs& dialogs) : w_(window), dialogs_(dialogs) {}

    std::string boxText(int row, int slot) const override { return dialogs_.boxText(row, slot); }
    void setBoxText(int row, int slot, std::string_view text) override { dialogs_.setBoxText(row, slot, text); }
    void setBoxVisible(int row, int slot, bool visible) override { dialogs_.setBoxVisible(row, slot, visible); }

    std::string text(TextItem item) const override { return windowText(of(item)); }
    void setText(TextItem item, std::string_view text) override {
        HWND control = of(item);
        setWindowText(control, text);
        if (item != TextItem::Caption && item != TextItem::txtCash) repaintLabel(control);
    }

    void setToolTip(ToolTipItem item, std::string_view text) override {
        HWND control = nullptr;
        switch (item) {
            case ToolTipItem::Currpic:
                control = w_.control(Currpic);
                break;
            case ToolTipItem::txtCash:
                control = w_.control(txtCash);
                break;
            default:
                control = w_.control(Portrt0 + static_cast<int>(item));
                break;
        }
        w_.tips_.set(control, text);
    }

    bool setPicture(PictureItem item, const std::string& path) override {
        auto bitmap = loadBitmapFile(path);
        if (!bitmap) return false;
        switch (item) {
            case PictureItem::Baldurpic:
                setPictureBitmap(w_.control(Baldurpic), std::move(*bitmap));
                break;
            case PictureItem::Currpic:
                setPictureBitmap(w_.control(Currpic), std::move(*bitmap));
                break;
            case PictureItem::imgCurPCSavethrow:
                dialogs_.setPicture(Dialog::SavingThrows, std::move(*bitmap));
                break;
            case PictureItem::imgCurPCBase:
                dialogs_.setPicture(Dialog::Base, std::move(*bitmap));
                break;
            case PictureItem::imgCurPCTheif:
                dialogs_.setPicture(Dialog::Thief, std::move(*bitmap));
                break;
            default:
                setPictureBitmap(w_.control(Portrt0 + static_cast<int>(item)), std::move(*bitmap));
                break;
        }
        return true;
    }

    void setFileMenus(bool fileOpen) override {
        HMENU menu = w_.menu();
        EnableMenuItem(menu, mnuOpen, MF_BYCOMMAND | (fileOpen ? MF_GRAYED : MF_ENABLED));
        EnableMenuItem(menu, mnuSave, MF_BYCOMMAND | (fileOpen ? MF_ENABLED : MF_GRAYED));
        EnableMenuItem(menu, mnuClose, MF_BYCOMMAND | (fileOpen ? MF_ENABLED : MF_GRAYED));
    }

    std::string decimalSeparator() const override {
        wchar_t separator[8] = {};
        if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) return ".";
        return utf8FromWide(separator);
    }

private:
    HWND of(TextItem item) const {
        switch (item) {
            case TextItem::Caption:
                return w_.hwnd();
            case TextItem::lblName:
                return w_.control(lblName);
            case TextItem::lblgamedays:
                return w_.control(lblgamedays);
            case TextItem::lblgamehours:
                return w_.control(lblgamehours);
            case TextItem::lblNumPc:
                return w_.control(lblNumPc);
            case TextItem::lblSavename:
                return w_.control(lblSavename);
            case TextItem::txtCash:
                return w_.control(txtCash);
        }
        return nullptr;
    }

    MainWindow& w_;
    EditDialogs& dialogs_;
};

MainWindow::MainWindow(HINSTANCE instance, Roster& roster, Messages& messages, FileChooser& chooser,
                       FileSystem& files, UrlOpener& urls)
    : instance_(instance), roster_(roster), messages_(messages), urls_(urls), endProgram_([this] {
          DestroyWindow(window_);
          PostQuitMessage(0);
      }) {
    registerClasses(instance);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_GILDMERE), IMAGE_ICON, 32, 32, 0));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_GILDMERE), IMAGE_ICON, 16, 16, 0));
    wc.lpszClassName = kMainWindowClass;
    RegisterClassExW(&wc);

    window_ = CreateWindowExW(kExStyle, kMainWindowClass, L"Gildmere", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100,
                              nullptr, nullptr, instance, this);
    tips_.create(window_);
    createMenus();
    createControls();
    dialogs_ = std::make_unique<EditDialogs>(instance, window_);
    screen_ = std::make_unique<ScreenImpl>(*this, *dialogs_);
    program_ = std::make_unique<Program>(Program{roster, *screen_, messages, chooser, files});
    dialogs_->attach(roster_, *screen_, messages_);
    layout(windowDpi(window_));
    SetFocus(control(txtCash));
}

MainWindow::~MainWindow() {
    about_.reset();
    dialogs_.reset();
    if (IsWindow(window_)) DestroyWindow(window_);
    if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

Screen& MainWindow::screen() { return *screen_; }

void MainWindow::createControls() {
    HWND h = window_;
    auto& p = placement_;
    // In tab order (the order of creation): the gold box, the portraits, the three buttons. The
    // labels, pictures and frame take no focus; the frame comes last, beneath its controls.
    p.add(createControl(h, WC_EDITW, "", WS_TABSTOP | ES_AUTOHSCROLL, txtCash, WS_EX_CLIENTEDGE),
          {2640, 720, 735, 285});
    for (int i = 0; i < kSlots; ++i)
        p.add(createPictureBox(h, Portrt0 + i, PictureFit::TopLeft, true, true), {120, 480 + 600 * i, 350, 495});
    p.add(createControl(h, WC_BUTTONW, "Theiving Skills", WS_TABSTOP | BS_PUSHBUTTON, cmdTheif),
          inFrame(120, 1560, 1455, 375));
    p.add(createControl(h, WC_BUTTONW, "Base Stats", WS_TABSTOP | BS_PUSHBUTTON, cmdBasestats),
          inFrame(120, 600, 1455, 375));
    p.add(createControl(h, WC_BUTTONW, "SavingThrows", WS_TABSTOP | BS_PUSHBUTTON, cmdSavingThrow),
          inFrame(120, 1080, 1455, 375));

    constexpr DWORD label = SS_LEFT | SS_NOPREFIX;
    p.add(createControl(h, WC_STATICW, "Gold:", label, lblCopper), {2160, 720, 615, 255});
    p.add(createControl(h, WC_STATICW, "", SS_CENTER | SS_NOPREFIX, lblSavename), {120, 4080, 3495, 375},
          Placement::FontKind::SaveName);
    p.add(createControl(h, WC_STATICW, "NPCs", label, lblNumPc), {120, 120, 1575, 255});
    p.add(createControl(h, WC_STATICW, "Days:", label, Label2), {1800, 120, 855, 255});
    p.add(createControl(h, WC_STATICW, "", label, lblgamedays), {2280, 120, 1095, 255});
    p.add(createControl(h, WC_STATICW, "Hours:", label, Label3), {2760, 120, 855, 375});
    p.add(createControl(h, WC_STATICW, "", label, lblgamehours), {3240, 120, 855, 255});
    p.add(createControl(h, WC_STATICW, "I am a hippopotamus", SS_CENTER | SS_NOPREFIX, lblName),
          inFrame(120, 240, 2055, 255));
    p.add(createPictureBox(h, Baldurpic, PictureFit::TopLeft, true, false), {600, 480, 1485, 1200});
    p.add(createPictureBox(h, Currpic, PictureFit::TopLeft, true, false), inFrame(1800, 600, 350, 495));
    p.add(createControl(h, WC_BUTTONW, "Current Character", BS_GROUPBOX | WS_CLIPSIBLINGS, Frame1), kFrame1);

    tips_.set(control(Baldurpic), "Your current save location.");
}

void MainWindow::createMenus() {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, mnuOpen, L"&Open\tCtrl+O");
    AppendMenuW(file, MF_STRING | MF_GRAYED, mnuClose, L"&Close");
    AppendMenuW(file, MF_STRING | MF_GRAYED, mnuSave, L"&Save\tCtrl+S");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, mnuExit, L"E&xit\tCtrl+X");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, mnuAbout, L"&About\tCtrl+A");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"Help");
    SetMenu(window_, bar);

    // Ctrl+X and Ctrl+A are Exit and About in this window, also while the gold box has the focus.
    ACCEL keys[] = {
        {FCONTROL | FVIRTKEY, 'O', mnuOpen},
        {FCONTROL | FVIRTKEY, 'S', mnuSave},
        {FCONTROL | FVIRTKEY, 'X', mnuExit},
        {FCONTROL | FVIRTKEY, 'A', mnuAbout},
    };
    accelerators_ = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

void MainWindow::layout(int dpi) {
    placement_.layout(dpi);
    const SIZE outer = windowSizeForClient(twipsToPixels(kClientWidth, dpi), twipsToPixels(kClientHeight, dpi), kStyle,
                                           kExStyle, true, dpi);
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool MainWindow::translate(MSG& msg) {
    if (dialogs_ && dialogs_->translate(msg)) return true;
    if (about_ && about_->translate(msg)) return true;
    if (msg.hwnd != window_ && !IsChild(window_, msg.hwnd)) return false;
    if (IsWindowEnabled(window_) && TranslateAcceleratorW(window_, accelerators_, &msg)) return true;
    return IsDialogMessageW(window_, &msg) != FALSE;
}

void MainWindow::command(int id) {
    // A shortcut of a menu item that is greyed does nothing, as the item does.
    if (id >= mnuOpen && id <= mnuAbout) {
        const UINT state = GetMenuState(menu(), static_cast<UINT>(id), MF_BYCOMMAND);
        if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED))) return;
    }
    switch (id) {
        case mnuOpen:
            return mnuOpen_Click();
        case mnuClose:
            return mnuClose_Click();
        case mnuSave:
            return mnuSave_Click();
        case mnuExit:
            return mnuExit_Click();
        case mnuAbout:
            return mnuAbout_Click();
        case cmdBasestats:
            return cmdBasestats_Click();
        case cmdSavingThrow:
            return cmdSavingThrow_Click();
        case cmdTheif:
            return cmdTheif_Click();
        default:
            if (id >= Portrt0 && id < Portrt0 + kSlots) Portrt_Click(id - Portrt0);
            return;
    }
}

void MainWindow::mnuOpen_Click() { OpenSaveGame(*program_); }

void MainWindow::mnuClose_Click() { CloseGame(*program_); }

void MainWindow::mnuSave_Click() { SaveGame(*program_); }

// Exit, the close box and Alt+F4 all end here: the program ends at once.
void MainWindow::mnuExit_Click() {
    if (endProgram_) endProgram_();
}

void MainWindow::mnuAbout_Click() {
    if (!about_) about_ = std::make_unique<AboutBox>(instance_, window_, urls_, messages_);
    about_->show();
}

void MainWindow::Portrt_Click(int index) {
    // The dialogs check their boxes before they close, so nothing should be left that does not
    // convert; should something be, it is said rather than dropped.
    if (const std::string text = failureMessages(roster_, ShowPC(roster_, *screen_, index)); !text.empty())
        messages_.show(text);
}

void MainWindow::cmdBasestats_Click() { dialogs_->exec(Dialog::Base); }

void MainWindow::cmdSavingThrow_Click() { dialogs_->exec(Dialog::SavingThrows); }

void MainWindow::cmdTheif_Click() { dialogs_->exec(Dialog::Thief); }

LRESULT CALLBACK MainWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<MainWindow*>(create->lpCreateParams);
        self->window_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int code = HIWORD(wParam);
            // Menus (code 0), shortcuts (1) and button clicks.
            if (code == 0 || code == 1 || code == BN_CLICKED) {
                command(LOWORD(wParam));
                return 0;
            }
            break;
        }
        case WM_CLOSE:
            mnuExit_Click();
            return 0;
        case WM_CTLCOLORSTATIC:
            return transparentLabel(wParam);
        case WM_DPICHANGED: {
            placement_.layout(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            const SIZE outer = windowSizeForClient(twipsToPixels(kClientWidth, HIWORD(wParam)),
                                                   twipsToPixels(kClientHeight, HIWORD(wParam)), kStyle, kExStyle,
                                                   true, HIWORD(wParam));
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, outer.cx, outer.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

int runMessageLoop(MainWindow& window) {
    MSG msg;
    BOOL got;
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        if (window.translate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return got < 0 ? 1 : static_cast<int>(msg.wParam);
}

void pumpMessages(MainWindow& window) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (window.translate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace gildmere::win32

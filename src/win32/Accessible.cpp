/*
 * Lets controls tell assistive programs a name, value, role or selected state that the system's
 * own accessible object would not give. The setters at the end write into a control's Info, which
 * infoFor finds or creates. An attached Info hangs on the control as a window property beside a
 * subclass, whose procedure answers WM_GETOBJECT with a Wrapped object that reads the Info on each
 * request. For a window held back, Infos wait in a list until a timer attaches them. The lists
 * have no lock, so all of this belongs on the windows' thread.
 */
#include "win32/Accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/SystemFunction.h"
#include "win32/Controls.h"

namespace gildmere::win32 {

namespace {

// What a control says beyond the system, kept in a window property: the wrapped object reads it
// when it is asked, so a name set later (a member's) is read without a new object.
struct Info {
    // Empty leaves the name to the system.
    std::wstring name;
    // The control's window text follows the name, and is also given as the value.
    bool thenText = false;
    bool valueIsText = false;
    // The first setAccessibleSelected makes a control selectable, and it stays so; until then the
    // system's state is passed on unchanged.
    bool selectable = false, selected = false;
    AccessibleRole role = AccessibleRole::System;
};

constexpr wchar_t kInfoProperty[] = L"GildmereAccessible";
// Together with accessibleProc this identifies the subclass, so setting and removing it must use
// the same number.
constexpr UINT_PTR kSubclassId = 0x6163;

// Null when nothing is attached, which callers take as leaving the answer to the system.
Info* infoOf(HWND control) { return static_cast<Info*>(GetPropW(control, kInfoProperty)); }

std::wstring textOf(HWND control) {
    // One place more than the length, for the terminator GetWindowTextW writes; the resize then
    // cuts to what was copied. For "18" the buffer holds 3 and ends as 2.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Other child ids mean parts inside the control, which the system object answers for.
bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The string passes to the caller, who frees it as COM asks for a BSTR. The allocator is looked up
// once, on the first call; without it the answer is E_OUTOFMEMORY.
HRESULT giveText(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    static auto* allocate = systemFunction<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    *out = allocate ? allocate(text.c_str()) : nullptr;
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The system's accessible object of a control, with the control's Info answered first.
class Wrapped final : public IAccessible {
public:
    // Takes over the caller's reference to the system object without adding one; the last Release
    // gives it back.
    Wrapped(HWND control, IAccessible* system) : control_(control), system_(system) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        // IUnknown and IDispatch lead to the wrapper too, so that an asker who starts from either
        // still reaches the Info's answers.
        if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) ||
            IsEqualIID(riid, __uuidof(IAccessible))) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // IEnumVARIANT, IOleWindow and the like are the system object's.
        return system_->QueryInterface(riid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            system_->Release();
            delete this;
        }
        // The count comes from the local copy, since the object may be gone by now.
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return system_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return system_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return system_->GetIDsOfNames(riid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
        return system_->Invoke(id, riid, locale, flags, params, result, exception, argument);
    }

    // With the name "Strength" and the text "18", thenText gives "Strength 18"; with an empty text
    // it gives "Strength", without a trailing space.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        const Info* info = infoOf(control_);
        if (!info || info->name.empty() || !isSelf(child)) return system_->get_accName(child, name);
        if (!info->thenText) return giveText(info->name, name);
        const std::wstring text = textOf(control_);
        return giveText(text.empty() ? info->name : info->name + L' ' + text, name);
    }
    // Because thenText counts here as well, such a control gives its text both within its name and
    // alone as its value.
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        const Info* info = infoOf(control_);
        if (!info || !(info->valueIsText || info->thenText) || !isSelf(child))
            return system_->get_accValue(child, value);
        return giveText(textOf(control_), value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        const Info* info = infoOf(control_);
        if (!info || info->role == AccessibleRole::System || !isSelf(child)) return system_->get_accRole(child, role);
        if (!role) return E_POINTER;
        role->vt = VT_I4;
        // A role other than System and Link is reported as a graphic.
        role->lVal = info->role == AccessibleRole::Link ? ROLE_SYSTEM_LINK : ROLE_SYSTEM_GRAPHIC;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        // The system is asked first because the selection bits are added to its own. A state of
        // 0x100000 (focusable) becomes 0x300000 when selectable and 0x300002 when also selected.
        const HRESULT got = system_->get_accState(child, state);
        const Info* info = infoOf(control_);
        if (FAILED(got) || !info || !info->selectable || !isSelf(child) || state->vt != VT_I4) return got;
        state->lVal |= STATE_SYSTEM_SELECTABLE;
        if (info->selected) state->lVal |= STATE_SYSTEM_SELECTED;
        return got;
    }

    // From here on the system object's answers are passed through untouched.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return system_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return system_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return system_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return system_->get_accHelp(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return system_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        return system_->get_accKeyboardShortcut(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return system_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return system_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* text) override {
        return system_->get_accDefaultAction(child, text);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return system_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return system_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return system_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return system_->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return system_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return system_->put_accValue(child, value);
    }

private:
    // Private, so that the object can end only through Release and cannot be made on the stack.
    ~Wrapped() = default;

    // A client may keep the wrapper longer than the control lives. The Info is therefore looked up
    // through this handle on each call and never stored: once the control has ended there is no
    // property, and the system object is asked instead.
    HWND control_;
    IAccessible* system_;
    // Starts at one for the creator, which answerGetObject releases after marshalling.
    LONG references_ = 1;
};

// WM_GETOBJECT for the control's client object: the wrapped system object, marshalled for the asker.
LRESULT answerGetObject(HWND control, WPARAM wParam) {
    static auto* standard =
        systemFunction<decltype(CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    static auto* marshal = systemFunction<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    // Zero means no answer of our own; accessibleProc then lets the default handling reply.
    if (!standard || !marshal) return 0;
    // Marshalling needs COM on this, the windows' thread: a single-threaded apartment, joined once
    // and kept for the program's life (a thread that has one already keeps it).
    static const bool com = [] {
        auto* initialize = systemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        // A thread that already has an apartment, even of the other kind, gets a result other than
        // E_OUTOFMEMORY and so counts as ready.
        return initialize && initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE) != E_OUTOFMEMORY;
    }();
    if (!com) return 0;
    void* system = nullptr;
    if (FAILED(standard(control, OBJID_CLIENT, __uuidof(IAccessible), &system)) || !system) return 0;
    auto* wrapped = new Wrapped(control, static_cast<IAccessible*>(system));
    const LRESULT answer = marshal(__uuidof(IAccessible), wParam, wrapped);
    // LresultFromObject holds its own reference for the asker, so only the creator's is dropped
    // here. If marshalling took none, this ends the wrapper and the system object with it.
    wrapped->Release();
    return answer;
}

LRESULT CALLBACK accessibleProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // The object id is a 32-bit value, sign-extended or not.
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
        if (const LRESULT answer = answerGetObject(control, wParam)) return answer;
    } else if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the last message a window gets, so the Info the window owns is freed
        // here. Removing the property hands back the pointer, or null, which delete accepts.
        delete static_cast<Info*>(RemovePropW(control, kInfoProperty));
        RemoveWindowSubclass(control, accessibleProc, kSubclassId);
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

// On true the window owns the Info until WM_NCDESTROY; on false the caller still does, and the
// property is taken off again so that it cannot point to a freed Info.
bool attach(HWND control, Info* info) {
    if (!SetPropW(control, kInfoProperty, info) || !SetWindowSubclass(control, accessibleProc, kSubclassId, 0)) {
        RemovePropW(control, kInfoProperty);
        return false;
    }
    return true;
}

// What is set for the controls of a window held back (attachAccessibleAfterPaint), until then.
struct Held {
    HWND window;
    HWND control;
    std::unique_ptr<Info> info;
};
// Growing or erasing moves the unique_ptrs, not the Infos, so a pointer got from infoFor outlasts
// changes to other entries.
std::vector<Held> held;
// The windows held back; `childless`: it had no controls when holding began, so that none of its
// controls has its Info attached and every Info of its controls is in `held`.
struct Holding {
    HWND window;
    bool childless;
};
std::vector<Holding> holding;
constexpr UINT_PTR kAttachTimerId = 0x6164;

// The pointer is good only until the list next changes.
const Holding* holdingOf(HWND window) {
    const auto it = std::find_if(holding.begin(), holding.end(), [&](const Holding& h) { return h.window == window; });
    return it == holding.end() ? nullptr : &*it;
}
bool isHolding(HWND window) { return holdingOf(window) != nullptr; }

void CALLBACK attachHeld(HWND window, UINT, UINT_PTR, DWORD) {
    // A window timer repeats until it is killed, and this one is wanted once.
    KillTimer(window, kAttachTimerId);
    // The hold ends before anything is attached, so that an infoFor call from here on attaches
    // directly instead of adding to the held list.
    std::erase_if(holding, [&](const Holding& h) { return h.window == window; });
    // The window's entries are moved out first, so that the attaching loop runs over a list no
    // other code can reach.
    std::vector<Held> now;
    for (auto it = held.begin(); it != held.end();) {
        if (it->window != window) {
            ++it;
            continue;
        }
        now.push_back(std::move(*it));
        it = held.erase(it);
    }
    for (Held& h : now)
        if (IsWindow(h.control) && attach(h.control, h.info.get())) h.info.release();
}

// Gives the Info to write to, creating it if need be: a held entry, then one already attached,
// then a new one, held or attached according to the window. The caller does not own it. Null comes
// back for a null control or when attaching fails.
Info* infoFor(HWND control) {
    if (!control) return nullptr;
    if (!holding.empty()) {
        for (Held& h : held)
            if (h.control == control && IsWindow(h.window)) return h.info.get();
        // Asking a control for its property is a trip to the window system, which a control of a
        // window held back since before it had controls is spared: it has none.
        const HWND window = GetAncestor(control, GA_ROOT);
        if (const Holding* h = holdingOf(window)) {
            if (!h->childless)
                if (Info* info = infoOf(control)) return info;
            return held.emplace_back(Held{window, control, std::make_unique<Info>()}).info.get();
        }
    }
    if (Info* info = infoOf(control)) return info;
    auto info = std::make_unique<Info>();
    if (!attach(control, info.get())) return nullptr;
    // The window owns it from here.
    return info.release();
}

}  // namespace

void setAccessibleName(HWND control, std::string_view utf8, bool thenText) {
    Info* info = infoFor(control);
    if (!info) return;
    std::wstring name = wide(utf8);
    // An unchanged name returns early, so repeated refreshes raise no event.
    if (name == info->name && thenText == info->thenText) return;
    info->name = std::move(name);
    info->thenText = thenText;
    // Told only of a control that is shown: a window being built is read whole once it shows.
    if (IsWindowVisible(control)) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void attachAccessibleAfterPaint(HWND window) {
    // A window ended before its timer came leaves nothing behind for a window given its handle.
    for (std::size_t i = 0; i < holding.size();)
        if (!IsWindow(holding[i].window)) {
            // The held entries go first, since the comparison still reads the holding entry that
            // is erased next.
            std::erase_if(held, [&](const Held& h) { return h.window == holding[i].window; });
            holding.erase(holding.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    // Windows hands out WM_TIMER only when no input or painting is waiting, so even a delay of 0
    // comes after the pending paint. If the timer cannot be set the window is not held, and Infos
    // are attached at once.
    if (!window || isHolding(window) || !SetTimer(window, kAttachTimerId, 0, attachHeld)) return;
    // Called before the window's controls are created, this records it as childless and spares
    // infoFor a property lookup for each new control.
    holding.push_back({window, GetWindow(window, GW_CHILD) == nullptr});
}

// Also true for a window that was never held back.
bool accessibleAttached(HWND window) { return !isHolding(window); }

void setAccessibleValueIsText(HWND control) {
    if (Info* info = infoFor(control)) info->valueIsText = true;
}

// Raises no event, unlike a change of name or selection; the role is read when a client next asks.
void setAccessibleRole(HWND control, AccessibleRole role) {
    if (Info* info = infoFor(control)) info->role = role;
}

void setAccessibleSelected(HWND control, bool selected) {
    Info* info = infoFor(control);
    // The first call goes through even with false, because it makes the control selectable; a
    // second call with false changes nothing and returns here.
    if (!info || (info->selectable && info->selected == selected)) return;
    info->selectable = true;
    info->selected = selected;
    if (IsWindowVisible(control)) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace gildmere::win32

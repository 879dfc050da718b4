/*
 * Asks for three charge texts, starting from those given, and returns the edited set or nothing.
 * askCharges fills the boxes, then runs a modal loop that lasts while the form's open flag is set.
 * A change in a box comes through handle to check, and finish stores the texts before it clears
 * the flag.
 */
#include "win32/ChargesDialog.h"

#include "platform/PathText.h"
#include "win32/Controls.h"
#include "win32/FormWindow.h"
#include "win32/Modal.h"
#include "win32/WindowBuilder.h"
#include "win32/WindowProc.h"

namespace gildmere::win32 {

namespace {

// The order matters: box i is filled from start[i] and read back into element i of the answer.
constexpr std::array<std::string_view, 3> kBoxes = {"txtCharge1", "txtCharge2", "txtCharge3"};

std::function<void(HWND)>& shownHook() {
    static std::function<void(HWND)> hook;
    return hook;
}

struct Form {
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    ChargeTexts texts() const {
        ChargeTexts out;
        for (std::size_t i = 0; i < kBoxes.size(); ++i) out[i] = windowText(controls.control(kBoxes[i]));
        return out;
    }
    void check() {
        const std::string problem = chargesProblem(texts());
        controls.setText(controls.control("lblProblem"), problem);
        EnableWindow(controls.control("cmdOK"), problem.empty());
    }
    void finish(bool ok) {
        if (ok) {
            // Returning here leaves open set, so the loop goes on and the user can correct the
            // box.
            if (!chargesProblem(texts()).empty()) return;  // Enter while a box is wrong
            answer = texts();
        }
        open = false;
    }

    HWND hwnd = nullptr;
    LaidOutWindow controls{kChargesWindow};
    bool open = true;
    bool built = false;
    // Stays empty unless finish accepts the texts, so a cancelled form returns nothing.
    std::optional<ChargeTexts> answer;
};

LRESULT Form::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            if (const FormPress p = formPress(controls, wParam); p != FormPress::None) {
                finish(p == FormPress::Accept);
                return 0;
            }
            const ControlLayout* c = controls.controlOf(LOWORD(wParam));
            // Filling a box also raises EN_CHANGE; built keeps check from judging the first box
            // while the others are still empty.
            if (built && c && c->kind == ControlKind::TextBox && HIWORD(wParam) == EN_CHANGE) {
                check();
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return formDefault(hwnd, message, wParam, lParam, controls, [this] { finish(false); });
}

}  // namespace

void setChargesShownHook(std::function<void(HWND)> hook) { shownHook() = std::move(hook); }

std::optional<ChargeTexts> askCharges(HINSTANCE instance, HWND owner, const ChargeTexts& start) {
    registerWindowClass(instance, kChargesClass, windowProc<Form, &Form::hwnd, &Form::handle>);
    Form form;
    HWND window = createForm(instance, owner, kChargesClass, kChargesWindow.caption, &form, form.controls);
    if (!window) return std::nullopt;
    for (std::size_t i = 0; i < kBoxes.size(); ++i) setWindowText(form.controls.control(kBoxes[i]), start[i]);
    // From here on a change is checked as it comes; the call below judges the starting texts,
    // which may already hold a problem.
    form.built = true;
    form.check();
    HWND first = form.controls.control(kBoxes[0]);
    // Selects the whole text (0 to -1), so that typing replaces the first charge.
    SendMessageW(first, EM_SETSEL, 0, -1);
    runModal(window, owner, first, form.open, shownHook());
    return form.answer;
}

}  // namespace gildmere::win32

/*
 * Asks the user for one proficiency and its stars, and returns them or nothing. askProficiency
 * keeps a Form on its stack, fills the window from the offer, then runs the modal loop until
 * finish clears the form's open flag. Edits and selection changes reach handle, which has check
 * judge the whole form again with proficiencyProblem.
 */
#include "win32/AddProficiencyDialog.h"

#include <commctrl.h>

#include "platform/PathText.h"
#include "win32/Controls.h"
#include "win32/FormWindow.h"
#include "win32/Modal.h"
#include "win32/WindowBuilder.h"
#include "win32/WindowProc.h"

namespace gildmere::win32 {

namespace {

// A static inside a function, so the setter and askProficiency share one hook, which is empty
// until set.
std::function<void(HWND)>& shownHook() {
    static std::function<void(HWND)> hook;
    return hook;
}

struct Form {
    explicit Form(const ProficiencyOffer& offer) : offer(offer) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    HWND list() const { return controls.control("lstProficiencies"); }
    ProficiencyAnswer current() const {
        // The search starts before the first row (-1) and gives -1 when no row is selected, so
        // proficiencyProblem has to cope with a row of -1.
        const int row = static_cast<int>(SendMessageW(list(), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
        return {row, windowText(controls.control("txtStars"))};
    }
    void check() {
        const std::string problem = proficiencyProblem(offer, current());
        controls.setText(controls.control("lblProblem"), problem);
        EnableWindow(controls.control("cmdOK"), problem.empty());
    }
    void finish(bool ok) {
        if (ok) {
            // current() is judged afresh here, so an answer is stored only if it passes at the
            // moment of closing.
            if (!proficiencyProblem(offer, current()).empty()) return;  // Enter while the form is wrong
            answer = current();
        }
        open = false;
    }

    // Held by reference: the offer must outlive the form, which it does because askProficiency
    // returns only after the modal loop.
    const ProficiencyOffer& offer;
    HWND hwnd = nullptr;
    LaidOutWindow controls{kAddProficiencyWindow};
    bool open = true;
    bool built = false;
    std::optional<ProficiencyAnswer> answer;
};

LRESULT Form::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            if (const FormPress p = formPress(controls, wParam); p != FormPress::None) {
                finish(p == FormPress::Accept);
                return 0;
            }
            const ControlLayout* c = controls.controlOf(LOWORD(wParam));
            if (built && c && c->name == "txtStars" && HIWORD(wParam) == EN_CHANGE) {
                check();
                return 0;
            }
            break;
        }
        case WM_NOTIFY: {
            const auto* note = reinterpret_cast<const NMHDR*>(lParam);
            // Moving the selection notifies for the row that loses it as well as the row that
            // gains it, so check can run in between with no row selected.
            if (built && note->hwndFrom == list() && note->code == LVN_ITEMCHANGED) {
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

void setAddProficiencyShownHook(std::function<void(HWND)> hook) { shownHook() = std::move(hook); }

std::optional<ProficiencyAnswer> askProficiency(HINSTANCE instance, HWND owner, const ProficiencyOffer& offer) {
    registerWindowClass(instance, kAddProficiencyClass, windowProc<Form, &Form::hwnd, &Form::handle>);
    Form form(offer);
    HWND window =
        createForm(instance, owner, kAddProficiencyClass, kAddProficiencyWindow.caption, &form, form.controls);
    if (!window) return std::nullopt;
    form.controls.setText(form.controls.control("lblHeading"), offer.heading);
    form.controls.fillList(form.list(), offer.cells());
    LVITEMW first{};
    // LVM_SETITEMSTATE changes only the bits named in stateMask, so the mask and the state need
    // the same two flags.
    first.stateMask = first.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (!offer.rows.empty()) SendMessageW(form.list(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
    setWindowText(form.controls.control("txtStars"), "1");
    // Set after the texts and rows are in, so the notices they cause do not run check on a
    // half-filled form; the check that follows covers them all.
    form.built = true;
    form.check();
    runModal(window, owner, form.list(), form.open, shownHook());
    return form.answer;
}

}  // namespace gildmere::win32

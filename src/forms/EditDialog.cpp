#include "EditDialog.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "DialogIcon.h"
#include "Twips.h"

namespace gildmere {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

const char* const kRowProperty = "gildmereRow";
const char* const kSlotProperty = "gildmereSlot";

}  // namespace

EditDialog::EditDialog(const DialogLayout& layout, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      layout_(layout) {
    setObjectName(qs(layout.objectName));
    setWindowTitle(qs(layout.caption));
    setWindowIcon(editDialogIcon());
    setModal(true);
    // The client area sits at the design position rather than centred on the main window.
    const QSize client = toPixels({0, 0, layout.clientWidth, layout.clientHeight}).size();
    setFixedSize(client);
    placeAtDesignPosition(this, kDialogLeft, kDialogTop);

    auto* frame = new QGroupBox(qs(layout.frameCaption), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(toPixels(layout.frame));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    ok_->setGeometry(toPixels(layout.okButton));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    cancel_->setGeometry(toPixels(layout.cancelButton));
    // Enter presses a button only while it has the focus (keyPressEvent), so neither is a default.
    for (QPushButton* b : {ok_, cancel_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(ok_, &QPushButton::clicked, this, &EditDialog::okClicked);
    connect(cancel_, &QPushButton::clicked, this, &EditDialog::reject);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("imgCurPC"));
    picture_->setAccessibleName(QStringLiteral("Portrait of the selected member"));
    picture_->setGeometry(toPixels(layout.picture));
    picture_->setScaledContents(true);

    // Labels first, so that a label reaching under a box is drawn beneath it.
    for (const BoxLayout& b : layout.boxes) {
        const CreField& field = kCreFields[fieldIndex(b.boxName)];
        auto* label = new QLabel(qs(field.label), frame);
        label->setObjectName(qs(b.labelName));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QRect place = toPixels(b.label);
        if (place.height() >= 2 * label->fontMetrics().height()) {
            label->setWordWrap(true);  // laid out for two lines
        } else {
            // One line: the system font may be wider than the layout allows for; let the caption
            // run on up to its box rather than be cut off.
            const int room = toPixels(b.box).left() - place.left() - 3;
            const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 1;
            place.setWidth(std::max(place.width(), std::min(needed, room)));
        }
        label->setGeometry(place);
    }
    QWidget* previous = cancel_;
    setTabOrder(ok_, cancel_);
    for (const BoxLayout& b : layout.boxes) {
        const int row = fieldIndex(b.boxName);
        const CreField& field = kCreFields[row];
        QString accessible = qs(field.label);
        if (accessible.endsWith(QLatin1Char(':'))) accessible.chop(1);
        for (int slot = 0; slot < kSlots; ++slot) {
            auto* box = new QLineEdit(frame);
            box->setObjectName(qs(b.boxName) + QString::number(slot));
            box->setAccessibleName(accessible);
            box->setGeometry(toPixels(b.box));
            if (!b.toolTip.empty()) box->setToolTip(qs(b.toolTip));
            box->setEnabled(field.editable());
            // Until a member is shown, slot 0's boxes are the visible ones: curPC starts at 0.
            box->setHidden(slot != 0);
            box->setProperty(kRowProperty, row);
            box->setProperty(kSlotProperty, slot);
            box->installEventFilter(this);
            setTabOrder(previous, box);
            previous = box;
            boxes_[row][slot] = box;
        }
    }
}

QLineEdit* EditDialog::box(int row, int slot) const {
    if (row < 0 || row >= kCreFieldCount || slot < 0 || slot >= kSlots) return nullptr;
    return boxes_[row][slot];
}

void EditDialog::reject() {
    emit cancelled();
    QDialog::reject();
}

void EditDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    emit showing();
    ok_->setFocus(Qt::OtherFocusReason);
}

void EditDialog::keyPressEvent(QKeyEvent* event) {
    // Esc presses nothing: the dialog is left through OK or Cancel only.
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->window() == this)
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool EditDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && isVisible()) {
        // Only a move to another control counts: not a context menu, not another window.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            const QVariant row = watched->property(kRowProperty);
            const QVariant slot = watched->property(kSlotProperty);
            if (row.isValid() && slot.isValid()) emit boxLeft(row.toInt(), slot.toInt());
        }
    }
    return QDialog::eventFilter(watched, event);
}

QRect EditDialog::toPixels(const TwipRect& r) const { return twipsRect(this, r.left, r.top, r.width, r.height); }

}  // namespace gildmere

#include "forms/AboutBox.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <optional>

#include "forms/PictureBox.h"
#include "forms/QtText.h"
#include "forms/WindowBuilder.h"

namespace gildmere {

QString frmAbout::url(Banner banner) { return qs(bannerUrl(banner)); }

frmAbout::frmAbout(QWidget* mainWindow, UrlOpener& urls, Messages& messages)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      mainWindow_(mainWindow),
      urls_(urls),
      messages_(messages) {
    setObjectName(qs(kAboutWindow.name));
    setWindowTitle(qs(kAboutWindow.caption));
    setWindowIcon(gildmere::windowIcon(kAboutWindow.icon));
    setModal(false);
    controls_ = std::make_unique<WindowControls>(kAboutWindow, this, this);
    setFixedSize(toPixels(this, {0, 0, kAboutWindow.clientWidth, kAboutWindow.clientHeight}).size());
    // The version the program was built as, rather than the table's placeholder.
    controls_->get<QLabel>("lblVersion")->setText(qs(aboutVersion()));

    connect(controls_->get<QPushButton>("cmdOK"), &QPushButton::clicked, this, &frmAbout::backToMainWindow);
    for (const ControlLayout& c : kAboutWindow.controls) {
        const std::optional<Banner> banner = bannerOf(c.artwork);
        if (!banner) continue;
        auto* box = controls_->get<PictureBox>(c.name);
        box->setLink(url(*banner));
        connect(box, &PictureBox::clicked, this, [this, b = *banner] { gildmere::openBanner(b, urls_, messages_); });
    }

    // Its own place on the screen rather than centred over the main window.
    placeWindow(this, kAboutWindow);
}

frmAbout::~frmAbout() = default;

void frmAbout::showInsteadOfMainWindow() {
    show();
    if (mainWindow_ && mainWindow_->isVisible()) {
        mainWindowAt_ = mainWindow_->pos();
        mainWindowHidden_ = true;
        mainWindow_->hide();
    }
}

void frmAbout::backToMainWindow() {
    if (mainWindow_) {
        // A window shown again is placed anew by the window manager unless its place is given: the
        // main window goes back where it was when the box was opened.
        if (mainWindowHidden_) mainWindow_->move(mainWindowAt_);
        mainWindowHidden_ = false;
        mainWindow_->show();
    }
    hide();
}

void frmAbout::reject() { backToMainWindow(); }

void frmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
    controls_->control("cmdOK")->setFocus();
}

// The etched rule between the texts and the OK button, in the palette's shadow and light colours so
// that it shows on a dark theme too.
void frmAbout::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    for (const LineLayout& line : kAboutWindow.lines) {
        const QColor colour = palette().color(line.shade == LineShade::Shadow ? QPalette::Dark : QPalette::Light);
        painter.setPen(QPen(colour, line.widthPixels));
        const QRect ends = toPixels(this, {line.x1, line.y1, line.x2 - line.x1, line.y2 - line.y1});
        painter.drawLine(ends.topLeft(), ends.topLeft() + QPoint(ends.width(), ends.height()));
    }
}

}  // namespace gildmere

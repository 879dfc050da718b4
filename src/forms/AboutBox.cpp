#include "forms/AboutBox.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "GildmereBuildInfo.h"
#include "forms/PictureBox.h"
#include "forms/WindowBuilder.h"

namespace gildmere {

namespace {
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

QString frmAbout::url(Banner banner) {
    switch (banner) {
        case Banner::Home:
            return QStringLiteral(GILDMERE_URL_HOME);
        case Banner::Player:
            return QStringLiteral(GILDMERE_URL_PLAYER);
        case Banner::Second:
            return QStringLiteral(GILDMERE_URL_SECOND);
    }
    return {};
}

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
    controls_->get<QLabel>("lblVersion")->setText(QStringLiteral(GILDMERE_VERSION));

    connect(controls_->get<QPushButton>("cmdOK"), &QPushButton::clicked, this, &frmAbout::backToMainWindow);
    auto opens = [this](std::string_view name, Banner banner) {
        auto* box = controls_->get<PictureBox>(name);
        box->setLink(url(banner));
        connect(box, &PictureBox::clicked, this, [this, banner] { openBanner(banner); });
    };
    opens("picQuillmoor", Banner::Home);
    opens("picWinamp", Banner::Player);
    opens("picVantrell", Banner::Second);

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

void frmAbout::openBanner(Banner banner) {
    const QString address = url(banner);
    if (!urls_.openUrl(address.toStdString()))
        messages_.show("Could not open " + address.toStdString() + " in a web browser.");
}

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

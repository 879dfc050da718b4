#include "AboutBox.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "GildmereBuildInfo.h"
#include "PictureBox.h"
#include "Twips.h"

namespace gildmere {

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

PictureBox* makeBanner(QWidget* parent, const char* name, Banner banner, const QString& accessibleName,
                       const QRect& geometry) {
    auto* box = new PictureBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    box->setPicture(bannerPicture(banner));
    box->setGeometry(geometry);
    box->setFixedSize(geometry.size());
    box->setFocusPolicy(Qt::StrongFocus);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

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
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(aboutIcon());
    setModal(false);
    auto at = [this](int left, int top, int width, int height) { return twipsRect(this, left, top, width, height); };
    setFixedSize(at(0, 0, 5730, 3285).size());

    // The emblem's box is as large as its picture.
    picIcon = new PictureBox(this, PictureBox::Border::None);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setAccessibleName(QStringLiteral("Gildmere emblem"));
    picIcon->setPicture(aboutEmblem());
    picIcon->move(twipsPoint(this, 240, 240));
    picIcon->setFixedSize(picIcon->picture().deviceIndependentSize().toSize());

    lblTitle =
        makeLabel(this, "lblTitle", QStringLiteral("Gildmere - A Baldur's Gate/ Icewind Dale savegame(.gam) Editor."),
                  at(1080, 240, 3885, 480));
    QPalette black = lblTitle->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblTitle->setPalette(black);
    lblVersion = makeLabel(this, "lblVersion", QStringLiteral(GILDMERE_VERSION), at(1050, 780, 3885, 225));
    lblStupid = makeLabel(
        this, "lblStupid",
        QStringLiteral("Remember to BACKUP your saved games!!! This may or may not work, although it should :) Heh"),
        at(1080, 1200, 3855, 855));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAccessibleName(QStringLiteral("OK"));
    cmdOK->setGeometry(at(2280, 2280, 1260, 345));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    picQuillmoor =
        makeBanner(this, "picQuillmoor", Banner::Home, QStringLiteral("Home page"), at(240, 2760, 1375, 495));
    picWinamp =
        makeBanner(this, "picWinamp", Banner::Player, QStringLiteral("Media player site"), at(2160, 2760, 1375, 495));
    picVantrell = makeBanner(this, "picVantrell", Banner::Second, QStringLiteral("Links"), at(4080, 2760, 1375, 495));
    connect(picQuillmoor, &PictureBox::clicked, this, [this] { openBanner(Banner::Home); });
    connect(picWinamp, &PictureBox::clicked, this, [this] { openBanner(Banner::Player); });
    connect(picVantrell, &PictureBox::clicked, this, [this] { openBanner(Banner::Second); });

    setTabOrder(cmdOK, picWinamp);
    setTabOrder(picWinamp, picVantrell);
    setTabOrder(picVantrell, picQuillmoor);

    // Its own place on the screen rather than centred over the main window.
    placeAtDesignPosition(this, 2340, 1935);
}

void frmAbout::cmdOK_Click() {
    if (mainWindow_) mainWindow_->show();
    hide();
}

void frmAbout::reject() { cmdOK_Click(); }

void frmAbout::openBanner(Banner banner) {
    const QString address = url(banner);
    if (!urls_.openUrl(address.toStdString()))
        messages_.show("Could not open " + address.toStdString() + " in a web browser.");
}

void frmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    cmdOK->setFocus();
}

// The etched rule between the texts and the OK button: a grey line over a white one.
void frmAbout::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawLine(twipsPoint(this, 0, 2160), twipsPoint(this, 5564, 2160));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(twipsPoint(this, 105, 2220), twipsPoint(this, 5654, 2220));
}

}  // namespace gildmere

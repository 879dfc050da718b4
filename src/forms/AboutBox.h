#pragma once
// frmAbout: title, version, a reminder to back up saves, and three banners that open web pages.
// While it is shown the main window is hidden; OK, Enter, Esc and the close box bring it back.

#include <QDialog>

#include "Icons.h"
#include "Messages.h"
#include "UrlOpener.h"

class QLabel;
class QPushButton;

namespace gildmere {

class PictureBox;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(QWidget* mainWindow, UrlOpener& urls, Messages& messages);

    // The address a banner opens, set when the program is built.
    static QString url(Banner banner);

    void cmdOK_Click();
    void openBanner(Banner banner);

    PictureBox* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblStupid = nullptr;
    QPushButton* cmdOK = nullptr;
    PictureBox* picQuillmoor = nullptr;
    PictureBox* picWinamp = nullptr;
    PictureBox* picVantrell = nullptr;

public slots:
    // Esc and the close box: the same as OK.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* mainWindow_;
    UrlOpener& urls_;
    Messages& messages_;
};

}  // namespace gildmere

#pragma once
// frmAbout: title, version, a reminder to back up saves, and three banners that open web pages,
// built from kAboutWindow. While it is shown the main window is hidden; OK, Enter, Esc and the
// close box bring it back.

#include <QDialog>
#include <memory>

#include "forms/Icons.h"
#include "platform/Messages.h"
#include "platform/UrlOpener.h"

namespace gildmere {

class WindowControls;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(QWidget* mainWindow, UrlOpener& urls, Messages& messages);
    ~frmAbout() override;

    // The address a banner opens, set when the program is built.
    static QString url(Banner banner);

    // Shows the box and hides the main window, which comes back where it was.
    void showInsteadOfMainWindow();

public slots:
    // Esc and the close box: the same as OK.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void backToMainWindow();

    QWidget* mainWindow_;
    QPoint mainWindowAt_;
    bool mainWindowHidden_ = false;
    UrlOpener& urls_;
    Messages& messages_;
    std::unique_ptr<WindowControls> controls_;
};

}  // namespace gildmere

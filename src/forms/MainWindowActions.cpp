// frmMain's event handlers: each calls one of the program's commands.

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>

#include "AboutBox.h"
#include "MainScreen.h"
#include "MainWindow.h"
#include "PictureBox.h"
#include "View.h"

namespace gildmere {

void frmMain::connectHandlers() {
    connect(mnuOpen, &QAction::triggered, this, &frmMain::mnuOpen_Click);
    connect(mnuClose, &QAction::triggered, this, &frmMain::mnuClose_Click);
    connect(mnuSave, &QAction::triggered, this, &frmMain::mnuSave_Click);
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    for (int i = 0; i < kSlots; ++i) connect(Portrt[i], &PictureBox::clicked, this, [this, i] { Portrt_Click(i); });
    connect(cmdBasestats, &QPushButton::clicked, this, &frmMain::cmdBasestats_Click);
    connect(cmdSavingThrow, &QPushButton::clicked, this, &frmMain::cmdSavingThrow_Click);
    connect(cmdTheif, &QPushButton::clicked, this, &frmMain::cmdTheif_Click);
}

void frmMain::mnuOpen_Click() { OpenSaveGame(program_); }

void frmMain::mnuClose_Click() {
    if (mayEndWork()) CloseGame(program_);
}

void frmMain::mnuSave_Click() { SaveGame(program_); }

void frmMain::mnuExit_Click() { close(); }

void frmMain::mnuAbout_Click() {
    if (!about_) about_ = new frmAbout(this, urls_, messages_);
    about_->show();
    hide();
}

void frmMain::Portrt_Click(int index) {
    // The dialogs check their boxes before they close, so nothing should be left that does not
    // convert; should something be, it is said rather than dropped.
    if (const std::string text = failureMessages(roster_, ShowPC(roster_, *screen_, index)); !text.empty())
        messages_.show(text);
}

void frmMain::cmdBasestats_Click() { dialogs_->exec(Dialog::Base); }

void frmMain::cmdSavingThrow_Click() { dialogs_->exec(Dialog::SavingThrows); }

void frmMain::cmdTheif_Click() { dialogs_->exec(Dialog::Thief); }

// Exit, the close box and Alt+F4 all end here. With an edit pending the user is asked first, and
// Cancel (or a Save that fails) keeps the window open.
void frmMain::closeEvent(QCloseEvent* event) {
    if (!mayEndWork()) {
        event->ignore();
        return;
    }
    event->accept();
    if (endProgram_) endProgram_();
}

}  // namespace gildmere

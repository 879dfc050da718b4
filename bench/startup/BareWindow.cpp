// The yardstick for Gildmere's start-up: the least a Qt Widgets program does to show a window of
// the same size, built with the same compiler and flags. With --label it also shows one line of
// text, so it pays for the font system as every real window does.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    // As large as the main window shows on the benchmark's 96 DPI display: its layout where every
    // caption fits, with the menu bar and the status line. A smaller window would paint and hold
    // less (its backing store alone is width x height x 4 bytes).
    window.resize(327, 591);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* label = new QLabel(QStringLiteral("Gold:"), &window);
        label->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}

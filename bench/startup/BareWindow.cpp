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
    // The main window's client area, 3705 x 4620 twips, at 96 dots per inch.
    window.resize(247, 308);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* label = new QLabel(QStringLiteral("Gold:"), &window);
        label->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}

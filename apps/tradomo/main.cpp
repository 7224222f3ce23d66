#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::puts("tradomo: the main window is not built yet.");
    return 0;
}

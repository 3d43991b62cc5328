// The yardstick of the start-up benchmark: the smallest Qt Widgets program that shows a
// window, at the size the console's window opens with (width and height as arguments).
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int width = arguments.size() > 2 ? arguments.at(1).toInt() : 1280;
    const int height = arguments.size() > 2 ? arguments.at(2).toInt() : 820;

    QWidget window;
    window.resize(width, height);
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.show();
    return QApplication::exec();
}

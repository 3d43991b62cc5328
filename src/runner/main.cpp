#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QWidget>

#include <cstdio>

namespace {

using AppMain = int (*)(QWidget *host);

QString dataFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    QLibrary library(QDir(dataFolder()).filePath(QStringLiteral("app.so")));
    auto appMain = reinterpret_cast<AppMain>(library.resolve("quorvaneAppMain"));
    if (!appMain) {
        std::fprintf(stderr, "Could not load the application: %s\n", qPrintable(library.errorString()));
        return 1;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvane Admin"));
    window.resize(1280, 820);
    if (appMain(&window) != 0)
        return 1;
    window.show();
    return application.exec();
}

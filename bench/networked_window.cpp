// The start-up benchmark's second yardstick: the bare window that also makes one HTTPS request
// as it starts, as the console's update check does, so that TLS and the system's certificate
// store load in both programs.
#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int width = arguments.size() > 2 ? arguments.at(1).toInt() : 1280;
    const int height = arguments.size() > 2 ? arguments.at(2).toInt() : 820;
    const QUrl address(arguments.size() > 3 ? arguments.at(3) : QStringLiteral(QUORVANE_UPDATE_MANIFEST_URL));

    QWidget window;
    window.resize(width, height);
    window.setWindowTitle(QStringLiteral("Networked window"));
    window.show();

    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(address));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return QApplication::exec();
}

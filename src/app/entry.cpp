#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

// The runner resolves this symbol in app.so and hands over the widget that hosts the app.
extern "C" Q_DECL_EXPORT int quorvaneAppMain(QWidget *host)
{
    if (!host)
        return 1;
    auto *layout = new QVBoxLayout(host);
    auto *splash = new QLabel(QStringLiteral("Connecting to server…"), host);
    splash->setAlignment(Qt::AlignCenter);
    layout->addWidget(splash);
    return 0;
}

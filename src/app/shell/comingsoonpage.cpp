#include "app/shell/comingsoonpage.h"

#include <QLabel>
#include <QVBoxLayout>

ComingSoonPage::ComingSoonPage(QWidget *parent)
    : QWidget(parent)
{
    auto *title = new QLabel(tr("Coming soon"));
    auto *message = new QLabel(tr("This section is still being built. It will appear here and on "
                                  "the web dashboard at the same time."));
    for (QLabel *label : {title, message}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
    }
    message->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addStretch();
}

/*
 * Builds the muted labels and the question-and-link row; the row reuses makeMutedText() for its
 * question.
 */
#include "auth/authtexts.h"

#include "ui/theme.h"
#include "ui/appbutton.h"
#include "ui/flowlayout.h"

#include <QLabel>
#include <QVBoxLayout>

QLabel *makeMutedText(const QString &text, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(appFont(pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppColor::mutedText);
    label->setPalette(palette);
    return label;
}

QWidget *makeQuestionWithLink(const QString &question, AppButton *link, QWidget *parent)
{
    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 0);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(makeMutedText(question, 14, row));
    // From here the row owns the link and deletes it with itself, so the caller must not.
    link->setParent(row);
    flow->addWidget(link);

    // Centred in the width it is given.
    auto *holder = new QWidget(parent);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The alignment gives the row its preferred width instead of the holder's full width, which is
    // what centres it. Adding it also gives the row its parent.
    layout->addWidget(row, 0, Qt::AlignHCenter);
    return holder;
}

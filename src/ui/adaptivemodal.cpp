#include "ui/adaptivemodal.h"

#include "ui/appbutton.h"
#include "ui/screenwidth.h"
#include "ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

AdaptiveModalFrame::AdaptiveModalFrame(const QString &title, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_column(new QWidget)
    , m_scroll(new QScrollArea)
{
    // The field the form focused while it was built; moving the content into the column takes
    // the focus off it, so it is given back below for the modal to find.
    QWidget *named = content->focusWidget();
    auto *titleLabel = new QLabel(title);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setWordWrap(true);
    applyTextStyle(titleLabel, TextStyle::headlineSmall);
    auto *close = new CloseIconButton;
    close->setAction([this] { Q_EMIT closeRequested(); });
    m_close = close;

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(titleLabel, 1);
    titleRow->addWidget(close, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(titleRow);
    column->addSpacing(12);
    column->addWidget(content);
    column->addStretch(1);

    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_column);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column->setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    m_column->installEventFilter(this);
    if (named)
        named->setFocus(Qt::OtherFocusReason);
}

bool AdaptiveModalFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The scroll area keeps a change of the column's size to itself: passed on, so that the
    // modal grows with its content.
    if (watched == m_column && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

int AdaptiveModalFrame::heightForWidth(int width) const
{
    QLayout *layout = m_column->layout();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
}

ModalOverlay *openAdaptiveModal(QWidget *context, const QString &title, QWidget *content, int maxWidth)
{
    auto *frame = new AdaptiveModalFrame(title, content);
    const bool wide = !isCompactWidth(context);
    auto *overlay = new ModalOverlay(context, frame, wide ? ModalOverlay::Form::dialog : ModalOverlay::Form::sheet,
                                     wide ? maxWidth : QWIDGETSIZE_MAX, wide ? 760 : QWIDGETSIZE_MAX);
    QObject::connect(frame, &AdaptiveModalFrame::closeRequested, overlay, &ModalOverlay::close);
    return overlay;
}

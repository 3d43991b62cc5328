/*
 * Shows a searchable check list and hands back the chosen ids. Clicks on a row go to toggle, which
 * edits the working selection and repaints the rows through refreshRows; typing only changes which
 * rows are visible. The dialog does not close itself: its buttons emit finished, and
 * showMultiSelectDialog connects that to the overlay's close, whose closed signal then delivers
 * the result.
 */
#include "ui/multiselectdialog.h"

#include "ui/appbutton.h"
#include "ui/icons.h"
#include "ui/modaloverlay.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

// One option: a check box, the label and the subtitle; the whole row toggles.
class MultiSelectDialog::Row : public QWidget
{
public:
    Row(const MultiSelectOption &option, MultiSelectDialog *dialog)
        : m_option(option)
        , m_dialog(dialog)
        , m_label(new QLabel(option.label))
    {
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves, which the hover fill in
        // paintEvent depends on.
        setAttribute(Qt::WA_Hover);
        m_label->setTextFormat(Qt::PlainText);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 10, 8, 10);
        layout->setSpacing(10);
        // Room for the painted check box and the gap after it (a spacer gets no spacing).
        layout->addSpacing(16 + 10);
        layout->addWidget(m_label, 1);
        if (!option.subtitle.isEmpty()) {
            auto *subtitle = new QLabel(option.subtitle);
            subtitle->setTextFormat(Qt::PlainText);
            applyTextStyle(subtitle, TextStyle::bodySmall);
            layout->addWidget(subtitle);
        }
    }

    const QString &id() const { return m_option.id; }

    // Only changes how the row looks; the selection itself is kept by the dialog, which calls this
    // from refreshRows.
    void setSelected(bool selected)
    {
        m_selected = selected;
        m_label->setFont(appFont(14, selected ? 600 : 400));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            QPainterPath hover;
            hover.addRoundedRect(QRectF(rect()), 8, 8);
            painter.fillPath(hover, AppColor::withOpacity(AppColor::text, 0.04));
        }
        const QColor box = m_option.color.isValid() ? m_option.color : AppColor::brand;
        // An option with its own colour keeps that colour on the border even when unchecked; the
        // others switch between the outline and brand colours.
        const QColor border = m_option.color.isValid() ? m_option.color : (m_selected ? AppColor::brand : AppColor::outline);
        // The pen is 2 wide and centred on the edge, so a 14 square moved in by 1 covers 16 by 16
        // in all, the room the constructor left for it.
        const QRectF square(8 + 1, (height() - 16) / 2.0 + 1, 14, 14);
        painter.setPen(QPen(border, 2));
        painter.setBrush(m_selected ? box : QColor(Qt::transparent));
        painter.drawRoundedRect(square, 3, 3);
        if (m_selected)
            paintIcon(painter, square, Icons::check, 11, Qt::white);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press that is dragged off the row before the release toggles nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_dialog->toggle(m_option.id);
    }

private:
    MultiSelectOption m_option;
    MultiSelectDialog *m_dialog;
    QLabel *m_label;
    bool m_selected = false;
};

MultiSelectDialog::MultiSelectDialog(const QString &noun, const QList<MultiSelectOption> &options,
                                     const QStringList &selectedIds, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_selection(selectedIds)
    , m_search(new QLineEdit)
    , m_empty(new QLabel(QStringLiteral("No ") + noun + QStringLiteral("s found.")))
    , m_cancel(new AppButton(QStringLiteral("Cancel"), AppButtonVariant::tertiaryGray, AppButtonSize::h40))
    , m_done(new AppButton(QStringLiteral("Done"), AppButtonVariant::primary, AppButtonSize::h40))
{
    m_search->setPlaceholderText(QStringLiteral("Search ") + noun + QStringLiteral("s..."));
    m_search->addAction(QIcon(iconPixmap(Icons::search, 18, AppColor::mutedText, devicePixelRatioF())),
                        QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, this, &MultiSelectDialog::setSearchText);

    auto *list = new QWidget;
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    // Rows are appended in the order of m_options, and setSearchText relies on it by using one
    // index for both lists.
    for (const MultiSelectOption &option : m_options) {
        auto *row = new Row(option, this);
        m_rows.append(row);
        listLayout->addWidget(row);
    }
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    applyTextStyle(m_empty, TextStyle::bodySmall);
    listLayout->addWidget(m_empty, 1);
    // Takes up spare height, so a short list stays at the top instead of spreading its rows.
    listLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);

    auto *box = new QWidget;
    box->setFixedSize(360, 380);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(8);
    boxLayout->addWidget(m_search);
    boxLayout->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_done);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    layout->addWidget(box, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);

    m_cancel->setAction([this] { Q_EMIT finished(std::nullopt); });
    m_done->setAction([this] { Q_EMIT finished(m_selection); });
    // Needed for the first display too: it checks the rows given as selected and, through
    // setSearchText, hides the empty label when there are options.
    refreshRows();
}

void MultiSelectDialog::setSearchText(const QString &text)
{
    // Case and outer spaces are ignored: " Ve " finds "Vegan". An empty search matches every row.
    // Only labels are searched, not subtitles, and a row that gets hidden keeps its place in the
    // selection.
    const QString needle = text.trimmed().toLower();
    bool any = false;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const bool shown = m_options.at(i).label.toLower().contains(needle);
        m_rows.at(i)->setVisible(shown);
        any = any || shown;
    }
    m_empty->setVisible(!any);
}

QStringList MultiSelectDialog::shownIds() const
{
    QStringList ids;
    for (Row *row : m_rows) {
        // isHidden reports the explicit setVisible(false) of the search. isVisible would also be
        // false for every row while the dialog itself is not on screen.
        if (!row->isHidden())
            ids.append(row->id());
    }
    return ids;
}

// Removes each occurrence of a selected id, or appends an unselected one, so the order follows the
// taps: with "a, b", tapping a twice gives "b, a". Given ids that match no option have no row to
// remove them and stay in the selection.
void MultiSelectDialog::toggle(const QString &id)
{
    if (m_selection.contains(id))
        m_selection.removeAll(id);
    else
        m_selection.append(id);
    refreshRows();
}

void MultiSelectDialog::refreshRows()
{
    for (Row *row : m_rows)
        row->setSelected(m_selection.contains(row->id()));
    setSearchText(m_search->text());
}

MultiSelectDialog *showMultiSelectDialog(QWidget *context, const QString &noun, const QList<MultiSelectOption> &options,
                                         const QStringList &selectedIds,
                                         std::function<void(std::optional<QStringList>)> onClosed)
{
    auto *dialog = new MultiSelectDialog(noun, options, selectedIds);
    // The overlay's panel takes the dialog over, which is why it was created without a parent. The
    // width is the 360 box plus the panel's margins of 24 on each side.
    auto *overlay = new ModalOverlay(context, dialog, ModalOverlay::Form::dialog, 360 + 48, 760);
    // Shared by both handlers below. It starts empty, so a close that did not come from "Done",
    // such as Escape or the loss of context, reports no selection.
    auto result = std::make_shared<std::optional<QStringList>>();
    QObject::connect(dialog, &MultiSelectDialog::finished, overlay, [overlay, result](std::optional<QStringList> selection) {
        *result = std::move(selection);
        // close emits closed before it returns, so the result has to be stored first.
        overlay->close();
    });
    QObject::connect(overlay, &ModalOverlay::closed, overlay, [result, onClosed = std::move(onClosed)] {
        if (onClosed)
            onClosed(*result);
    });
    return dialog;
}

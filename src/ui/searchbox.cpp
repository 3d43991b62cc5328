/*
 * Wires the line edit so that one callback hears what the user does: typing arrives through
 * textEdited, the clear button calls it directly, and a setText() from code reaches neither but
 * still shows or hides the button through textChanged.
 */
#include "ui/searchbox.h"

#include "ui/theme.h"

#include <QAction>

SearchBox::SearchBox(const QString &hint, AppIcon icon, QWidget *parent)
    : QLineEdit(parent)
{
    setPlaceholderText(hint);
    setMaximumWidth(384);
    addAction(QIcon(iconPixmap(icon, 18, AppColor::mutedText, devicePixelRatioF())), QLineEdit::LeadingPosition);
    m_clear = addAction(QIcon(iconPixmap(Icons::close, 18, AppColor::mutedText, devicePixelRatioF())),
                        QLineEdit::TrailingPosition);
    m_clear->setToolTip(QStringLiteral("Clear search"));
    m_clear->setText(QStringLiteral("Clear search"));
    m_clear->setVisible(false);

    // clear() emits textChanged but not textEdited, so the callback has to be called by hand here.
    // The button hides itself through the textChanged connection below.
    connect(m_clear, &QAction::triggered, this, [this] {
        clear();
        if (m_onChanged)
            m_onChanged(QString());
    });
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_onChanged)
            m_onChanged(text);
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_clear->setVisible(!text.isEmpty()); });
}

void SearchBox::setOnChanged(std::function<void(const QString &)> onChanged)
{
    m_onChanged = std::move(onChanged);
}

QSize SearchBox::sizeHint() const
{
    return {maximumWidth(), QLineEdit::sizeHint().height()};
}

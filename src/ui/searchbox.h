#pragma once

#include "ui/icons.h"

#include <QLineEdit>

#include <functional>

// A one-line search field at most 384 wide with an icon before the text and, while there
// is text, a "Clear search" button after it. Typing reports the whole text; clearing
// empties the field and reports "". In a wider slot, add it with Qt::AlignLeft.
class SearchBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit SearchBox(const QString &hint, AppIcon icon = Icons::search, QWidget *parent = nullptr);

    void setOnChanged(std::function<void(const QString &)> onChanged);
    // The clear button's action; visible only while there is text.
    QAction *clearAction() const { return m_clear; }

    // As wide as it may be, so that a left-aligned box takes up to 384 of its slot.
    QSize sizeHint() const override;

private:
    std::function<void(const QString &)> m_onChanged;
    QAction *m_clear;
};

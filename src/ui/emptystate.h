#pragma once

#include "ui/icons.h"

#include <QWidget>

#include <functional>

class AppButton;
class QLabel;
class QVBoxLayout;

// Nothing to show: a round icon badge, a title, a message and an optional action, centred.
class EmptyState : public QWidget
{
    Q_OBJECT
public:
    EmptyState(AppIcon icon, const QString &title, const QString &message, QWidget *parent = nullptr);

    // Usually an AppButton; shown 20 below the message.
    void setAction(QWidget *action);

    QString title() const;
    QString message() const;
    void setMessage(const QString &message);

private:
    QVBoxLayout *m_layout;
    QLabel *m_title;
    QLabel *m_message;
    QWidget *m_actionSlot;
    QWidget *m_action = nullptr;
};

// A failed load: "Could not load", the message and "Try again". Pages put it in a SectionCard.
class ErrorState : public EmptyState
{
    Q_OBJECT
public:
    ErrorState(const QString &message, std::function<void()> onRetry, QWidget *parent = nullptr);

    AppButton *retryButton() const { return m_retry; }

private:
    AppButton *m_retry;
};

#pragma once

#include "platform/windowmanager.h"

#include <QPointer>
#include <QWidget>

// The window manager over the top-level window that holds the host view (the runner's main
// window). The window is looked up at each call: the view may be embedded after registration.
class QtWindowManager final : public WindowManager
{
public:
    explicit QtWindowManager(QWidget *hostView);

    void initialise() override;
    QCoro::Task<> waitUntilReadyToShow() override;

    bool isFullScreen() const override;
    void leaveFullScreen() override;
    bool isMaximized() const override;
    void unmaximize() override;
    bool isMinimized() const override;
    void restore() override;

    void setSize(QSize size) override;
    void center() override;
    void setMinimumSize(QSize size) override;
    void setTitle(const QString &title) override;
    void show() override;
    void focus() override;

private:
    QWidget &window() const;
    void clearState(Qt::WindowState state);

    QPointer<QWidget> m_hostView;
};

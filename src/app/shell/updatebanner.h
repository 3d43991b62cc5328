#pragma once

#include "core/state.h"
#include "core/update/updatestate.h"

#include <QWidget>

#include <functional>

class AppButton;
class LinearProgress;
class QBoxLayout;
class QLabel;
class UpdateActionButton;

// The banner's text for one state, as rich text: the version on offer in bold, then the
// install's error or the manifest's notes (escaped), and a word while installing.
QString updateBannerMessage(const UpdateState &state);

// The strip above every dashboard page that offers a newer version, with "Later" and
// "Update now" and the download's progress. It hides itself while nothing is offered, so it
// is made inside the widget that holds it.
class UpdateBanner final : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> later;
        std::function<void()> install;
    };

    UpdateBanner(const State<UpdateState> &state, Actions actions, QWidget *parent = nullptr);

    QLabel *message() const { return m_message; }
    AppButton *laterButton() const { return m_later; }
    UpdateActionButton *actionButton() const { return m_action; }
    LinearProgress *progressBar() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply();
    void arrangeGroups();

    const State<UpdateState> &m_state;
    QLabel *m_message;
    AppButton *m_later;
    UpdateActionButton *m_action;
    QWidget *m_buttons;
    QBoxLayout *m_groups;
    LinearProgress *m_progress;
};

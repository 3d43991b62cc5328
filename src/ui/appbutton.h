#pragma once

#include "ui/icons.h"

#include <QAbstractButton>
#include <QColor>

#include <QCoroTask>

#include <functional>

class FocusRingEffect;
class SpinnerRotation;
class QVariantAnimation;

enum class AppButtonVariant {
    primary,
    secondary,
    secondaryGray,
    tertiary,
    tertiaryGray,
    link,
    linkGray,
    danger,
    dangerOutline,
    dangerGhost,
};

// Heights 32, 40, 44 and 48 with their inner space, label and icon sizes.
enum class AppButtonSize { h32, h40, h44, h48 };

enum class AppButtonState { rest, hover, focused, disabled };

struct AppButtonColors
{
    QColor foreground;
    QColor background; // transparent for "clear"
    QColor border;     // invalid: no border
    QColor ring;       // invalid: no focus ring
    int ringSpread = 4;
};

struct AppButtonMetrics
{
    int height;
    int padding;
    int fontSize;
    int iconSize;
};

AppButtonColors appButtonColors(AppButtonVariant variant, AppButtonState state);
AppButtonMetrics appButtonMetrics(AppButtonSize size);

// The console's button. It is disabled while it has no action. An action may be plain or
// asynchronous: while an asynchronous action runs the button shows a spinner and ignores
// presses, and a failure is shown for 4 s as an error toast near the button.
//
//     auto *save = new AppButton(tr("Save"));
//     save->setTaskAction([this]() -> QCoro::Task<void> { co_await m_repository.save(m_form); });
class AppButton : public QAbstractButton
{
    Q_OBJECT
public:
    using Action = std::function<void()>;
    using TaskAction = std::function<QCoro::Task<void>()>;

    explicit AppButton(const QString &label, AppButtonVariant variant = AppButtonVariant::primary,
                       AppButtonSize size = AppButtonSize::h40, QWidget *parent = nullptr);

    void setAction(Action action);
    void setTaskAction(TaskAction action);
    void clearAction();
    bool hasAction() const;

    AppButtonVariant variant() const { return m_variant; }
    void setVariant(AppButtonVariant variant);
    AppButtonSize buttonSize() const { return m_size; }
    void setButtonSize(AppButtonSize size);

    void setLeadingIcon(AppIcon icon);
    void setTrailingIcon(AppIcon icon);
    // Takes the whole width available, content centred.
    void setFullWidth(bool fullWidth);
    // Set by pages that track a running operation themselves.
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    // True while an asynchronous action is awaited.
    bool isRunning() const { return m_running; }
    bool isSpinnerShown() const { return m_loading || m_running; }

    AppButtonState interactionState() const;
    AppButtonColors currentColors() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A failed asynchronous action, with the text shown for it.
    void failed(const QString &message);

protected:
    // A square button showing only icon, with label as its tooltip and accessible name.
    void setIconOnly(AppIcon icon);

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void handleClick();
    void setRunning(bool running);
    void showFailure(const QString &message);
    bool isLink() const;
    int contentWidth(const QFont &font) const;
    QFont labelFont() const;
    void refresh();
    void fadeTo(const AppButtonColors &target);
    // The box colours as drawn now, part-way through a fade.
    AppButtonColors shownColors() const;
    void applyRing();

    AppButtonVariant m_variant;
    AppButtonSize m_size;
    Action m_action;
    TaskAction m_taskAction;
    AppIcon m_leadingIcon;
    AppIcon m_trailingIcon;
    AppIcon m_onlyIcon;
    bool m_fullWidth = false;
    bool m_loading = false;
    bool m_running = false;
    bool m_hovered = false;
    bool m_keyboardFocus = false;
    FocusRingEffect *m_ring;
    SpinnerRotation *m_rotation;
    QVariantAnimation *m_fade;
    AppButtonColors m_start;
    AppButtonColors m_target;
    qreal m_fadeProgress = 1;
};

// The round close button of sheet and dialog headers: a close icon, tooltip "Close".
class CloseIconButton : public AppButton
{
    Q_OBJECT
public:
    explicit CloseIconButton(QWidget *parent = nullptr);
};

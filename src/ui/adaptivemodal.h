#pragma once

#include "core/modalend.h"
#include "ui/modaloverlay.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;

// The frame of a modal form or detail view: a title row with a close button, 12 of space,
// then the content, in a column that scrolls when taller than the modal.
class AdaptiveModalFrame : public QWidget
{
    Q_OBJECT
public:
    AdaptiveModalFrame(const QString &title, QWidget *content, QWidget *parent = nullptr);

    QWidget *closeButton() const { return m_close; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_column;
    QScrollArea *m_scroll;
    QWidget *m_close;
};

// Opens a frame as a centred dialog (at most maxWidth wide and 760 high) in a window at
// least 640 wide, else as a bottom sheet. Returns the overlay; closing it another way ends
// the modal with no result.
ModalOverlay *openAdaptiveModal(QWidget *context, const QString &title, QWidget *content, int maxWidth = 480);

// Shows a form or detail view. build gets a close function, which ends the modal with its
// value; the "Close" button, Escape and a click outside end it with none. onClosed gets
// the result once.
//
//     showAdaptiveModal<Outlet>(this, tr("New outlet"),
//         [](auto close) { return new OutletForm(std::move(close)); },
//         [this](std::optional<Outlet> saved) { if (saved) reload(); });
template <typename T>
ModalOverlay *showAdaptiveModal(QWidget *context, const QString &title,
                                std::function<QWidget *(std::function<void(std::optional<T>)> close)> build,
                                std::function<void(std::optional<T>)> onClosed, int maxWidth = 480)
{
    auto result = std::make_shared<std::optional<T>>();
    auto overlay = std::make_shared<QPointer<ModalOverlay>>();
    QWidget *content = build([result, overlay](std::optional<T> value) {
        if (!*overlay)
            return;
        *result = std::move(value);
        (*overlay)->close();
    });
    ModalOverlay *modal = openAdaptiveModal(context, title, content, maxWidth);
    *overlay = modal;
    QObject::connect(modal, &ModalOverlay::closed, modal, [result, onClosed = std::move(onClosed)] {
        if (onClosed)
            onClosed(*result);
    });
    return modal;
}

// showAdaptiveModal as a task that ends with the modal: the value given to close, or none.
// Awaited inside an action, it keeps the action's button busy while the modal is open.
template <typename T>
QCoro::Task<std::optional<T>> askAdaptiveModal(QWidget *context, QString title,
                                               std::function<QWidget *(std::function<void(std::optional<T>)> close)> build,
                                               int maxWidth = 480)
{
    auto result = std::make_shared<std::optional<T>>();
    ModalEnd end;
    showAdaptiveModal<T>(
        context, title, std::move(build),
        [result, ended = end.ender()](std::optional<T> value) {
            *result = std::move(value);
            ended();
        },
        maxWidth);
    co_await end;
    co_return std::move(*result);
}

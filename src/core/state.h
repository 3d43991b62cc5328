#pragma once

#include <QObject>

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The signal half of State<T>: a template cannot carry Q_OBJECT.
class StateNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // A new value has been published; read it with value().
    void changed();
};

// One value owned by a controller. Every change publishes a new copy; setting a value equal to
// the current one publishes nothing, so observers only ever see real changes.
template <std::equality_comparable T>
class State : public StateNotifier
{
public:
    explicit State(T initial = T(), QObject *parent = nullptr)
        : StateNotifier(parent)
        , m_value(std::move(initial))
    {
    }

    const T &value() const { return m_value; }

    void set(T value)
    {
        if (value == m_value)
            return;
        m_value = std::move(value);
        Q_EMIT changed();
    }

    // Publishes a copy of the current value changed by edit.
    template <std::invocable<T &> Edit>
    void update(Edit &&edit)
    {
        T copy = m_value;
        std::invoke(std::forward<Edit>(edit), copy);
        set(std::move(copy));
    }

    // Calls onChange(selected) whenever the part that selector picks out differs from the last
    // one seen, for as long as context lives. It is not called for the current value.
    template <typename Selector, typename Callback>
        requires std::invocable<Selector, const T &>
    QMetaObject::Connection select(const QObject *context, Selector selector, Callback onChange) const
    {
        using Selected = std::decay_t<std::invoke_result_t<Selector, const T &>>;
        static_assert(std::equality_comparable<Selected>, "a selected part must be comparable");
        auto last = std::make_shared<Selected>(std::invoke(selector, m_value));
        return QObject::connect(this, &StateNotifier::changed, context,
                                [this, last, selector = std::move(selector),
                                 onChange = std::move(onChange)] {
                                    Selected next = std::invoke(selector, m_value);
                                    if (next == *last)
                                        return;
                                    *last = next;
                                    std::invoke(onChange, *last);
                                });
    }

private:
    T m_value;
};

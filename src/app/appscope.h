#pragma once

#include "core/appcontext.h"

#include <QWidget>

#include <functional>
#include <memory>

// The root state container: owns the app's context for as long as the root view lives and
// holds the view built over it. Its views go before the context, so no page outlives the
// services it uses.
class AppScope final : public QWidget
{
    Q_OBJECT

public:
    using BuildView = std::function<QWidget *(AppContext &context)>;

    AppScope(std::unique_ptr<AppContext> context, const BuildView &buildView, QWidget *parent = nullptr);
    ~AppScope() override;

    AppContext &context() const { return *m_context; }
    QWidget *view() const { return m_view; }

private:
    std::unique_ptr<AppContext> m_context;
    QWidget *m_view;
};

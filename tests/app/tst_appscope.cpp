/*
 * Checks that an AppScope builds its view over its own context, and that the view is destroyed
 * while services read from that context still live. For the second point a view samples its
 * service in its destructor and leaves the answer in a flag outside the scope.
 */
#include "app/appscope.h"

#include <QLabel>
#include <QTest>

namespace {

struct Service
{
    bool alive = true;
    ~Service() { alive = false; }
};

inline constexpr Provider<Service> serviceProvider{"service", [](AppContext &) { return std::make_shared<Service>(); }};

// A view that uses its service up to its last moment.
class UsingView : public QWidget
{
public:
    UsingView(Service &service, bool &sawServiceAlive)
        : m_service(service)
        , m_sawServiceAlive(sawServiceAlive)
    {
    }
    ~UsingView() override { m_sawServiceAlive = m_service.alive; }

private:
    Service &m_service;
    // Refers to a local of the test, which must outlive the view.
    bool &m_sawServiceAlive;
};

} // namespace

class TestAppScope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewIsBuiltOverTheContext()
    {
        AppContext *seen = nullptr;
        AppScope scope(std::make_unique<AppContext>(), [&](AppContext &context) {
            seen = &context;
            return new QLabel(QStringLiteral("root"));
        });
        QCOMPARE(seen, &scope.context());
        QCOMPARE(scope.view()->parentWidget(), &scope);
    }

    void viewGoesBeforeTheContext()
    {
        // Starts false, so the test also fails if the scope never destroys its view.
        bool sawServiceAlive = false;
        {
            AppScope scope(std::make_unique<AppContext>(), [&](AppContext &context) {
                return new UsingView(context.read(serviceProvider), sawServiceAlive);
            });
        }
        QVERIFY(sawServiceAlive);
    }
};

QTEST_MAIN(TestAppScope)
#include "tst_appscope.moc"

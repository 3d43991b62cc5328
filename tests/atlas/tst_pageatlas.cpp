// Opens every route of the console and the main dialogs of its pages against the stand-in
// backend, at 1280x820 and at 700x800, saves a PNG of each into the build's atlas folder and
// checks the geometry of what is shown (atlas/layoutcheck.h).
#include "atlas/layoutcheck.h"

#include "app/adminapp.h"
#include "app/router/redirect.h"
#include "app/router/router.h"
#include "app/router/routerview.h"
#include "app/router/routes.h"
#include "core/platformproviders.h"
#include "core/session/authcontroller.h"
#include "core/session/authstateprovider.h"
#include "core/session/sessionproviders.h"
#include "support/fakesecurestorage.h"
#include "support/faketime.h"
#include "support/inloop.h"
#include "support/standinbackend.h"
#include "support/taskprobe.h"
#include "ui/appbutton.h"
#include "ui/modaloverlay.h"
#include "ui/selectmenu.h"
#include "ui/theme.h"
#include "ui/widgetrowview.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The sessions the console passes through, in the order the atlas takes them.
enum class Session { undecided, signedOut, needsSetup, owner };

AuthState stateOf(Session session)
{
    AuthState state;
    switch (session) {
    case Session::undecided:
        break;
    case Session::signedOut:
        state.status = AuthStatus::signedOut;
        break;
    case Session::needsSetup:
        state.status = AuthStatus::needsSetup;
        break;
    case Session::owner:
        state.status = AuthStatus::signedIn;
        state.profile = Profile();
        state.profile->isOwner = true;
        break;
    }
    return state;
}

// The first session in which the router shows location as it is.
std::optional<Session> sessionShowing(const QString &location)
{
    for (Session session : {Session::undecided, Session::signedOut, Session::needsSetup, Session::owner}) {
        if (!authRedirect(stateOf(session), location))
            return session;
    }
    return std::nullopt;
}

// A location no route has: the router shows its not-found page.
const QString unknownLocation = QStringLiteral("/dashboard/no-such-page");

// "/dashboard/add-ons" -> "dashboard-add-ons"
QString screenName(const QString &location)
{
    return location == unknownLocation ? QStringLiteral("not-found") : location.mid(1).replace(u'/', u'-');
}

struct Width
{
    int width;
    int height;
};
const Width widths[] = {{1280, 820}, {700, 800}};

// How a dialog of a page is reached.
struct DialogEntry
{
    QString route;
    // Part of the PNG's name.
    QString name;
    // The first visible button (or label of a tile) on the page whose text, tool tip or
    // accessible name is one of these opens it, else the option of a drop-down menu; a label
    // ending in "*" matches as a prefix.
    // Empty for a form on the page itself.
    QStringList opener;
    // Press the dialog's primary button on the empty form and check again, as the validation
    // messages change the layout.
    bool validate;
};

DialogEntry dialog(const QString &route, const QString &name, const QStringList &opener)
{
    return {route, name, opener, false};
}

DialogEntry form(const QString &route, const QString &name, const QStringList &opener = {})
{
    return {route, name, opener, true};
}

// The main dialogs of each page: create and edit forms, confirmations, pickers. Forms that sit
// on the page itself are pressed empty too.
const QList<DialogEntry> &dialogEntries()
{
    static const QList<DialogEntry> entries{
        form(Route::login, QStringLiteral("empty")),
        form(Route::registration, QStringLiteral("empty")),
        form(Route::forgotPassword, QStringLiteral("empty")),
        form(Route::setup, QStringLiteral("empty")),
        dialog(Route::dashboard, QStringLiteral("dates"), {QStringLiteral("Custom Range")}),
        form(Route::frontDesk, QStringLiteral("check-in-empty")),
        dialog(Route::frontDesk, QStringLiteral("check-out"), {QStringLiteral("Check out")}),
        dialog(Route::orders, QStringLiteral("dates"), {QStringLiteral("Custom range")}),
        dialog(Route::requests, QStringLiteral("dates"), {QStringLiteral("Custom range")}),
        dialog(Route::insights, QStringLiteral("dates"), {QStringLiteral("Custom")}),
        form(Route::outlets, QStringLiteral("new"), {QStringLiteral("Add outlet")}),
        dialog(Route::outlets, QStringLiteral("edit"), {QStringLiteral("Settings")}),
        dialog(Route::outlets, QStringLiteral("delete"), {QStringLiteral("Delete")}),
        form(Route::menuItems, QStringLiteral("new"), {QStringLiteral("Add Item")}),
        dialog(Route::menuItems, QStringLiteral("edit"), {QStringLiteral("Edit")}),
        dialog(Route::menuItems, QStringLiteral("delete"), {QStringLiteral("Delete")}),
        dialog(Route::menuItems, QStringLiteral("delete-all"), {QStringLiteral("Delete All")}),
        form(Route::categories, QStringLiteral("new-main"), {QStringLiteral("Add Main Category"), QStringLiteral("Main")}),
        form(Route::categories, QStringLiteral("new-sub"), {QStringLiteral("Add Subcategory"), QStringLiteral("Sub")}),
        dialog(Route::categories, QStringLiteral("edit"), {QStringLiteral("Edit")}),
        dialog(Route::categories, QStringLiteral("delete"), {QStringLiteral("Delete")}),
        form(Route::tags, QStringLiteral("new"), {QStringLiteral("Add Tag")}),
        dialog(Route::tags, QStringLiteral("edit"), {QStringLiteral("Edit")}),
        dialog(Route::tags, QStringLiteral("delete"), {QStringLiteral("Delete")}),
        form(Route::addOns, QStringLiteral("new"), {QStringLiteral("Add Add-On")}),
        dialog(Route::addOns, QStringLiteral("edit"), {QStringLiteral("Edit")}),
        dialog(Route::addOns, QStringLiteral("delete"), {QStringLiteral("Delete")}),
        form(Route::services, QStringLiteral("new-empty")),
        dialog(Route::services, QStringLiteral("hours"), {QStringLiteral("Opening hours")}),
        dialog(Route::services, QStringLiteral("rename"), {QStringLiteral("Rename")}),
        dialog(Route::services, QStringLiteral("delete"), {QStringLiteral("Delete main service")}),
        form(Route::attractions, QStringLiteral("new-empty")),
        dialog(Route::attractions, QStringLiteral("edit"), {QStringLiteral("Edit")}),
        dialog(Route::attractions, QStringLiteral("delete"), {QStringLiteral("Delete")}),
        dialog(Route::roomQrCodes, QStringLiteral("print"), {QStringLiteral("Print all*")}),
        dialog(Route::roomQrCodes, QStringLiteral("preview"), {QStringLiteral("Preview")}),
        dialog(Route::roomQrCodes, QStringLiteral("delete"), {QStringLiteral("Delete")}),
        form(Route::staff, QStringLiteral("add"), {QStringLiteral("Add staff")}),
        dialog(Route::staff, QStringLiteral("access"), {QStringLiteral("Edit access & role")}),
        form(Route::staff, QStringLiteral("reset-password"), {QStringLiteral("Reset password")}),
        dialog(Route::staff, QStringLiteral("remove"), {QStringLiteral("Remove")}),
        form(Route::roles, QStringLiteral("new"), {QStringLiteral("New role")}),
        dialog(Route::roles, QStringLiteral("edit"), {QStringLiteral("Edit")}),
        dialog(Route::roles, QStringLiteral("delete"), {QStringLiteral("Delete")}),
        form(Route::settings, QStringLiteral("change-password"), {QStringLiteral("Change password")}),
        dialog(Route::settings, QStringLiteral("delete-hotel"), {QStringLiteral("Delete hotel")}),
        form(Route::account, QStringLiteral("change-password"), {QStringLiteral("Change password")}),
    };
    return entries;
}

// Faults the atlas found when it landed, each being fixed. The screen is the PNG's name
// without ".png"; in both patterns "*" stands for any text. The list only shrinks: an entry
// that no longer matches a fault fails the atlas until it is taken out.
struct KnownFault
{
    QString screen;
    QString path;
    QString reason;
};

const QList<KnownFault> &knownFaults()
{
    static const QList<KnownFault> faults;
    return faults;
}

// Whether text is pattern, where "*" in pattern stands for any text.
bool matchesPattern(const QString &text, const QString &pattern)
{
    QString expression = QRegularExpression::escape(pattern);
    expression.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    return QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(text).hasMatch();
}

bool matchesLabel(const QString &text, const QString &label)
{
    if (text.isEmpty())
        return false;
    return label.endsWith(u'*') ? text.startsWith(label.chopped(1)) : text == label;
}

bool isLoadingIndicator(const QWidget *widget)
{
    return widget->inherits("SkeletonLines") || widget->inherits("LiveListSkeleton") || widget->inherits("ButtonSpinner");
}

} // namespace

class TestPageAtlas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        m_folder = QDir(QStringLiteral(QUORVANE_ATLAS_DIR));
        QVERIFY(m_folder.removeRecursively() || !m_folder.exists());
        QVERIFY(QDir().mkpath(m_folder.path()));
        // The demo data is dated from the server's today.
        m_clock.setNow(QDateTime::currentDateTime());
        m_context.overrideWith(secureStorageProvider, m_storage);
        m_context.overrideWith(clockProvider, m_clock);
        m_context.overrideWith(timerServiceProvider, m_timers);
        const QString origin = m_backend.origin().toString();
        m_context.override(backendOriginProvider, [origin](AppContext &) { return std::make_shared<QString>(origin); });
        // The start-up restore waits on storage for as long as the undecided session is shown.
        m_storage.setHolding(true);
        m_app = std::make_unique<AdminApp>(m_context);
        QVERIFY(loadAppFonts());
        resize(widths[0]);
        m_app->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
    }

    void cleanupTestCase()
    {
        m_app.reset();
        // Every fault found, known ones too, for the person paging through the PNGs.
        QFile report(m_folder.filePath(QStringLiteral("faults.txt")));
        QVERIFY(report.open(QIODevice::WriteOnly | QIODevice::Text));
        report.write(m_report.join(u'\n').toUtf8() + '\n');
    }

    void route_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("session");
        QList<std::pair<Session, QString>> ordered;
        for (const RouteEntry &entry : routeTable()) {
            const std::optional<Session> session = sessionShowing(entry.path);
            QVERIFY2(session, qPrintable(entry.path + QStringLiteral(" is shown in no session")));
            ordered.append({*session, entry.path});
        }
        ordered.append({Session::owner, unknownLocation});
        std::ranges::stable_sort(ordered, {}, &std::pair<Session, QString>::first);
        for (const auto &[session, location] : ordered)
            QTest::newRow(qPrintable(screenName(location))) << location << int(session);
    }
    void route()
    {
        QFETCH(QString, location);
        QFETCH(int, session);
        QVERIFY(enter(Session(session)));
        Router &router = m_context.read(routerProvider);
        router.go(location);
        QCOMPARE(router.location(), location);

        QStringList faults;
        const QString screen = screenName(location);
        for (const Width &width : widths) {
            resize(width);
            // The page of an undecided session spins until the session is decided.
            if (Session(session) == Session::undecided)
                layOut();
            else
                QVERIFY(settle());
            faults += check(screen, width, m_app.get());
        }
        // After the page itself, which a form pressed empty leaves showing its messages.
        for (const DialogEntry &entry : dialogEntries()) {
            if (entry.route != location)
                continue;
            for (const Width &width : widths) {
                resize(width);
                settle();
                faults += checkDialog(screen, entry, width);
                QVERIFY2(router.location() == location, qPrintable(entry.name + QStringLiteral(" left the page")));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(u'\n')));
    }

    void everyDialogBelongsToARoute()
    {
        for (const DialogEntry &entry : dialogEntries())
            QVERIFY2(findRoute(entry.route), qPrintable(entry.route + u' ' + entry.name));
    }

    // Runs last: the known faults that did not occur are fixed and leave the list.
    void knownFaultsStillOccur()
    {
        QStringList fixed;
        for (qsizetype i = 0; i < knownFaults().size(); ++i) {
            if (!m_matched.contains(int(i)))
                fixed.append(knownFaults().at(i).screen + QStringLiteral(": ") + knownFaults().at(i).path);
        }
        QVERIFY2(fixed.isEmpty(), qPrintable(QStringLiteral("fixed, take out of knownFaults():\n") + fixed.join(u'\n')));
    }

private:
    void resize(const Width &width) { m_app->resize(width.width, width.height); }

    // Moves the console into session; false when it did not get there.
    bool enter(Session session)
    {
        if (session == m_session)
            return true;
        if (session < m_session) {
            qWarning("the atlas takes the sessions in order");
            return false;
        }
        State<AuthState> &state = m_context.read(authStateProvider);
        AuthController &auth = m_context.read(authProvider);
        if (m_session == Session::undecided) {
            m_storage.setHolding(false);
            while (m_storage.waitingCount() > 0)
                m_storage.finishOldest();
            if (!QTest::qWaitFor([&] { return state.value().status == AuthStatus::signedOut; }, 10000))
                return false;
        } else {
            VoidTaskProbe signOut(auth.signOut());
            if (!QTest::qWaitFor([&] { return signOut.isDone() && state.value().status == AuthStatus::signedOut; }, 10000))
                return false;
        }
        m_session = session;
        if (session == Session::signedOut)
            return true;
        const bool owner = session == Session::owner;
        VoidTaskProbe signIn(auth.signIn(owner ? StandInBackend::ownerEmail() : QStringLiteral("newhotel@quorvane.example"),
                                         StandInBackend::ownerPassword()));
        const AuthStatus wanted = owner ? AuthStatus::signedIn : AuthStatus::needsSetup;
        return QTest::qWaitFor([&] { return signIn.isDone() && state.value().status == wanted && (!owner || state.value().profile); },
                               10000);
    }

    // Waits until nothing on screen is loading any more; false when it never stopped.
    bool settle()
    {
        const auto loading = []() -> const QWidget * {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (!top->isVisible())
                    continue;
                for (const QWidget *widget : top->findChildren<QWidget *>()) {
                    if (isLoadingIndicator(widget) && widget->isVisible())
                        return widget;
                }
            }
            return nullptr;
        };
        // Pages wait on the fake timers too (a deferred start, a debounce): time moves on while
        // they load, in steps far below any time-out.
        const bool settled = QTest::qWaitFor(
            [&] {
                if (!loading())
                    return true;
                m_timers.advance(std::chrono::milliseconds(20));
                return false;
            },
            10000);
        layOut();
        if (!settled)
            qWarning("still loading after 10 s: %s", qPrintable(objectPath(loading(), m_app.get())));
        return settled;
    }

    // Layouts that the last answers or a resize changed post further layout requests of their
    // own: the geometry is checked once it stops moving.
    static void layOut()
    {
        QList<QRect> before;
        for (int pass = 0; pass < 20; ++pass) {
            QCoreApplication::processEvents();
            const QList<QRect> now = geometries();
            if (now == before)
                return;
            before = now;
        }
    }

    // Where every shown widget is, in a fixed order.
    static QList<QRect> geometries()
    {
        QList<QRect> all;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (const QWidget *widget : top->findChildren<QWidget *>()) {
                if (widget->isVisible())
                    all.append(QRect(widget->mapTo(top, QPoint()), widget->size()));
            }
        }
        return all;
    }

    // Saves root as "<screen>-<width>.png" and gives the faults not known yet.
    QStringList check(const QString &screen, const Width &width, QWidget *root, const QWidget *dialog = nullptr)
    {
        const QString name = screen + u'-' + QString::number(width.width);
        QWidget *shot = root->isWindow() ? root : root->window();
        if (!shot->grab().save(m_folder.filePath(name + QStringLiteral(".png"))))
            return {name + QStringLiteral(": could not save the PNG")};
        QList<LayoutFault> faults = checkLayout(root);
        if (dialog)
            faults += checkDialogButtons(dialog, root);
        QStringList unknown;
        for (const LayoutFault &fault : faults) {
            const auto known = std::ranges::find_if(knownFaults(), [&](const KnownFault &entry) {
                return matchesPattern(name, entry.screen) && matchesPattern(fault.path, entry.path);
            });
            const QString line = name + QStringLiteral(": ") + describe(fault);
            m_report.append((known != knownFaults().end() ? QStringLiteral("known (") + known->reason + QStringLiteral("): ")
                                                           : QString())
                            + line);
            if (known != knownFaults().end())
                m_matched.insert(int(known - knownFaults().begin()));
            else
                unknown.append(line);
        }
        return unknown;
    }

    // A button with the label, else a label with it (the text of a tile).
    QWidget *findOpener(const QStringList &labels) const
    {
        const auto labelled = [&labels](const QStringList &texts) {
            return std::ranges::any_of(labels, [&](const QString &label) {
                return std::ranges::any_of(texts, [&](const QString &text) { return matchesLabel(text, label); });
            });
        };
        QWidget *page = m_app->routerView()->page();
        // A list that builds only the row in use: its first row gets its buttons, as under the mouse.
        for (WidgetRowView *list : page->findChildren<WidgetRowView *>()) {
            if (list->isVisible() && list->model() && list->model()->rowCount() > 0)
                list->liveRow(0);
        }
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && labelled({button->text(), button->toolTip(), button->accessibleName()}))
                return button;
        }
        for (QLabel *label : page->findChildren<QLabel *>()) {
            if (label->isVisible() && labelled({label->text()}))
                return label;
        }
        for (SelectMenu *menu : page->findChildren<SelectMenu *>()) {
            if (menu->isVisible() && labelled(menu->labels()))
                return menu;
        }
        return nullptr;
    }

    // Opens the menu and picks the option with one of the labels, as a user would.
    static bool choose(SelectMenu *menu, const QStringList &labels)
    {
        clickInLoop(menu);
        if (!QTest::qWaitFor([menu] { return menu->menu() && menu->menu()->isVisible(); }, 5000))
            return false;
        for (QAction *action : menu->menu()->actions()) {
            if (labels.contains(action->text())) {
                QPointer<QAction> option(action);
                QTimer::singleShot(0, qApp, [option] {
                    if (option)
                        option->trigger();
                });
                QTest::qWait(0);
                return true;
            }
        }
        return false;
    }

    // The modal or dialog window that opened, if any.
    QWidget *openDialog() const
    {
        for (ModalOverlay *overlay : m_app->findChildren<ModalOverlay *>()) {
            if (overlay->isVisible())
                return overlay;
        }
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog *>(top) && top->isVisible())
                return top;
        }
        return nullptr;
    }

    static AppButton *primaryButton(QWidget *root)
    {
        for (AppButton *button : root->findChildren<AppButton *>()) {
            if (button->isVisible() && button->variant() == AppButtonVariant::primary)
                return button;
        }
        return nullptr;
    }

    QStringList checkDialog(const QString &screen, const DialogEntry &entry, const Width &width)
    {
        const QString name = screen + u'-' + entry.name;
        if (entry.opener.isEmpty()) {
            AppButton *submit = primaryButton(m_app->routerView()->page());
            if (!submit)
                return {name + QStringLiteral(": no primary button on the page")};
            clickInLoop(submit);
            settle();
            return check(name, width, m_app.get());
        }
        QWidget *opener = findOpener(entry.opener);
        if (!opener)
            return {name + QStringLiteral(": nothing on the page is labelled ") + entry.opener.join(QStringLiteral(" or "))};
        if (auto *menu = qobject_cast<SelectMenu *>(opener)) {
            if (!choose(menu, entry.opener))
                return {name + QStringLiteral(": the menu offers no ") + entry.opener.join(QStringLiteral(" or "))};
        } else {
            clickInLoop(opener);
        }
        if (!QTest::qWaitFor([this] { return openDialog() != nullptr; }, 5000))
            return {name + QStringLiteral(": pressing ") + entry.opener.first() + QStringLiteral(" opened nothing")};
        settle();
        QPointer<QWidget> dialog = openDialog();
        auto *overlay = qobject_cast<ModalOverlay *>(dialog);
        QWidget *panel = overlay ? overlay->panel() : dialog.data();
        QStringList faults = check(name, width, dialog, panel);
        if (entry.validate) {
            if (AppButton *submit = primaryButton(panel)) {
                clickInLoop(submit);
                settle();
                if (dialog)
                    faults += check(name + QStringLiteral("-empty"), width, dialog, panel);
            } else {
                faults.append(name + QStringLiteral(": no primary button in the dialog"));
            }
        }
        if (overlay)
            overlay->dismiss();
        else if (auto *window = qobject_cast<QDialog *>(dialog))
            window->reject();
        if (!QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }, 5000))
            faults.append(name + QStringLiteral(": the dialog did not close"));
        // The action that opened it ends with it.
        const QPointer<AppButton> action = qobject_cast<AppButton *>(opener);
        if (!QTest::qWaitFor([&] { return !action || !action->isRunning(); }, 5000))
            faults.append(name + QStringLiteral(": its opener stays busy after the dialog closed"));
        return faults;
    }

    StandInBackend m_backend;
    FakeSecureStorage m_storage;
    FakeClock m_clock;
    FakeTimerService m_timers{&m_clock};
    AppContext m_context;
    std::unique_ptr<AdminApp> m_app;
    Session m_session = Session::undecided;
    QDir m_folder;
    QSet<int> m_matched;
    QStringList m_report;
};

QTEST_MAIN(TestPageAtlas)
#include "tst_pageatlas.moc"

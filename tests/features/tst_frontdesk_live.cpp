#include "core/platformproviders.h"
#include "core/session/sessionproviders.h"
#include "features/front_desk/checkinform.h"
#include "features/front_desk/currentstayslist.h"
#include "features/front_desk/frontdeskpage.h"
#include "features/front_desk/paststayslist.h"
#include "features/front_desk/paststayspanel.h"
#include "features/front_desk/roomqrcontrolcard.h"
#include "features/front_desk/roomqrcontrollist.h"
#include "support/fakeplatform.h"
#include "support/standinpagerig.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/badgechip.h"
#include "ui/confirmdialog.h"
#include "ui/segmentedchoice.h"
#include "ui/theme.h"
#include "ui/toast.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Ties the room's card, its dropdown value and the check-in together. The backend must list a room
// with this code, or init() times out waiting for its card.
const QString suiteCode = QStringLiteral("sv301-u1l6a3");

} // namespace

// The front desk against the stand-in backend: a guest checked in, a room's mode switched,
// the guest checked out and found among the past stays. Real peer, fake timers.
class TestFrontDeskLive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        applyAppTheme(*qApp);
        QVERIFY2(m_rig.backend.start(), qPrintable(m_rig.backend.output()));
    }

    void init()
    {
        QVERIFY(m_rig.open());
        // The fake clock gets the real time before the page exists, so the page and the backend
        // reckon with the same day.
        m_rig.clock.setNow(QDateTime::currentDateTime());
        QVERIFY(m_rig.signIn());
        m_page = new FrontDeskPage(frontDeskServices(*m_rig.context), m_rig.window.get());
        QVERIFY(m_rig.show(m_page));
        // suiteCard() is null until the rooms have been read, and the guest link can come later
        // than the card, so both are waited for.
        QTRY_VERIFY_WITH_TIMEOUT(suiteCard() && suiteCard()->room().guestLink, 10000);
        // A filled list makes the counts taken by the tests meaningful and gives the refused
        // check-out a first row to press.
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->currentStays()->shownStays().isEmpty(), 10000);
    }

    void cleanup() { m_rig.close(); }

    void checkInSwitchModeAndCheckOut()
    {
        CheckInForm &form = *m_page->checkInForm();
        const int currentBefore = int(m_page->currentStays()->shownStays().size());
        const QString pastBefore = m_page->pastStays()->countBadge()->label();
        // The scenario needs the suite to be free at the start.
        QCOMPARE(suiteCard()->statusLine()->accessibleName(), QStringLiteral("QR is inactive · no guest"));

        // Check in.
        form.guestNameField()->setText(QStringLiteral("Asha Rao"));
        form.registrationField()->setText(QStringLiteral("98765 43210"));
        chooseRoom(suiteCode);
        QCOMPARE(form.selectedRoom(), std::optional<QString>(suiteCode));
        form.submitButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_rig.toasts->current(), 10000);
        QCOMPARE(m_rig.toasts->current()->title, QStringLiteral("Checked in"));
        QCOMPARE(m_rig.toasts->current()->detail, QStringLiteral("Asha Rao · Room Suite 301 — room QR is now active."));
        QTRY_COMPARE_WITH_TIMEOUT(m_page->currentStays()->shownStays().size(), currentBefore + 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(suiteCard()->statusLine()->accessibleName(),
                                  QStringLiteral("QR is ACTIVE · guest checked in"), 10000);
        // The room is now occupied and cannot be chosen again.
        const QList<AppDropdownItem> items = form.roomField()->items();
        const auto suite = std::find_if(items.begin(), items.end(), [](const AppDropdownItem &item) {
            return item.value.toString() == suiteCode;
        });
        QVERIFY(suite != items.end());
        QVERIFY(!suite->enabled);
        QVERIFY(suite->label.endsWith(QStringLiteral(" — occupied")));

        // Switch the mode off and back to auto.
        suiteCard()->modeControl()->segments().at(2)->click();
        // Segment 2 is "off" and segment 0 is "auto". The wait looks at the room's data, which
        // shows that the change has come back from the backend.
        QTRY_COMPARE_WITH_TIMEOUT(suiteCard()->room().qr.qrActive, QStringLiteral("off"), 10000);
        // With the mode off, the line says nothing about the guest, although one is still checked
        // in.
        QCOMPARE(suiteCard()->statusLine()->accessibleName(), QStringLiteral("QR is inactive"));
        suiteCard()->modeControl()->segments().at(0)->click();
        QTRY_COMPARE_WITH_TIMEOUT(suiteCard()->room().qr.qrActive, QStringLiteral("auto"), 10000);

        // Check out.
        CurrentStayRow *row = rowOf(QStringLiteral("Asha Rao"));
        QVERIFY(row);
        row->checkOutButton()->click();
        auto *dialog = m_rig.window->findChild<ConfirmDialog *>();
        QVERIFY(dialog);
        dialog->confirmButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_page->currentStays()->shownStays().size(), currentBefore, 10000);
        // The count alone would also match if another guest had been checked out.
        QVERIFY(!rowOf(QStringLiteral("Asha Rao")));
        QTRY_COMPARE_WITH_TIMEOUT(suiteCard()->statusLine()->accessibleName(), QStringLiteral("QR is inactive · no guest"), 10000);

        // The stay is history now.
        PastStaysPanel &past = *m_page->pastStays();
        // The badge is text, so the old count is turned into a number first: "4" must become "5".
        QTRY_COMPARE_WITH_TIMEOUT(past.countBadge()->label(), QString::number(pastBefore.toInt() + 1), 10000);
        QTest::mouseClick(past.header(), Qt::LeftButton);
        QVERIFY(past.isExpanded());
        QStringList rows;
        for (int row = 0; row < past.model()->rowCount(); ++row)
            rows.append(past.model()->index(row).data().toString());
        QVERIFY2(rows.contains(QStringLiteral("Room Suite 301 · Asha Rao")), qPrintable(rows.join(u'|')));
    }

    void refusedCheckOutChangesNothing()
    {
        StandInBackend::Fault fault;
        // The wildcard makes the refusal apply to whichever stay is in the first row.
        fault.path = QStringLiteral("/api/pms/check-out/*");
        fault.method = QStringLiteral("POST");
        fault.status = 409;
        fault.body = QJsonObject{{QStringLiteral("message"), QStringLiteral("Settle the bill first.")}};
        QVERIFY(m_rig.backend.injectFault(fault));
        const int current = int(m_page->currentStays()->shownStays().size());
        const QString past = m_page->pastStays()->countBadge()->label();
        AppButton *button = m_page->currentStays()->row(0)->checkOutButton();
        // The spy is attached before the click so that it can't miss the signal, whose first
        // argument is the message.
        QSignalSpy failures(button, &AppButton::failed);

        button->click();
        m_rig.window->findChild<ConfirmDialog *>()->confirmButton()->click();

        QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 1, 10000);
        QCOMPARE(failures.first().first().toString(), QStringLiteral("Settle the bill first."));
        QCOMPARE(m_page->currentStays()->shownStays().size(), current);
        QCOMPARE(m_page->pastStays()->countBadge()->label(), past);
        const std::optional<ToastMessage> shown = m_rig.toasts->current();
        // Another toast may be showing; what must not appear is the success message.
        QVERIFY(!shown || shown->title != QStringLiteral("Checked out"));
    }

private:
    // Goes from access code to room id to card. It returns null while the room isn't shown, and
    // callers ask again at each use instead of holding a pointer across reads.
    RoomQrControlCard *suiteCard() const
    {
        for (const RoomQrControlCard::Room &room : m_page->roomQrList()->shownRooms()) {
            if (room.qr.accessCode == suiteCode)
                return m_page->roomQrList()->cardOf(room.qr.id);
        }
        return nullptr;
    }

    // Relies on row numbers matching the indexes of shownStays(), and returns the first stay with
    // that name or null.
    CurrentStayRow *rowOf(const QString &guest) const
    {
        const QList<Stay> &stays = m_page->currentStays()->shownStays();
        for (int row = 0; row < stays.size(); ++row) {
            if (stays.at(row).guestName == guest)
                return m_page->currentStays()->row(row);
        }
        return nullptr;
    }

    // Picks the room of accessCode with the keyboard, which skips disabled entries.
    void chooseRoom(const QString &accessCode)
    {
        AppDropdown *dropdown = m_page->checkInForm()->roomField();
        int steps = 0;
        for (const AppDropdownItem &item : dropdown->items()) {
            // Counts the Down presses needed: with one occupied room, one free room and then the
            // wanted one, steps is 2. A disabled target isn't counted, so another entry would be
            // picked and the last comparison would fail.
            if (item.enabled)
                ++steps;
            if (item.value.toString() == accessCode)
                break;
        }
        dropdown->openMenu();
        // Without a name, findChild() returns the menu's first direct child widget, which takes
        // the keys.
        QWidget *entries = dropdown->menu()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(entries, Qt::Key_Down);
        QTest::keyClick(entries, Qt::Key_Return);
        QTRY_VERIFY(!dropdown->isOpen());
        QTRY_COMPARE(m_page->checkInForm()->selectedRoom(), std::optional<QString>(accessCode));
    }

    StandInPageRig m_rig;
    // Built with the rig's window as parent and replaced by init() before each test.
    FrontDeskPage *m_page = nullptr;
};

QTEST_MAIN(TestFrontDeskLive)
#include "tst_frontdesk_live.moc"

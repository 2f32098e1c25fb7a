#pragma once

// Header only, like SimLinkFixture: it needs the drive session, which every test that includes it
// links already.

#include "model/TableBuildSequence.h"
#include "support/SimLinkFixture.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace q740::test {

// Base of tests that drive a scheduler client (a monitoring loop) against the drive simulator one
// dispatch at a time: the link goes online over TCP with the simulator's clock stepped by hand and
// no time slice, so each step() runs exactly one of the client's steps. Requests started while
// the line is busy, and link-busy failures, are collected in overlaps; onRequest runs once, as the
// next request starts.
class SchedulerSimFixture : public SimLinkFixture
{
protected:
    // Starts the simulator with the given units (a multi-drop line when multiDrop) and goes online.
    void openScheduled(const QStringList &units, bool multiDrop, int timeoutMs)
    {
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        ASSERT_TRUE(startSim({QStringLiteral("--units"), units.join(u',')}));
        command(QStringLiteral("clock manual"));
        if (multiDrop)
            put("ModbusTcp_Interface", QStringLiteral("14"));
        ASSERT_TRUE(goOnlineAt(SimMedium::Tcp, timeoutMs));
        session.Scheduler().setTimeSlice(0);
        QObject::connect(&session, &DriveSession::busyChanged, &session, [this](bool busy) {
            if (busy && lineBusy)
                overlaps << QStringLiteral("request started on a busy line");
            lineBusy = busy;
            if (busy && onRequest)
                std::exchange(onRequest, {})();
        });
        QObject::connect(&session, &DriveSession::requestFailed, &session,
                         [this](TKroModbus_CheckResponseError error, const QString &) {
                             if (error == kmeLinkBusy)
                                 overlaps << QStringLiteral("link busy");
                         });
    }

    void step() { session.Scheduler().dispatch(); }
    static QString hex(int value) { return QString::number(value, 16).rightJustified(4, u'0').toUpper(); }
    // One step; its requests as "u1 0C10".
    QStringList passRequests()
    {
        step();
        QStringList texts;
        for (const SimRequest &r : newRequests())
            texts << QStringLiteral("u%1 %2").arg(r.unit).arg(hex(r.address));
        return texts;
    }

    QStringList overlaps;
    bool lineBusy = false;
    std::function<void()> onRequest;
};

} // namespace q740::test

#pragma once

// A multi-drop RTU line behind a FakeTransport: each drive on it has a model code and a software
// number (registers 0D00h and 0D01h) and answers at its own address; every other address stays
// silent. A drive can refuse its software number, and a hook runs on every request (to cancel
// "while" the scan asks). Requests are logged as "unit 3 0D00".

#include "support/FakeTransport.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

namespace q740::test {

class ScriptedNetwork
{
public:
    struct Drive
    {
        quint16 model = 1;
        quint16 software = 125;
        bool refusesSoftware = false;
    };

    explicit ScriptedNetwork(std::shared_ptr<FakeTransport> transport);

    QMap<int, Drive> drives;
    // Runs on every request, before it is answered: (unit, register).
    std::function<void(int unit, int address)> onRequest;
    QStringList requests;

    // The units asked, each once, in the order first asked.
    QList<int> unitsAsked() const;

private:
    void answer(const QByteArray &frame);

    std::shared_ptr<FakeTransport> m_transport;
};

} // namespace q740::test

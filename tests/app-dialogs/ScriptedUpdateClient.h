#pragma once

#include "platform/update/UpdateClient.h"

#include <QList>

namespace q740::test {

// An update client that sends nothing: it records what it was asked and reports what the test
// tells it to, through the real client's signals.
class ScriptedUpdateClient : public UpdateClient
{
public:
    void check() override
    {
        ++checks;
        m_busy = true;
    }
    void download(const UpdateInfo &info) override
    {
        downloads.append(info);
        m_busy = true;
    }
    void cancel() override
    {
        if (m_busy)
            ++cancels;
        m_busy = false;
    }
    bool isBusy() const override { return m_busy; }

    void reportCheck(CheckOutcome outcome, const UpdateInfo &info)
    {
        m_busy = false;
        emit checkFinished(outcome, info);
    }
    void reportProgress(const QString &name, qint64 size, qint64 position) { emit fileProgress(name, size, position); }
    void reportDownload(const QString &folder, const QStringList &files)
    {
        m_busy = false;
        emit downloadFinished(folder, files);
    }
    void reportFailure(UpdateStatus status)
    {
        m_busy = false;
        emit failed(status);
    }

    int checks = 0;
    int cancels = 0;
    QList<UpdateInfo> downloads;

private:
    bool m_busy = false;
};

} // namespace q740::test

#pragma once

#include "platform/update/ISecretStore.h"

#include <QList>
#include <QMap>

namespace q740::test {

// A desktop secret store in memory: it keeps what is written and answers at once, or (answering
// false) answers every request with NoStore, as where no secret store runs. Reads may be held
// back and answered later, as a real store answers from the event loop.
class FakeSecretStore : public ISecretStore
{
public:
    void readSecret(const QString &name, ReadDone done) override
    {
        ++reads;
        if (holdReads) {
            held.append({name, std::move(done)});
            return;
        }
        answerRead(name, done);
    }
    void writeSecret(const QString &name, const QString &secret, Done done) override
    {
        ++writes;
        if (answering)
            secrets[name] = secret;
        if (done)
            done(answering ? Outcome::Done : Outcome::NoStore);
    }
    void removeSecret(const QString &name, Done done) override
    {
        const bool had = answering && secrets.remove(name) > 0;
        if (done)
            done(!answering ? Outcome::NoStore : had ? Outcome::Done : Outcome::NotFound);
    }

    // Answers the reads held back so far.
    void releaseReads()
    {
        const QList<Held> pending = std::exchange(held, {});
        for (const Held &read : pending)
            answerRead(read.name, read.done);
    }

    bool answering = true;
    bool holdReads = false;
    int reads = 0;
    int writes = 0;
    QMap<QString, QString> secrets;

private:
    struct Held
    {
        QString name;
        ReadDone done;
    };
    void answerRead(const QString &name, const ReadDone &done)
    {
        if (!done)
            return;
        if (!answering)
            done(Outcome::NoStore, QString());
        else if (secrets.contains(name))
            done(Outcome::Done, secrets.value(name));
        else
            done(Outcome::NotFound, QString());
    }
    QList<Held> held;
};

} // namespace q740::test

/*
 * Runs each secret-store request as a QtKeychain job owned by this object. Every job is keyed by
 * the secret's name, connected so that its finished signal turns the job's error into an Outcome
 * and calls the caller's callback, and then started. A read hands over the secret text only when
 * the outcome is Done, and an empty string otherwise.
 */
#include "platform/update/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

namespace q740 {

namespace {

// Only NoError and EntryNotFound have outcomes of their own. Every other keychain error is
// reported as NoStore.
ISecretStore::Outcome outcomeOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return ISecretStore::Outcome::Done;
    case QKeychain::EntryNotFound:
        return ISecretStore::Outcome::NotFound;
    default:
        return ISecretStore::Outcome::NoStore;
    }
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QObject *parent)
    : QObject(parent)
{
}

// Each job belongs to this object, so no answer arrives once it is gone.
void KeychainSecretStore::readSecret(const QString &name, ReadDone done)
{
    auto *job = new QKeychain::ReadPasswordJob(QLatin1String(kService), this);
    // Applied to every job, so a missing or refusing store ends the job with an error rather than
    // keeping the secret anywhere else.
    job->setInsecureFallback(false);
    job->setKey(name);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job *finished) {
        // finished passes the base Job, and the cast holds because only this read job is connected
        // to this lambda.
        const auto *read = static_cast<QKeychain::ReadPasswordJob *>(finished);
        const Outcome outcome = outcomeOf(*read);
        // An empty callback is allowed: the job still runs, and its outcome is dropped.
        if (done)
            done(outcome, outcome == Outcome::Done ? read->textData() : QString());
    });
    job->start();
}

void KeychainSecretStore::writeSecret(const QString &name, const QString &secret, Done done)
{
    auto *job = new QKeychain::WritePasswordJob(QLatin1String(kService), this);
    job->setInsecureFallback(false);
    job->setKey(name);
    job->setTextData(secret);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job *finished) {
        // As with reads, a write or remove whose callback is empty runs with nobody told the
        // outcome.
        if (done)
            done(outcomeOf(*finished));
    });
    job->start();
}

void KeychainSecretStore::removeSecret(const QString &name, Done done)
{
    auto *job = new QKeychain::DeletePasswordJob(QLatin1String(kService), this);
    job->setInsecureFallback(false);
    job->setKey(name);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job *finished) {
        if (done)
            done(outcomeOf(*finished));
    });
    job->start();
}

} // namespace q740

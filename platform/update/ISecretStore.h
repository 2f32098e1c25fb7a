#pragma once

#include <QString>

#include <functional>

namespace q740 {

// The desktop's store of secrets (a keyring): a secret under a name, asked for and answered later.
// An answer may come at once or from the event loop; it never comes after the store is destroyed.
class ISecretStore
{
public:
    enum class Outcome {
        Done,     // read, written or removed
        NotFound, // nothing is kept under the name
        NoStore,  // no secret store answers (none running, access refused, an error)
    };
    using ReadDone = std::function<void(Outcome outcome, const QString &secret)>;
    using Done = std::function<void(Outcome outcome)>;

    virtual ~ISecretStore() = default;
    virtual void readSecret(const QString &name, ReadDone done) = 0;
    virtual void writeSecret(const QString &name, const QString &secret, Done done) = 0;
    virtual void removeSecret(const QString &name, Done done) = 0;
};

} // namespace q740

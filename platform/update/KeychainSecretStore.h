#pragma once

#include "platform/update/ISecretStore.h"

#include <QObject>

namespace q740 {

// The desktop's secret store through QtKeychain (the Secret Service of GNOME and others, or KWallet),
// under the program's own service name. Nothing falls back to a plain file: where no store answers,
// the outcome says so.
class KeychainSecretStore : public QObject, public ISecretStore
{
    Q_OBJECT

public:
    static constexpr const char *kService = "ZEMO Q740 Link";

    explicit KeychainSecretStore(QObject *parent = nullptr);

    void readSecret(const QString &name, ReadDone done) override;
    void writeSecret(const QString &name, const QString &secret, Done done) override;
    void removeSecret(const QString &name, Done done) override;
};

} // namespace q740

#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace q740::test {

// A self-signed certificate for "update.test", "files.test", "localhost" and 127.0.0.1 with its key, made once
// per test process with the openssl command. Tests trust it only through the client's test seam.
struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
    QString error; // why it could not be made; empty when it was

    static const TestCertificate &instance();
};

} // namespace q740::test

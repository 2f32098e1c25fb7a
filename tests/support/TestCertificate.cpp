/*
 * Runs the openssl command once per process into a temporary folder, reads back the PEM
 * certificate and key, and keeps them in a static that instance() returns; failure leaves a reason
 * in error instead.
 */
#include "support/TestCertificate.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace q740::test {

namespace {

// An unreadable file gives an empty array, which then fails the null checks below.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TestCertificate make()
{
    TestCertificate made;
    QTemporaryDir dir;
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=update.test"),
                   QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=DNS:update.test,DNS:files.test,DNS:localhost,IP:127.0.0.1"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath});
    // A time-out after 30 s, a crash or a non-zero exit keeps openssl's error output and Qt's
    // error text.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        made.error = QStringLiteral("openssl could not make a test certificate: ")
                     + QString::fromLocal8Bit(openssl.readAllStandardError()) + openssl.errorString();
        return made;
    }
    made.certificate = QSslCertificate(readAll(certPath), QSsl::Pem);
    made.key = QSslKey(readAll(keyPath), QSsl::Ec, QSsl::Pem);
    // The key is read as an elliptic-curve key, matching the ec key requested above.
    if (made.certificate.isNull() || made.key.isNull())
        made.error = QStringLiteral("the certificate made by openssl cannot be read");
    return made;
}

} // namespace

const TestCertificate &TestCertificate::instance()
{
    // Made on the first call only; a failure is kept too, so later calls get the same error
    // without running openssl again.
    static const TestCertificate certificate = make();
    return certificate;
}

} // namespace q740::test

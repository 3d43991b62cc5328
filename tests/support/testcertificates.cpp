/*
 * Makes a certificate authority and a server certificate signed by it by running the openssl tool
 * in a temporary folder, then loads the results into Qt's SSL types. The constructor does all of
 * this and stops at the first failure with the reason in m_error, so callers check error() before
 * they use the rest. The files vanish with the folder when the constructor returns; after that the
 * certificates and the key live only in the members, from which the two configuration methods
 * work.
 */
#include "support/testcertificates.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs openssl in folder; an empty result on success, else what went wrong.
QString runOpenssl(const QString &folder, const QStringList &arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    // Also false when the program could not be started, so a machine without openssl ends up here.
    if (!openssl.waitForFinished(60000))
        return QStringLiteral("openssl did not run: ") + openssl.errorString();
    // The exit code means something only after a normal exit. The first argument names the
    // subcommand in the message, as in "openssl x509 failed: ...", so the list must not be empty.
    if (openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        return QStringLiteral("openssl %1 failed: %2").arg(arguments.first(), QString::fromLocal8Bit(openssl.readAllStandardError()));
    return {};
}

// An unreadable file gives an empty array, which parses to a null certificate or key; the
// constructor's last check turns that into an error.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TestCertificates::TestCertificates()
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        m_error = folder.errorString();
        return;
    }
    const QString dir = folder.path();
    QFile extensions(folder.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly)
        || extensions.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                            "subjectAltName=IP:127.0.0.1,DNS:localhost\n")
            < 0) {
        m_error = extensions.errorString();
        return;
    }
    // Flushes the buffered text to disk before openssl, a separate process, reads the file.
    extensions.close();

    // -nodes leaves the private keys unencrypted, so openssl asks for no passphrase and QSslKey
    // needs none.
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // The order matters: the third step signs the second step's server.csr with the first step's
    // ca.key and ca.pem.
    const QList<QStringList> steps{
        QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
            + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                          QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                          QStringLiteral("-subj"), QStringLiteral("/CN=Quorvane Test Authority"),
                          QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                          QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
        QStringList{QStringLiteral("req")} + ecKey
            + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                          QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
        {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
         QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
         QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")},
    };
    for (const QStringList &step : steps) {
        m_error = runOpenssl(dir, step);
        if (!m_error.isEmpty())
            return;
    }

    m_authority = QSslCertificate(readFile(folder.filePath(QStringLiteral("ca.pem"))));
    m_server = QSslCertificate(readFile(folder.filePath(QStringLiteral("server.pem"))));
    m_serverKey = QSslKey(readFile(folder.filePath(QStringLiteral("server.key"))), QSsl::Ec);
    if (m_authority.isNull() || m_server.isNull() || m_serverKey.isNull())
        m_error = QStringLiteral("The generated certificates could not be read.");
}

QSslConfiguration TestCertificates::serverConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_server);
    configuration.setPrivateKey(m_serverKey);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

void TestCertificates::trustInThisProcess() const
{
    // Extends the current default instead of starting empty, so authorities already trusted stay
    // trusted.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(m_authority);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

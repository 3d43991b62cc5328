#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>

// A throwaway certificate authority and a certificate for 127.0.0.1 signed by it, made with
// the openssl tool for one test run, so that tests can talk to a local HTTPS server.
class TestCertificates
{
public:
    // Empty error() on success.
    TestCertificates();

    const QString &error() const { return m_error; }
    const QSslCertificate &authority() const { return m_authority; }
    // What a local server presents.
    QSslConfiguration serverConfiguration() const;
    // Makes this test process's default TLS configuration trust the authority. The program
    // itself never trusts it.
    void trustInThisProcess() const;

private:
    QSslCertificate m_authority;
    QSslCertificate m_server;
    QSslKey m_serverKey;
    QString m_error;
};

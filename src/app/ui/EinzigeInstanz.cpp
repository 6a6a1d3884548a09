#include "app/ui/EinzigeInstanz.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
constexpr quint32 Kennung = 0x4f535431;   // "OST1"
constexpr quint32 MaxArgumente = 16;
}

EinzigeInstanz::EinzigeInstanz(const QString &name, QObject *parent) : QObject(parent), m_name(name) {}

EinzigeInstanz::~EinzigeInstanz() = default;

QString EinzigeInstanz::standardName()
{
    // One name per user, so two users on one machine each get their own instance.
    const QByteArray benutzer = QDir::homePath().toUtf8();
    return QStringLiteral("ostrani-") +
           QString::fromLatin1(QCryptographicHash::hash(benutzer, QCryptographicHash::Sha1).toHex().left(12));
}

bool EinzigeInstanz::uebergebeAnLaufende(const QStringList &argumente, int warteMs)
{
    QLocalSocket sock;
    sock.connectToServer(m_name);
    if (!sock.waitForConnected(warteMs)) {
        // The name is there but nobody listens: an instance that was killed
        // left it behind. Remove it now, before this instance takes the name.
        if (sock.error() == QLocalSocket::ConnectionRefusedError)
            QLocalServer::removeServer(m_name);
        return false;
    }
    QByteArray daten;
    QDataStream aus(&daten, QIODevice::WriteOnly);
    aus << Kennung << argumente;
    sock.write(daten);
    if (!sock.waitForBytesWritten(warteMs))
        return false;
    // The running instance answers with one byte once it took the message.
    sock.waitForReadyRead(warteMs);
    sock.disconnectFromServer();
    return true;
}

bool EinzigeInstanz::werdeErste()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A name left behind by an instance that crashed: nobody answers on it.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *sock = m_server->nextPendingConnection()) {
            connect(sock, &QLocalSocket::disconnected, sock, &QObject::deleteLater);
            connect(sock, &QLocalSocket::readyRead, this, [this, sock] {
                QDataStream ein(sock);
                ein.startTransaction();
                // The message is the mark and a list of texts; its count is
                // checked before anything is read into the list.
                quint32 kennung = 0, anzahl = 0;
                ein >> kennung >> anzahl;
                if (ein.status() == QDataStream::Ok && (kennung != Kennung || anzahl > MaxArgumente)) {
                    ein.abortTransaction();
                    sock->abort();
                    return;
                }
                QStringList argumente;
                for (quint32 i = 0; i < anzahl && ein.status() == QDataStream::Ok; ++i) {
                    QString a;
                    ein >> a;
                    argumente << a;
                }
                if (!ein.commitTransaction())
                    return;   // wait for the rest
                sock->write("k");
                sock->flush();
                emit argumenteEmpfangen(argumente);
            });
        }
    });
    return true;
}

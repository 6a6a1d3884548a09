#pragma once
#include <QObject>
#include <QStringList>

class QLocalServer;

// Makes sure one instance of the program runs per user. A second start hands
// its file arguments to the running instance and ends.
class EinzigeInstanz final : public QObject
{
    Q_OBJECT
public:
    explicit EinzigeInstanz(const QString &name, QObject *parent = nullptr);
    ~EinzigeInstanz() override;

    // True when another instance runs and took the arguments: this process ends.
    bool uebergebeAnLaufende(const QStringList &argumente, int warteMs = 1000);
    // Becomes the running instance; false when the name could not be taken.
    bool werdeErste();

    static QString standardName();

signals:
    void argumenteEmpfangen(const QStringList &argumente);

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};

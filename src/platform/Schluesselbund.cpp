/*
 * Turns QtKeychain's asynchronous read, write and delete jobs into blocking calls. ausfuehren
 * starts a job and runs a local event loop until the job's finished signal or a timeout ends it,
 * and ergebnis maps that outcome onto Schluesselbund::Ergebnis. The three SystemSchluesselbund
 * methods chain these two steps. The state they share is m_keinSpeicher: once a timeout or a
 * missing backend sets it, every later call on the object returns KeinSpeicher without starting a
 * job.
 */
#include "platform/Schluesselbund.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// What a job reported; shared with its finished handler, which may still
// run after the wait gave up.
struct Antwort {
    // Only the finished handler sets this, so a false value after the wait means the timer ended
    // it.
    bool fertig = false;
    QKeychain::Error fehler = QKeychain::NoError;
    QString text;
};

template<typename Job, typename Vorbereiten>
std::shared_ptr<Antwort> ausfuehren(const QString &dienst, const QString &schluessel, int wartezeit,
                                    Vorbereiten &&vorbereiten)
{
    auto antwort = std::make_shared<Antwort>();
    auto *job = new Job(dienst);   // deletes itself once finished
    job->setAutoDelete(true);
    // With the insecure fallback switched off, QtKeychain gets no storage outside the platform
    // store to turn to.
    job->setInsecureFallback(false);
    job->setKey(schluessel);
    vorbereiten(*job);
    QEventLoop schleife;
    // The loop is the context object of this connection, so the connection goes away when the loop
    // is destroyed on return.
    QObject::connect(job, &QKeychain::Job::finished, &schleife, [antwort, &schleife](QKeychain::Job *j) {
        antwort->fertig = true;
        antwort->fehler = j->error();
        if (auto *lesen = qobject_cast<QKeychain::ReadPasswordJob *>(j))
            antwort->text = lesen->textData();
        schleife.quit();
    });
    // The timer only quits the wait after wartezeit ms; it does not cancel the job.
    QTimer::singleShot(wartezeit, &schleife, &QEventLoop::quit);
    job->start();
    // A job can finish during start() itself. A quit() sent before exec() is lost, so entering the
    // loop then would block until the timeout.
    if (!antwort->fertig)
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
    return antwort;
}

// Only a timeout, NoBackendAvailable or NotImplemented sets keinSpeicher. Any other error returns
// KeinSpeicher for this one call, and the next call tries the store again.
Schluesselbund::Ergebnis ergebnis(const Antwort &a, bool &keinSpeicher)
{
    if (!a.fertig) {
        keinSpeicher = true;
        return Schluesselbund::Ergebnis::KeinSpeicher;
    }
    switch (a.fehler) {
    case QKeychain::NoError: return Schluesselbund::Ergebnis::Ok;
    case QKeychain::EntryNotFound: return Schluesselbund::Ergebnis::NichtGefunden;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        keinSpeicher = true;
        return Schluesselbund::Ergebnis::KeinSpeicher;
    default: return Schluesselbund::Ergebnis::KeinSpeicher;
    }
}

} // namespace

SystemSchluesselbund::SystemSchluesselbund(QString dienst, int wartezeitMs)
    : m_dienst(std::move(dienst)), m_wartezeit(wartezeitMs)
{
}

Schluesselbund::Ergebnis SystemSchluesselbund::lesen(const QString &schluessel, QString &geheimnis)
{
    // The secret is cleared first, so the caller sees an empty secret on every result but Ok.
    geheimnis.clear();
    if (m_keinSpeicher)
        return Ergebnis::KeinSpeicher;
    auto a = ausfuehren<QKeychain::ReadPasswordJob>(m_dienst, schluessel, m_wartezeit, [](auto &) {});
    const Ergebnis e = ergebnis(*a, m_keinSpeicher);
    if (e == Ergebnis::Ok)
        geheimnis = a->text;
    // The answer's text is overwritten with '\0' characters before the answer is released.
    a->text.fill(QLatin1Char('\0'));
    return e;
}

Schluesselbund::Ergebnis SystemSchluesselbund::schreiben(const QString &schluessel, const QString &geheimnis)
{
    if (m_keinSpeicher)
        return Ergebnis::KeinSpeicher;
    auto a = ausfuehren<QKeychain::WritePasswordJob>(m_dienst, schluessel, m_wartezeit,
                                                     [&geheimnis](QKeychain::WritePasswordJob &j) { j.setTextData(geheimnis); });
    return ergebnis(*a, m_keinSpeicher);
}

Schluesselbund::Ergebnis SystemSchluesselbund::loeschen(const QString &schluessel)
{
    if (m_keinSpeicher)
        return Ergebnis::KeinSpeicher;
    auto a = ausfuehren<QKeychain::DeletePasswordJob>(m_dienst, schluessel, m_wartezeit, [](auto &) {});
    return ergebnis(*a, m_keinSpeicher);
}

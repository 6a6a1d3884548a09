#pragma once
// The main window's Start, Stop and Clear commands: each opens its dialog
// over the logger windows that are open now (the logger windows' menus reach
// them through the main window's commands).
#include <QPointer>
#include <QVector>

#include <memory>
#include <vector>

struct Kontext;
class LoggerSitzung;
class FensterListen;
class LoggerFensterVerwaltung;
class QDialog;
class QWidget;

class AufzeichnungsDialoge
{
public:
    AufzeichnungsDialoge(Kontext &ctx, FensterListen &listen, LoggerFensterVerwaltung &fenster, QWidget *eltern);
    ~AufzeichnungsDialoge();

    void starten();
    void stoppen();
    void loeschen();
    // Closes the dialog that is open (the connection ended).
    void entladen();

private:
    class Pause;
    // The sessions of the open logger windows in slot order, held while a dialog works on them.
    std::vector<std::shared_ptr<LoggerSitzung>> offene() const;
    static QVector<LoggerSitzung *> zeiger(const std::vector<std::shared_ptr<LoggerSitzung>> &v);
    void speichernUnter(LoggerSitzung &s);

    Kontext &m_ctx;
    FensterListen &m_listen;
    LoggerFensterVerwaltung &m_fenster;
    QWidget *m_eltern;
    QPointer<QDialog> m_offen;
};

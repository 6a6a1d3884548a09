#pragma once
// The modal "Connect Loggers" dialog: a thin form over LoggerVerbinden. It
// shows the list of loggers (the tick list Logger1 of Ranconn), the wait
// panel of a search and the buttons, and turns clicks into calls on the core.
#include "dialogs/LoggerVerbinden.h"
#include "dialogs/VerbindenAnsicht.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QEventLoop;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
struct Kontext;
class LoggerFensterOeffner;

namespace ranconn {
class CL_Logger;
}

class frm_LoggerVerbinden final : public QDialog, public VerbindenAnsicht
{
    Q_OBJECT
public:
    frm_LoggerVerbinden(Kontext &ctx, LoggerFensterOeffner *oeffner, QWidget *parent = nullptr);
    ~frm_LoggerVerbinden() override;

    LoggerVerbinden &kern() { return m_kern; }
    // OK went through (the loggers ticked were opened).
    bool bestaetigt() const { return m_bestaetigt; }

    // Loads the list, shows the dialog modally (searching at once when the
    // list is empty) and returns once it is unloaded.
    void ausfuehren();
    // Loads and shows without waiting (the connection dialog and tests).
    void zeigen();

    // --- VerbindenAnsicht
    void auffrischen() override;
    void warte(double sekunden) override;
    void verbergen() override;
    void wiederZeigen() override;
    void entladen() override;

    ranconn::CL_Logger *Logger1 = nullptr;
    QPushButton *btn_Ok = nullptr;
    QPushButton *btn_Cancel = nullptr;
    QPushButton *btn_Suchen = nullptr;
    QPushButton *btn_trennen = nullptr;
    QFrame *lin_Trennen = nullptr;
    QCheckBox *chk_Fast = nullptr;
    QFrame *pic_Wait = nullptr;
    QLabel *lbl_Wait = nullptr;
    QTimer *tmr_RemotePolling = nullptr;

public slots:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void listeZeigen();
    void hoeheAnpassen();
    void wartePanelLegen();
    void haekchenGeaendert();

    Kontext &m_ctx;
    LoggerVerbinden m_kern;
    QStringList m_gezeigt;   // what the list control shows, to rebuild it only on change
    QEventLoop *m_schleife = nullptr;
    bool m_fuelle = false;   // the list is being filled: its ticks are not the user's
    bool m_entladen = false;
    bool m_bestaetigt = false;
};

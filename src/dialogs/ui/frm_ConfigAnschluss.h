#pragma once
// The connection configuration dialog: the program's connection list
// (Connections1) in one of three uses: configure the list; choose a
// connection and connect; choose a connection for an Autoread job.
#include "dialogs/AnschlussKonfiguration.h"
#include "dialogs/ui/RanconnListe.h"

#include <QDialog>

#include <memory>

class QPushButton;
struct Kontext;
namespace ranconn {
class CL_Connections;
}

class frm_ConfigAnschluss : public QDialog
{
    Q_OBJECT
public:
    // Neither flag: configure. LoggerFuerAutoread is set together with
    // ShowForOpeningLogger.
    frm_ConfigAnschluss(Kontext &ctx, bool ShowForOpeningLogger, bool LoggerFuerAutoread,
                        AnschlussKonfiguration::Umfeld umfeld = {}, QWidget *parent = nullptr);
    ~frm_ConfigAnschluss() override;

    static AnschlussKonfiguration::Verwendung VerwendungFuer(bool ShowForOpeningLogger, bool LoggerFuerAutoread);

    ranconn::CL_Connections *Connections1;
    QPushButton *btn_Ok, *btn_Cancel;

    AnschlussKonfiguration &logik() { return *m_logik; }
    Anschlussliste &liste() { return m_liste; }

    void btn_Ok_Click();
    void btn_Cancel_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void okPruefen();
    void aktivieren();

    Kontext &m_ctx;
    RanconnListe m_liste;
    std::unique_ptr<AnschlussKonfiguration> m_logik;
    bool m_aktiviert = false;
    bool m_fertig = false;
};

#pragma once
// The series selection dialog of a function window: one series (to edit)
// or several (to delete), listed as "Nr. 2: name unit".
#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;
struct Kontext;
class FunktionsFensterModell;

class frm_FunktionKurvenauswahl final : public QDialog
{
    Q_OBJECT
public:
    frm_FunktionKurvenauswahl(Kontext &ctx, const FunktionsFensterModell &funktion, bool multiSelect,
                              const QString &titel, QWidget *eltern = nullptr);

    QListWidget *ListeSingle, *ListeMulti;
    QPushButton *btn_Ok, *btn_Cancel;

    // GewaehlteKurve: the chosen series numbers (from 1) in list order, after OK.
    QList<int> GewaehlteKurve;

private:
    QListWidget *liste() const { return m_multi ? ListeMulti : ListeSingle; }
    void ok();

    Kontext &m_ctx;
    bool m_multi;
};

#pragma once
// The export settings dialog: the file format (delimited text, Excel
// workbook, CSV for programs), then for the delimited text the column
// divider, decimal point, line end and date format, with a preview of each
// date form. OK stores the choice (Einstellungen::SaveExportSettings) and
// accepts the dialog.
#include "files/ExportAuswahl.h"
#include "files/LoggerDateiBefehle.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QRadioButton;
struct Kontext;

class frm_ConfigExport final : public QDialog
{
    Q_OBJECT
public:
    explicit frm_ConfigExport(Kontext &ctx, QWidget *parent = nullptr);

    // The choice the controls show.
    ExportAuswahl auswahl() const;

    QGroupBox *frm_Format, *frm_DP, *frm_TZ, *frm_ZE, *frm_Datum;
    std::array<QRadioButton *, 3> opt_Format{};   // 0 delimited text, 1 workbook, 2 CSV for programs
    std::array<QRadioButton *, 3> opt_DP{};      // 1 comma, 2 point (0 unused)
    std::array<QRadioButton *, 4> opt_TZ{};
    QCheckBox *chk_ZE_CR, *chk_ZE_LF;
    std::array<QRadioButton *, 3> opt_Datum{};   // 0 text ISO, 1 text, 2 number
    std::array<QLabel *, 3> lbl_Datum{};
    QDialogButtonBox *knoepfe;

    void accept() override;

private:
    // Captions and previews from the current choice.
    void beschriften();

    Kontext &m_ctx;
    ::Datum m_jetzt;
};

// Shows the dialog for the file commands.
class ExportDialogFenster final : public ExportDialogAnzeige
{
public:
    ExportDialogFenster(Kontext &ctx, QWidget *eltern) : m_ctx(ctx), m_eltern(eltern) {}
    bool zeigen(const QString &caption) override;

private:
    Kontext &m_ctx;
    QWidget *m_eltern;
};

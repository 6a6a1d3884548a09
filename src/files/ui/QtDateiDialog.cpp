/*
 * Shows the core's file dialogs as Qt file dialogs. Filter strings of alternating descriptions and
 * patterns are turned into Qt name filters, each dialog is set up from its DateiDialogAuftrag, and
 * the folder of the last chosen file is kept for the next dialog that names no folder of its own.
 */
#include "files/ui/QtDateiDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QStringList QtDateiDialog::qtFilter(const QString &filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList ergebnis;
    // Parts are read in pairs; a trailing description without patterns is dropped.
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        QString beschreibung = teile[i].trimmed();
        QStringList muster;
        for (const QString &m : teile[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = m.trimmed();
            // "*.*" becomes "*", so files without an extension show as well.
            if (t == QLatin1String("*.*")) {
                muster << QStringLiteral("*");
                continue;
            }
            muster << t;
            if (t.toUpper() != t)
                muster << t.toUpper();
        }
        // The description names its patterns in brackets already: Qt reads the last ones.
        const qsizetype klammer = beschreibung.lastIndexOf(QLatin1Char('('));
        // A description that starts with "(" keeps its text; else a trailing bracket is replaced
        // by the generated one, e.g. "Logger (*.lx1)" with "*.lx1" gives "Logger (*.lx1 *.LX1)".
        if (klammer > 0 && beschreibung.endsWith(QLatin1Char(')')))
            beschreibung = beschreibung.left(klammer).trimmed();
        ergebnis << beschreibung + QStringLiteral(" (") + muster.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return ergebnis;
}

QString QtDateiDialog::endung(const QString &filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    if (teile.size() < 2)
        return QString();
    const QString erstes = teile[1].split(QLatin1Char(';')).value(0).trimmed();
    if (!erstes.startsWith(QLatin1String("*.")))
        return QString();
    const QString e = erstes.mid(2);
    // A pattern such as "*.l*" gives no extension, so no default suffix is added.
    return e.contains(QLatin1Char('*')) ? QString() : e;
}

void QtDateiDialog::einrichten(QFileDialog &d, const DateiDialogAuftrag &a) const
{
    d.setWindowTitle(a.titel);
    const QStringList filter = QtDateiDialog::qtFilter(a.filter);
    d.setNameFilters(filter);
    // The filter index is 1-based; 0 or one out of range leaves Qt's first filter chosen.
    if (a.filterIndex >= 1 && a.filterIndex <= filter.size())
        d.selectNameFilter(filter[a.filterIndex - 1]);
    if (!a.ordner.isEmpty())
        d.setDirectory(a.ordner);
    else
        d.setDirectory(m_letzterOrdner.isEmpty() ? QDir::homePath() : m_letzterOrdner);
    if (!a.dateiname.isEmpty())
        d.selectFile(a.dateiname);
}

void QtDateiDialog::merken(const QString &pfad)
{
    m_letzterOrdner = QFileInfo(pfad).absolutePath();
}

QStringList QtDateiDialog::oeffnen(const DateiDialogAuftrag &a)
{
    QFileDialog d(m_eltern);
    einrichten(d, a);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(a.mehrere ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    d.setOption(QFileDialog::ReadOnly, false);
    if (d.exec() != QDialog::Accepted)
        return {};
    QStringList dateien;
    for (const QString &f : d.selectedFiles())
        dateien << QDir::toNativeSeparators(f);
    // The folder of the last chosen file is kept; paths are returned with native separators.
    if (!dateien.isEmpty())
        merken(d.selectedFiles().constLast());
    return dateien;
}

QString QtDateiDialog::speichern(const DateiDialogAuftrag &a)
{
    QFileDialog d(m_eltern);
    einrichten(d, a);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setOption(QFileDialog::DontConfirmOverwrite, !a.ueberschreibenFragen);
    // Qt adds this suffix only when the typed name has none.
    d.setDefaultSuffix(endung(a.filter));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    merken(d.selectedFiles().constFirst());
    return QDir::toNativeSeparators(d.selectedFiles().constFirst());
}

// Print in the main window, against the default scenario's greenhouse
// logger: the main toolbar's Print and the windows' own print commands open
// the print dialog over the window, and a PDF file chosen there holds the
// logger's table, the function window's table or the diagram. With
// OSTRANI_SCREENSHOTS=<folder> set, page 1 of each report is also written
// there as PNG (pdftoppm).
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/DruckAnbindung.h"
#include "app/ui/KindFensterVerwaltung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/MDI.h"
#include "base/DateiDialog.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "diagrams/DiagrammOeffnen.h"
#include "diagrams/ui/frm_Diagramm.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsEingabe.h"
#include "functions/Funktionsrechner.h"
#include "functions/ui/frm_Funktion.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/ui/frm_Logger.h"
#include "plotvane/Diagram.h"
#include "print/ui/frm_Print.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Logger type passed to NeuesLoggerFenster; the default scenario's greenhouse logger answers to
// it.
constexpr qint16 Gewaechshaus = 2;   // temperature and humidity, a record every 5 minutes

// Runs pdftotext on the file and returns what it writes to standard output. -raw keeps the strings
// in content-stream order, UTF-8 keeps the degree sign, and the final "-" sends the text to stdout
// instead of a file. If pdftotext is missing or fails, the text is empty, so the content checks
// fail rather than the test stopping.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    // Waits at most a minute; output not written by then is not returned.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The file dialog answers with the next path of its list.
class PdfDateien final : public DateiDialog
{
public:
    // Paths still to hand out, front first; drucke fills it with exactly one PDF path just before
    // it presses OK.
    QStringList pfade;
    // No test here opens a file, so this returns no paths.
    QStringList oeffnen(const DateiDialogAuftrag &) override { return {}; }
    // takeFirst removes the path, so each save request consumes one; with the list empty it
    // returns a null QString.
    QString speichern(const DateiDialogAuftrag &) override { return pfade.isEmpty() ? QString() : pfade.takeFirst(); }
};

// Acts on the next modal dialog once it is open.
void beimNaechstenDialog(std::function<void(QWidget *)> tun)
{
    // Polling is needed because the command that opens a modal dialog blocks in that dialog's own
    // event loop, and only a timer serviced by that loop can reach it. The timer has no parent and
    // removes itself with deleteLater once it has acted.
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, tun = std::move(tun)] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped before tun runs, so a dialog that is still open while tun works does not
            // trigger the action a second time.
            t->stop();
            t->deleteLater();
            tun(w);
        }
    });
    t->start();
}

struct DruckAblauf : ::testing::Test
{
    // Holds the PDF files and is removed with the fixture.
    QTemporaryDir dir;
    TestUhr uhr{45658.5};
    // Lets the simulated bus read the test clock and move it forward by the milliseconds it waits,
    // so simulated logger time follows uhr.
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    sim::SimBus bus{sim::Szenario::standard(), sim::SimOptionen{&simUhr, QString(), 0.0}};
    TestMeldungen meldungen;
    SpeicherImSpeicher speicher;
    // einstellungen, verbindung and steuerung take ctx by reference, so ctx must be declared
    // before them; ctx's pointers to the other members are set in the constructor.
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    BusVerbindung verbindung{ctx};
    FensterListen listen;
    Hauptsteuerung steuerung{ctx, listen};
    // Held in unique_ptr so they are built only after ctx is filled, and torn down explicitly in
    // the destructor.
    std::unique_ptr<MDI> mdi;
    std::unique_ptr<LoggerFensterVerwaltung> logger;
    std::unique_ptr<KindFensterVerwaltung> kind;
    std::unique_ptr<DruckAnbindung> druck;
    PdfDateien dateien;

    DruckAblauf()
    {
        // A fixed font and size keep the PDF layout independent of the desktop's settings.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.speicher = &speicher;
        ctx.einstellungen = &einstellungen;
        ctx.bus = &bus;
        ctx.verbindung = &verbindung;
        // Tells the code a printer exists; the tests then still pick the PDF entry in the dialog.
        ctx.DruckerVorhanden = true;
        // A dot as decimal separator keeps the numbers in the reports the same whatever the
        // locale.
        einstellungen.LocaleDecimal = QStringLiteral(".");
        // Built in dependency order: each manager takes the ones before it by reference.
        mdi = std::make_unique<MDI>(ctx, listen, steuerung);
        logger = std::make_unique<LoggerFensterVerwaltung>(ctx, listen, steuerung, *mdi);
        ctx.loggerFenster = logger.get();
        kind = std::make_unique<KindFensterVerwaltung>(ctx, listen, steuerung, *mdi, *logger);
        // The logger manager closes diagrams through this callback, which reaches kind, built only
        // after it.
        logger->DiagrammeSchliessen = [this](int slot) { return kind->diagrammeSchliessen(slot); };
        druck = std::make_unique<DruckAnbindung>(ctx, *mdi, steuerung, *logger, *kind);
        // The save dialog asked for during printing is answered from the path list instead of a
        // real file dialog.
        druck->setzeDateiDialog(&dateien);
        mdi->BeschrifteHauptfenster();
        mdi->resize(1280, 800);
        mdi->show();
    }

    ~DruckAblauf() override
    {
        // Two No answers queued for questions that closing the windows may ask, such as saving the
        // function window.
        meldungen.antworte(mb::No);
        meldungen.antworte(mb::No);
        // closeAllSubWindows only schedules deletions; processEvents and the DeferredDelete
        // dispatch destroy the windows before the managers they refer to are reset.
        mdi->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Reset in reverse order of construction, so each goes before the ones it references.
        druck.reset();
        kind.reset();
        logger.reset();
    }

    // The print dialog that `befehl` opens: looked at, then printed into `pdf`.
    void drucke(const std::function<void()> &befehl, const QString &pdf, const std::function<void(frm_Print &)> &pruefe)
    {
        // Stays false if no frm_Print opens, which the check after befehl reports.
        bool gesehen = false;
        // Armed before befehl, because befehl blocks until the modal dialog is closed.
        beimNaechstenDialog([&](QWidget *w) {
            auto *form = qobject_cast<frm_Print *>(w);
            // ASSERT inside the lambda only returns from the lambda; then gesehen stays false and
            // the later check fails as well.
            ASSERT_NE(form, nullptr) << w->metaObject()->className();
            gesehen = true;
            pruefe(*form);
            // Chosen after pruefe has run, so the boxes pruefe ticks are part of this print.
            form->cmb_Printer->setCurrentIndex(form->cmb_Printer->count() - 1);   // PDF file
            // Set just before OK, so the save dialog asked for during printing gets this path.
            dateien.pfade = {pdf};
            form->btn_Ok->click();
        });
        befehl();
        EXPECT_TRUE(gesehen);
        // Messages shown while printing are added to the failure text, since a print error would
        // appear as a message and leave no file.
        QString gezeigt;
        for (const auto &e : meldungen.gezeigt)
            gezeigt += e.titel + QStringLiteral(": ") + e.text + QLatin1Char('\n');
        EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString() << "\n" << gezeigt.toStdString();
    }

    void bildschirmfoto(const QString &pdf, const char *name)
    {
        // Does nothing unless the variable is set. -singlefile writes only page 1, to the given
        // name plus .png, at 90 dpi.
        const QString ordner = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("90"),
                                             QStringLiteral("-singlefile"), pdf,
                                             QDir(ordner).filePath(QString::fromUtf8(name))});
        p.waitForFinished(60000);
    }
};

} // namespace

TEST_F(DruckAblauf, LoggerFunctionAndDiagramWindowsPrintIntoPdfFiles)
{
    // The greenhouse logger, read out, with its settings and a comment.
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    // A slot greater than zero means the logger window opened.
    const int slot = ctx.loggerFenster->NeuesLoggerFenster(QStringLiteral("Greenhouse"), Gewaechshaus, false);
    ASSERT_GT(slot, 0);
    LoggerModell &m = *logger->modell(slot);
    LoggerSpeicherLesen lesen(ctx, m);
    lesen.Caption = QStringLiteral("Greenhouse");
    // Waiting made a no-op so the read-out needs no real time; Empfaenger hands the read data to
    // the child windows.
    lesen.Warten = [](double) {};
    lesen.Empfaenger = [this] { return kind->empfaenger(); };
    // State, settings and info are read first, since the start and stop of the read range come
    // from the model.
    logger->steuerung(slot)->LeseLoggerZustand();
    logger->fenster(slot)->EinstellungenUndInfoLesen();
    Datum von = m.P_LoggerStart(), bis = m.P_LoggerStopp();
    ASSERT_TRUE(lesen.LLS_LeseLoggerspeicher(von, bis));
    // Tells the logger manager that the data of this slot is in.
    logger->datenGelesen(slot);
    // A two-line comment, so the report must carry both lines of the data comment.
    m.P_DatenKommentar = QStringLiteral("North bay, read out for the weekly climate record. Vents opened by hand on "
                                        "Tuesday afternoon.\nChecked by: A. Novak");
    const qint32 saetze = m.daten.P_Daten_Datensaetze();
    ASSERT_GT(saetze, 100);

    // The main toolbar's Print, with the logger window active.
    logger->fokussiere(slot);
    // Lets the focus change arrive, so the toolbar's Print acts on the logger window.
    QApplication::processEvents();
    const QString loggerPdf = dir.filePath(QStringLiteral("logger.pdf"));
    // The logger's dialog offers the table range and settings; ticking settings and info adds the
    // blocks whose strings are checked below.
    drucke([this] { mdi->knopf(knopf::Print)->trigger(); }, loggerPdf, [](frm_Print &f) {
        EXPECT_TRUE(f.frm_TabellenBereich->isVisible());
        EXPECT_TRUE(f.chk_Einstellungen->isVisible());
        f.chk_Einstellungen->setChecked(true);
        f.chk_Info->setChecked(true);
    });
    QString text = pdfText(loggerPdf);
    // Strings from the caption, the settings and info blocks, both lines of the data comment and
    // the page footer.
    for (const char *feld : {"Greenhouse", "Serial no.", "North bay, read out", "Checked by: A. Novak", "Alarm", "Page 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(feld))) << feld;
    bildschirmfoto(loggerPdf, "report_en_logger");

    // A function window: a dew point of the greenhouse; its own Print.
    const int fSlot = kind->NeuesFunktionsFenster();
    // The zero timer fires in the loop of whatever dialog has opened and rejects every visible
    // QDialog.
    QTimer::singleShot(0, [] {   // the add dialog that opens at once: cancelled
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dlg = qobject_cast<QDialog *>(w); dlg && dlg->isVisible())
                dlg->reject();
    });
    QApplication::processEvents();
    frm_Funktion *f = kind->funktionsFenster(fSlot);
    ASSERT_NE(f, nullptr);
    // Function sources are named by the logger window's caption plus a channel number.
    const QString caption = listen.LoggerFenster[slot].fenster->caption();
    FunktionsEingabe eingabe(ctx, *kind, f->modell());
    Funktionsrechner r(ctx);
    // Channel 2 then channel 1, one decimal; 0 means the series was added.
    ASSERT_EQ(eingabe.ok(r, arithmetik::Taupunktart, {{caption, 2}, {caption, 1}}, {}, QStringLiteral("dew point"),
                         QStringLiteral("°C"), 1, QStringLiteral("t")),
              0);
    f->modell().Rename(QStringLiteral("Greenhouse dew point"));
    const QString funktionPdf = dir.filePath(QStringLiteral("function.pdf"));
    drucke([&] { kind->drucken(KindFensterUmgebung::Art::Funktion, fSlot); }, funktionPdf, [](frm_Print &form) {
        EXPECT_TRUE(form.frm_TabellenBereich->isVisible());
        // A function window's dialog offers no settings or info boxes.
        EXPECT_FALSE(form.chk_Einstellungen->isVisible());
        EXPECT_FALSE(form.chk_Info->isVisible());
    });
    text = pdfText(funktionPdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Greenhouse dew point")));
    EXPECT_TRUE(text.contains(QStringLiteral("dew point")));
    // No serial number, since a function report carries no logger block.
    EXPECT_FALSE(text.contains(QStringLiteral("Serial no.")));
    bildschirmfoto(funktionPdf, "report_en_function");

    // A diagram of both: the logger's channels and the dew point.
    DiagrammOeffnen dialog(ctx, *kind);
    // Loads every source window; the loop selects every curve of each.
    dialog.laden();
    QVector<QVector<bool>> alle;
    for (const auto &q : dialog.quellen)
        alle.append(QVector<bool>(q.kurven.size(), true));
    const int dSlot = dialog.ok(alle);
    frm_Diagramm *d = kind->diagrammFenster(dSlot);
    ASSERT_NE(d, nullptr);
    QApplication::processEvents();
    // Size taken before printing; printing may resize the plot control, which must return to this
    // size afterwards.
    const QSize groesse = d->Diagram1->size();
    const QString diagrammPdf = dir.filePath(QStringLiteral("diagram.pdf"));
    drucke([&] { kind->drucken(KindFensterUmgebung::Art::Diagramm, dSlot); }, diagrammPdf, [](frm_Print &form) {
        EXPECT_FALSE(form.frm_TabellenBereich->isVisible());
        form.chk_Info->setChecked(true);
    });
    text = pdfText(diagrammPdf);
    EXPECT_TRUE(text.contains(d->MyName()));
    // Info ticked, so the diagram report also carries the source logger's block.
    EXPECT_TRUE(text.contains(QStringLiteral("Serial no.")));   // the logger's source block
    // The control takes back the window's size, and its title.
    QApplication::processEvents();
    EXPECT_EQ(d->Diagram1->size(), groesse);
    EXPECT_FALSE(d->MyName().isEmpty());
    bildschirmfoto(diagrammPdf, "report_en_diagram");
    // The ticked info box is stored and read back from the print settings.
    EXPECT_EQ(einstellungen.ReadPrintSettings().chk_Info, true);
}

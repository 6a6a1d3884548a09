// The connection dialogs laid out in English and Czech: every caption fits
// its widget. With OSTRANI_SCREENSHOTS set to a folder, each dialog is also
// written there as a PNG (docs/screenshots holds the current ones).
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "dialogs/ui/RanconnAnbindung.h"
#include "dialogs/ui/RanconnListe.h"
#include "dialogs/ui/frm_ConfigAnschluss.h"
#include "dialogs/ui/frm_Password.h"
#include "ranconn/CL_Connections.h"
#include "ranconn/CL_Kurven.h"
#include "ranconn/CL_Logger.h"
#include "ranconn/Texte.h"
#include "ranconn/frm_Edit.h"
#include "sim/SimBus.h"
#include "sim/SimUhr.h"
#include "support/TestMeldungen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The context here has no clock or settings object. RanconnAnbindung gets no credential store.
struct Fotos : ::testing::Test
{
    sim::VirtuelleUhr simUhr;
    sim::SimBus bus{sim::Szenario::standard(), sim::SimOptionen{&simUhr, QString(), 0.0}};
    TestMeldungen meldungen;
    SpeicherImSpeicher speicher;
    Kontext ctx;
    BusVerbindung v{ctx};
    std::unique_ptr<RanconnAnbindung> anbindung;

    void SetUp() override
    {
        // One application font is set before any dialog is built, so every size checked below
        // comes from it.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        ctx.bus = &bus;
        ctx.meldungen = &meldungen;
        ctx.speicher = &speicher;
        ctx.verbindung = &v;
        anbindung = std::make_unique<RanconnAnbindung>(ctx, nullptr);
        // A list as a user would have it.
        const QString app = QStringLiteral("Ranconn_Connections");
        // Writes one connection's keys with the suffix i. For i = 2 these are Name2, Port2 and so
        // on. Flags are stored as "-1" for true and "0" for false.
        auto satz = [&](int i, const char *name, int port, bool fern, int konverter, const char *nummer) {
            const QString n = QString::number(i);
            auto w = [&](const char *k, const QString &wert) {
                speicher.schreiben(app, QStringLiteral("List"), QLatin1String(k) + n, wert);
            };
            w("Name", QString::fromUtf8(name));
            w("Port", QString::number(port));
            w("ConnectionIsRemote", fern ? QStringLiteral("-1") : QStringLiteral("0"));
            w("Converter", QString::number(konverter));
            w("Number", QString::fromLatin1(nummer));
            w("OffHookEnabled", fern ? QStringLiteral("-1") : QStringLiteral("0"));
            w("OffHookTime", QStringLiteral("15"));
            w("AdditionalDelay", fern ? QStringLiteral("500") : QStringLiteral("0"));
            w("RemoteInitString", fern ? QStringLiteral("ATZ") : QString());
        };
        satz(1, "Laboratory", 2, false, 6, "0");
        satz(2, "Pumping station", 3, true, 0, "0301234567");
        satz(3, "Boiler house", 1, false, 0, "0");
        satz(4, "Weather mast", 3, true, 6, "0309876543");
        // Count covers the four records, and Selected names the pumping station.
        speicher.schreiben(app, QStringLiteral("List"), QStringLiteral("Count"), QStringLiteral("4"));
        speicher.schreiben(app, QStringLiteral("Selected"), QStringLiteral("Name"), QStringLiteral("Pumping station"));
    }
    void TearDown() override { anbindung.reset(); }

    // Sets the language base in both the context and the library, so captions from either come in
    // the same language.
    void sprache(int basis) { ctx.Sprachbasis = basis; ranconn::setzeSprachbasis(basis); }

    // Every caption fits the widget that shows it.
    static void pruefeLayout(QWidget &w, const char *was)
    {
        SCOPED_TRACE(was);
        for (QWidget *k : w.findChildren<QWidget *>()) {
            // Widgets hidden within w are skipped. Of the rest, only buttons, labels and group
            // boxes are checked against their minimumSizeHint.
            if (!k->isVisibleTo(&w))
                continue;
            if (qobject_cast<QAbstractButton *>(k) || qobject_cast<QLabel *>(k) || qobject_cast<QGroupBox *>(k)) {
                const QSize noetig = k->minimumSizeHint();
                EXPECT_GE(k->width(), noetig.width()) << k->objectName().toStdString();
                EXPECT_GE(k->height(), noetig.height()) << k->objectName().toStdString();
            }
        }
    }
    // A picture of the dialog under a plain title bar with its caption.
    static void foto(QWidget &w, const QString &name)
    {
        const QString ordner = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
        // Without the variable, no picture is written, but the layout checks still run.
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        const QPixmap inhalt = w.grab();
        const int titel = 26;
        // One pixel of border is added on each side, and a 25-pixel title band sits above the
        // content. A 400 by 300 dialog becomes a 402 by 327 image, with the content starting at
        // row 26.
        QImage bild(inhalt.width() + 2, inhalt.height() + titel + 1, QImage::Format_RGB32);
        bild.fill(QColor(90, 90, 100));
        QPainter p(&bild);
        p.fillRect(QRect(1, 1, inhalt.width(), titel - 1), QColor(225, 228, 234));
        QFont f = QApplication::font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        // The caption starts 10 pixels in and is clipped 10 pixels before the right edge.
        p.drawText(QRect(10, 1, inhalt.width() - 20, titel - 1), Qt::AlignVCenter | Qt::AlignLeft, w.windowTitle());
        p.drawPixmap(1, titel, inhalt);
        p.end();
        bild.save(QDir(ordner).filePath(name + QStringLiteral(".png")));
    }
};

TEST_F(Fotos, ConnectionDialogsInEnglishAndCzech)
{
    // Each language runs all three uses, both edit dialogs and the password dialog.
    for (const auto &[basis, kuerzel] : {std::pair{2000, "en"}, std::pair{3000, "cs"}}) {
        sprache(basis);
        const QString k = QString::fromLatin1(kuerzel);
        struct Verwendung {
            bool oeffnen, autoread;
            const char *name;
        };
        for (const Verwendung &u : {Verwendung{false, false, "configure"}, Verwendung{true, false, "connect"},
                                    Verwendung{true, true, "autoread"}}) {
            frm_ConfigAnschluss d(ctx, u.oeffnen, u.autoread);
            d.show();   // four connections, none in use: opening waits for the user
            QCoreApplication::processEvents();
            ASSERT_TRUE(d.isVisible());
            pruefeLayout(d, u.name);
            foto(d, QStringLiteral("ostrani_%1_connections_%2").arg(k, QLatin1String(u.name)));
        }

        // host is never shown. It only supplies the Allgemeines and the connection list that the
        // dialogs below need.
        frm_ConfigAnschluss host(ctx, false, false);
        ranconn::Allgemeines &a = host.Connections1->allgemeines();
        {
            ranconn::frm_Edit e(a, 0, &host);
            e.txb_LocName->setText(QStringLiteral("Cold store"));
            e.show();
            pruefeLayout(e, "edit local");
            foto(e, QStringLiteral("ranconn_%1_edit_local").arg(k));
        }
        {
            ranconn::frm_Edit e(a, 2, &host);
            // The test stops here if this edit dialog reports that it closes on activation.
            ASSERT_FALSE(e.CloseOnActivate());
            e.show();
            pruefeLayout(e, "edit remote");
            foto(e, QStringLiteral("ranconn_%1_edit_remote").arg(k));
        }
        {
            // With an empty marker, the password dialog opens unticked.
            RanconnListe liste(*host.Connections1);
            frm_Password p(ctx, liste, QString(), &host);
            p.show();
            pruefeLayout(p, "password");
            foto(p, QStringLiteral("ostrani_%1_password").arg(k));
        }
    }
}

TEST_F(Fotos, TickLists)
{
    sprache(2000);
    ranconn::CL_Kurven kurven;
    kurven.setWindowTitle(QStringLiteral("CL_Kurven"));
    kurven.Init(2000, QStringLiteral("Logger"), QStringLiteral("Curves"));
    kurven.AddItem(QStringLiteral("Office"), 1, {QStringLiteral("Office")});
    kurven.AddItem(QStringLiteral("Greenhouse"), 2, {QStringLiteral("Greenhouse"), QStringLiteral("Greenhouse humidity")});
    kurven.AddItem(QStringLiteral("Production line"), 3,
                   {QStringLiteral("Line A"), QStringLiteral("Line B"), QStringLiteral("Supply pressure")});
    kurven.AddItem(QStringLiteral("Function 1"), 1, {QStringLiteral("Dew point")});
    // Ticks are set before showing, so the picture shows some rows ticked.
    kurven.setItem(2, 2, true);
    kurven.setItem(3, 1, true);
    kurven.resize(460, 220);
    kurven.show();
    QCoreApplication::processEvents();
    pruefeLayout(kurven, "curves");
    foto(kurven, QStringLiteral("ranconn_en_curves"));

    ranconn::CL_Logger logger;
    logger.setWindowTitle(QStringLiteral("CL_Logger"));
    logger.Init(QStringLiteral("Logger"), QStringLiteral("Designation"));
    logger.AddItem(QStringLiteral("01200101 Thermo 1"), 1, {QStringLiteral("Office")});
    logger.AddItem(QStringLiteral("04200207 Hygro 2"), 2, {QStringLiteral("Greenhouse"), QStringLiteral("Greenhouse humidity")});
    logger.AddItem(QStringLiteral("05200109 Multi 3"), 3,
                   {QStringLiteral("Line A"), QStringLiteral("Line B"), QStringLiteral("Supply pressure")});
    logger.setItem(1, true);
    logger.setItem(3, true);
    logger.resize(460, 160);
    logger.show();
    QCoreApplication::processEvents();
    // The logger list is only photographed; pruefeLayout is not run on it.
    foto(logger, QStringLiteral("ranconn_en_loggers"));
}

} // namespace

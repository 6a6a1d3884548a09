// Uses the installed libraries as a program of one's own would: a diagram with
// one series, drawn; a logger tick list; the libraries' version texts.
#include <plotvane/Diagram.h>
#include <ranconn/CL_Logger.h>
#include <ranconn/Texte.h>

#include <QApplication>
#include <QImage>
#include <QVector>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    plotvane::Diagram diagramm;
    const QVector<double> zeit{46000.0, 46000.25, 46000.5, 46000.75};
    const QVector<double> werte{20.5, 21.0, 19.75, 22.25};
    if (!diagramm.SeriesAdd(QStringLiteral("Probe"), 0, 1, 1, int(zeit.size()), zeit, werte, QStringLiteral("°C"),
                            QStringLiteral("Temperatur"), false, 0, 0)) {
        std::fprintf(stderr, "SeriesAdd failed\n");
        return 1;
    }
    diagramm.resize(480, 320);
    const QImage bild = diagramm.grab().toImage();
    if (bild.isNull()) {
        std::fprintf(stderr, "the diagram drew nothing\n");
        return 1;
    }
    ranconn::CL_Logger liste;
    std::printf("%s\n%s\n", qPrintable(diagramm.VersionString()), qPrintable(ranconn::VersionString()));
    return 0;
}
